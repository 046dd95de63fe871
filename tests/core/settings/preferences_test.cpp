/*
 * Checks the preferences dialog model and its typed accessors together. The first test compares
 * the built form against a table of keys, captions and defaults. The second checks that number
 * fields clamp to their ranges. The last two load a CRLF INI file through `TIniMem`, then save and
 * reload, checking the accessors and the stored text. Radio groups live in the form as one control
 * per button, named Group_Option, but a group is stored as a single Group=Option entry.
 */
#include "core/settings/preferences.h"

#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// Every key of the preferences with its caption and default, as the preferences
// dialog is described; radio buttons are listed one by one.
struct Expected {
    // Control name looked up with `Find`. Radio buttons use Group_Option names.
    const char* key;
    // Dialog caption as shown, with each '&' mnemonic marker kept as part of the text.
    const char* caption;
    // The alternative held picks which field of the control's value is compared: bool checks
    // `checked`, int checks `number`, const char* checks `text`.
    std::variant<bool, int, const char*> value;
};

// Row order is not checked. Only the count and each key's lookup matter.
const Expected kTable[] = {
    {"BeepOnError", "&Beep on error", true},
    {"ShortMenu", "H&ide menu items unrelated to active window", false},
    {"ShowStatusBar", "Show &status bar", true},
    {"ShowToolbar", "Show &toolbar", true},
    {"ShowHints", "Display &hints", true},
    {"PopUpGraph", "Display &graph windows on graph creation", true},
    {"SaveDesktop", "Save and restore &desktop information", false},
    {"ScrollBars", "Show &notebook scrollbars", false},
    {"PopUpStat", "Display notebook &after analysis", false},
    {"AutoRecord", "Activate script &recording on startup", false},
    {"Menu_Full", "Full ", true},
    {"Menu_Custom", "Custom", false},
    {"DataDirectory", "&Data files", ""},
    {"ListingDirectory", "&Output files:", ""},
    {"ScriptDirectory", "&Script files", ""},
    {"SessionBackup", "Keep a session backup", false},
    {"CompressionFactor", "Backup compression factor:", 6},
    {"HeaderLeft", "Header:", ""},
    {"HeaderCenter", "", ""},
    {"HeaderRight", "", ""},
    {"PrintMode_Page", "&One analysis", false},
    {"PrintMode_Smart", "&Smart", false},
    {"PrintMode_Economy", "&Economy", true},
    {"LeftMargin", "Left &margin:", 0},
    {"Largeur", "&Maximum &width:", 90},
    {"NotebookFontSize", "Fo&nt size:", 9},
    {"ChartsPerPage_1", "One", false},
    {"ChartsPerPage_2", "Two", true},
    {"ChartsPerPage_4", "Four", false},
    {"ChartsPerPage_8", "Eight", false},
    {"PMode_text", "Plain text", true},
    {"PMode_Rich", "Rich text", false},
    {"DefaultWidthx", "&Size:", 12},
    {"DefaultDecimal", "Nb of &decimals:", 6},
    {"MakeBackup", "Make a &backup for session", false},
    {"SetReadOnly", "Read-only on first access", false},
    {"ConfirmDelCase", "&Case deletion", true},
    {"ConfirmDelVar", "&Variable deletion", true},
    {"ConfirmTransformation", "Variable &transformation", true},
    {"ConfirmNewVar", "Variable c&reation", true},
    {"MinCellWidth", "Minimum cell display width:", 1},
    {"FileAccess_Exclusive", "&Exclusive (faster)", true},
    {"FileAccess_Shared", "&S&hared (slower)", false},
    {"ScrollBar_3states", "3 States", true},
    {"ScrollBar_Proportional", "Proportional", false},
};

// A control added to the form without a row here fails the size check below, and a missing one
// fails the lookup.
TEST(PreferencesTest, TheFormHoldsEveryKeyWithItsCaptionAndDefault) {
    OptionForm form = MakePreferencesForm();
    EXPECT_EQ(form.Section(), "PREFERENCES");
    ASSERT_EQ(form.Controls().size(), std::size(kTable));
    for (const Expected& e : kTable) {
        const OptionControl* control = form.Find(e.key);
        ASSERT_NE(control, nullptr) << e.key;
        EXPECT_EQ(control->name, e.key);
        EXPECT_EQ(control->caption, e.caption) << e.key;
        // Dispatches on the variant alternative, so a row typed as int with a bool default would
        // compare the wrong field.
        if (auto* flag = std::get_if<bool>(&e.value)) {
            EXPECT_EQ(control->value.checked, *flag) << e.key;
        } else if (auto* number = std::get_if<int>(&e.value)) {
            EXPECT_EQ(control->value.number, *number) << e.key;
        } else {
            EXPECT_EQ(control->value.text, std::get<const char*>(e.value)) << e.key;
        }
        // A freshly built form starts with every value equal to its design default.
        EXPECT_EQ(control->value, control->design_default) << e.key;
    }
}

// Out-of-range values are clamped to the nearest bound, not rejected. For example, Largeur set to
// -1000 reads back 80, and set to 1000 reads back 254.
TEST(PreferencesTest, SpinRangesHoldTheirValues) {
    struct Case {
        const char* key;
        int low;
        int high;
    };
    Preferences preferences;
    // Each case is a key with its low and high bound.
    for (Case c : {Case{"CompressionFactor", 1, 9}, Case{"Largeur", 80, 254},
                   Case{"NotebookFontSize", 4, 20}, Case{"DefaultWidthx", 2, 19},
                   Case{"DefaultDecimal", 0, 16}, Case{"MinCellWidth", 1, 255}}) {
        OptionForm& form = preferences.Form();
        form.SetNumber(c.key, -1000);
        EXPECT_EQ(form.Number(c.key), c.low) << c.key;
        form.SetNumber(c.key, 1000);
        EXPECT_EQ(form.Number(c.key), c.high) << c.key;
    }
    // A value inside 0..16 passes through the typed setter and getter unchanged.
    preferences.SetDefaultDecimal(3);
    EXPECT_EQ(preferences.DefaultDecimal(), 3);
}

