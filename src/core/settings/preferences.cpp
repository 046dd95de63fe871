/*
 * Builds the preferences dialog and keeps the user's choices in it, so the form itself is the
 * store every accessor reads. Load takes a document from the memory store, restores the form's
 * controls and the two fonts from section PREFERENCES, then cleans the three folder entries. Save
 * writes the same pieces back inside a single Update of the store. Radio-button groups become
 * enums by testing the non-default buttons in turn and falling back to the one the form checks
 * initially.
 */
#include "core/settings/preferences.h"

#include <fmt/format.h>

#include "core/settings/form_ini.h"
#include "core/settings/ini_values.h"
#include "core/settings/settings_files.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

// Folders are kept without surrounding blanks or a trailing "/", ready for joining.
std::string NormalisedFolder(std::string_view folder) {
    // Trailing slashes are dropped but a lone "/" is kept: " /data// " becomes "/data", and "/"
    // stays "/" so the root folder is not emptied.
    std::string normalised = Trim(folder);
    while (normalised.size() > 1 && normalised.back() == '/') normalised.pop_back();
    return normalised;
}

}  // namespace

// Each control's first argument is the key the accessors look up. Spin edits then take their
// initial value and their lowest and highest values; CompressionFactor, for example, starts at 6
// within 1 to 9.
OptionForm MakePreferencesForm() {
    OptionForm form("Preferences", std::string(kPreferencesSection));

    form.AddPage("General");
    form.AddGroup("Interface");
    form.AddCheckBox("BeepOnError", "&Beep on error", "", true);
    form.AddCheckBox("ShortMenu", "H&ide menu items unrelated to active window", "", false);
    form.AddCheckBox("ShowStatusBar", "Show &status bar", "", true);
    form.AddCheckBox("ShowToolbar", "Show &toolbar", "", true);
    form.AddCheckBox("ShowHints", "Display &hints", "", true);
    form.AddCheckBox("PopUpGraph", "Display &graph windows on graph creation", "", true);
    form.AddCheckBox("SaveDesktop", "Save and restore &desktop information", "", false);
    form.AddCheckBox("ScrollBars", "Show &notebook scrollbars", "", false);
    form.AddCheckBox("PopUpStat", "Display notebook &after analysis", "", false);
    form.AddCheckBox("AutoRecord", "Activate script &recording on startup", "", false);
    form.AddGroup("Menu");
    // The Menu accessor tests only Menu_Custom, so whether Menu_Full is checked is never read
    // directly.
    form.AddRadioButton("Menu_Full", "Full ", "", true);
    form.AddRadioButton("Menu_Custom", "Custom", "", false);

    form.AddPage("Folders");
    form.AddGroup("Default folders");
    form.AddEdit("DataDirectory", "&Data files", "", "");
    form.AddEdit("ListingDirectory", "&Output files:", "", "");
    form.AddEdit("ScriptDirectory", "&Script files", "", "");
    form.AddGroup("Backup");
    form.AddCheckBox("SessionBackup", "Keep a session backup", "", false);
    form.AddSpinEdit("CompressionFactor", "Backup compression factor:", "", 6, 1, 9);
    form.AddCheckBox("MakeBackup", "Make a &backup for session", "", false);

    form.AddPage("Printing");
    form.AddGroup("Print mode");
    form.AddRadioButton("PMode_text", "Plain text", "", true);
    form.AddRadioButton("PMode_Rich", "Rich text", "", false);
    form.AddGroup("Plain text");
    form.AddEdit("HeaderLeft", "Header:", "", "");
    form.AddEdit("HeaderCenter", "", "", "");
    form.AddEdit("HeaderRight", "", "", "");
    form.AddSpinEdit("LeftMargin", "Left &margin:", "", 0, 0, 0);
    form.AddSpinEdit("Largeur", "&Maximum &width:", "", 90, 80, 254);
    form.AddSpinEdit("NotebookFontSize", "Fo&nt size:", "", 9, 4, 20);
    form.AddGroup("Sheet breaks");
    form.AddRadioButton("PrintMode_Page", "&One analysis", "", false);
    form.AddRadioButton("PrintMode_Smart", "&Smart", "", false);
    // Economy starts checked and is what PrintMode returns when neither other sheet-break button
    // is checked.
    form.AddRadioButton("PrintMode_Economy", "&Economy", "", true);
    form.AddGroup("Charts per page");
    form.AddRadioButton("ChartsPerPage_1", "One", "", false);
    // Two is the checked default, which is why ChartsPerPage tests only 1, 4 and 8 and returns 2
    // otherwise.
    form.AddRadioButton("ChartsPerPage_2", "Two", "", true);
    form.AddRadioButton("ChartsPerPage_4", "Four", "", false);
    form.AddRadioButton("ChartsPerPage_8", "Eight", "", false);

    form.AddPage("Data");
    form.AddGroup("Default numeric precision:");
    form.AddSpinEdit("DefaultWidthx", "&Size:", "", 12, 2, 19);
    form.AddSpinEdit("DefaultDecimal", "Nb of &decimals:", "", 6, 0, 16);
    form.AddGroup("Data files:");
    form.AddCheckBox("SetReadOnly", "Read-only on first access", "", false);
    form.AddRadioButton("FileAccess_Exclusive", "&Exclusive (faster)", "", true);
    form.AddRadioButton("FileAccess_Shared", "&S&hared (slower)", "", false);
    form.AddGroup("Confirmations");
    form.AddCheckBox("ConfirmDelCase", "&Case deletion", "", true);
    form.AddCheckBox("ConfirmDelVar", "&Variable deletion", "", true);
    form.AddCheckBox("ConfirmTransformation", "Variable &transformation", "", true);
    form.AddCheckBox("ConfirmNewVar", "Variable c&reation", "", true);
    form.AddGroup("Data grid");
    form.AddSpinEdit("MinCellWidth", "Minimum cell display width:", "", 1, 1, 255);
    form.AddRadioButton("ScrollBar_3states", "3 States", "", true);
    form.AddRadioButton("ScrollBar_Proportional", "Proportional", "", false);
    return form;
}

Preferences::Preferences() : form_(MakePreferencesForm()) {}

void Preferences::Load(const TIniMem& store) {
    IniDocument document = store.Load();
    ReadFormState(document, form_, kPreferencesSection);
    // The current fonts serve as defaults, so a missing or unreadable font entry leaves the
    // constructor's font in place rather than resetting it.
    data_grid_font_ = ReadIniFont(document, kPreferencesSection, "DataGridFont", data_grid_font_);
    editor_font_ = ReadIniFont(document, kPreferencesSection, "EditorFont", editor_font_);
    // This runs after ReadFormState, so it is the stored text that gets trimmed. The cleaned text
    // goes back into the form and is what the next Save writes.
    for (const char* folder : {"DataDirectory", "ListingDirectory", "ScriptDirectory"}) {
        form_.SetText(folder, NormalisedFolder(form_.Text(folder)));
    }
}

IoResult Preferences::Save(TIniMem& store) const {
    // All writes go through one Update callback, so the form state and both fonts land in the file
    // together; the result is whatever Update reports.
    return store.Update([&](IniDocument& document) {
        WriteFormState(document, form_, kPreferencesSection);
        WriteIniFont(document, kPreferencesSection, "DataGridFont", data_grid_font_);
        WriteIniFont(document, kPreferencesSection, "EditorFont", editor_font_);
    });
}

MenuStyle Preferences::Menu() const {
    return form_.Checked("Menu_Custom") ? MenuStyle::kCustom : MenuStyle::kFull;
}

SheetBreaks Preferences::PrintMode() const {
    if (form_.Checked("PrintMode_Page")) return SheetBreaks::kOneAnalysis;
    if (form_.Checked("PrintMode_Smart")) return SheetBreaks::kSmart;
    return SheetBreaks::kEconomy;
}

int Preferences::ChartsPerPage() const {
    for (int count : {1, 4, 8}) {
        // The key is built from the count, so a button added to the form must follow the
        // ChartsPerPage_N naming to be found.
        if (form_.Checked(fmt::format("ChartsPerPage_{}", count))) return count;
    }
    return 2;
}

NotebookPrintMode Preferences::PMode() const {
    return form_.Checked("PMode_Rich") ? NotebookPrintMode::kRichText
                                       : NotebookPrintMode::kPlainText;
}

DataFileAccess Preferences::FileAccess() const {
    return form_.Checked("FileAccess_Shared") ? DataFileAccess::kShared
                                              : DataFileAccess::kExclusive;
}

GridScrolling Preferences::ScrollBar() const {
    return form_.Checked("ScrollBar_Proportional") ? GridScrolling::kProportional
                                                   : GridScrolling::kThreeStates;
}

}  // namespace vorlant