// Covers keys left absent, radio groups stored as Group=Option, directory cleanup and font
// parsing, including an unparsable font.
TEST(PreferencesTest, TheAccessorsReadTheStoredSettings) {
    testing::TemporaryFolder folder;
    // Binary mode writes the CRLF line ends exactly as given, so Load is tested on CRLF text.
    std::ofstream(folder / "VORLT32.INI", std::ios::binary)
        << "[PREFERENCES]\r\nLargeur=132\r\nBeepOnError=no\r\nMenu=Custom\r\nPrintMode=Page\r\n"
           "ChartsPerPage=8\r\nPMode=Rich\r\nFileAccess=Shared\r\nScrollBar=Proportional\r\n"
           "DataDirectory=  /data/projects//  \r\nScriptDirectory=/\r\n"
           "EditorFont=DejaVu Sans Mono,11,\r\nDataGridFont=bad\r\n";
    TIniMem store(folder.path().string(), "VORLT32.INI");
    Preferences preferences;
    // Keys absent from the file keep their defaults. ShowToolbar is never written, so it stays
    // true.
    preferences.Load(store);
    EXPECT_EQ(preferences.Largeur(), 132);
    EXPECT_FALSE(preferences.BeepOnError());
    EXPECT_TRUE(preferences.ShowToolbar());
    EXPECT_EQ(preferences.Menu(), MenuStyle::kCustom);
    EXPECT_EQ(preferences.PrintMode(), SheetBreaks::kOneAnalysis);
    EXPECT_EQ(preferences.ChartsPerPage(), 8);
    EXPECT_EQ(preferences.PMode(), NotebookPrintMode::kRichText);
    EXPECT_EQ(preferences.FileAccess(), DataFileAccess::kShared);
    EXPECT_EQ(preferences.ScrollBar(), GridScrolling::kProportional);
    // Surrounding blanks and trailing slashes are removed: "  /data/projects//  " becomes
    // "/data/projects". A lone "/" stays "/" (next line).
    EXPECT_EQ(preferences.DataDirectory(), "/data/projects");
    EXPECT_EQ(preferences.ScriptDirectory(), "/");
    // "DejaVu Sans Mono,11," gives the name and size, and the empty third field leaves the other
    // font fields at their defaults.
    EXPECT_EQ(preferences.EditorFont(), (Font{.name = "DejaVu Sans Mono", .size = 11}));
    // "bad" cannot be parsed as a font, so the accessor falls back to the default font rather than
    // a partial one.
    EXPECT_EQ(preferences.DataGridFont(), kDefaultDataGridFont);
}

// With no file present, Load leaves every setting at the form defaults. Each expected enum matches
// the radio button marked true in kTable, such as ChartsPerPage_2 and PrintMode_Economy.
TEST(PreferencesTest, DefaultsWithoutAFileAndARoundTripThroughIt) {
    testing::TemporaryFolder folder;
    TIniMem store(folder.path().string(), "VORLT32.INI");
    Preferences preferences;
    preferences.Load(store);
    EXPECT_EQ(preferences.Largeur(), 90);
    EXPECT_EQ(preferences.Menu(), MenuStyle::kFull);
    EXPECT_EQ(preferences.PrintMode(), SheetBreaks::kEconomy);
    EXPECT_EQ(preferences.ChartsPerPage(), 2);
    EXPECT_EQ(preferences.PMode(), NotebookPrintMode::kPlainText);
    EXPECT_EQ(preferences.FileAccess(), DataFileAccess::kExclusive);
    EXPECT_EQ(preferences.ScrollBar(), GridScrolling::kThreeStates);

    // Checking ChartsPerPage_4 alone is enough to move the group's stored choice from 2 to 4.
    preferences.Form().SetChecked("AutoRecord", true);
    preferences.Form().SetChecked("ChartsPerPage_4", true);
    preferences.Form().SetText("HeaderRight", "Page $P");
    preferences.SetDefaultDecimal(2);
    preferences.SetDataGridFont({.name = "Arial", .size = 10, .bold = true});
    // Save must succeed before a separate Preferences object reloads from the same store.
    ASSERT_EQ(preferences.Save(store), IoResult::kOk);
    Preferences read;
    read.Load(store);
    EXPECT_TRUE(read.AutoRecord());
    EXPECT_EQ(read.ChartsPerPage(), 4);
    EXPECT_EQ(read.HeaderRight(), "Page $P");
    EXPECT_EQ(read.DefaultDecimal(), 2);
    EXPECT_EQ(read.DataGridFont(), (Font{.name = "Arial", .size = 10, .bold = true}));
    // The group is stored once, under its own key, with the option suffix as the value.
    EXPECT_EQ(store.ReadStr("PREFERENCES", "ChartsPerPage", ""), "4");
    // A font is stored as name, then size, then style words, with a blank after the comma before
    // "Bold".
    EXPECT_EQ(store.ReadStr("PREFERENCES", "DataGridFont", ""), "Arial,10, Bold");
}

}  // namespace
}  // namespace vorlant
