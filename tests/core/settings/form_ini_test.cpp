/*
 * Tests saving an OptionForm's control values to a settings section with SaveFormIni and reading
 * them back with ReadFormIni, through a TIniMem store in a temporary folder. The fixture's store
 * and its helpers all point at one file, so a test can compare the file's exact text or write text
 * into it by hand before reading. Cases cover the text each control kind writes, history lists,
 * values that cannot be applied, and radio buttons grouped by a name prefix.
 */
#include "core/settings/form_ini.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/settings/preferences.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// One control of every kind the settings file knows.
OptionForm MakeForm() {
    OptionForm form("Test", "TEST");
    form.AddCheckBox("Table", "Table", "TABLE", true);
    form.AddRadioGroup("SortBy", "Sort", "", {"Value", "Frequency", "Label"}, 0);
    form.AddSpinEdit("Level", "Level", "", 95, 1, 99);
    form.AddEdit("Title", "Title", "", "");
    form.AddEdit("Weight", "Weight", "", "1", ControlKind::kNumberEdit);
    form.AddEdit("Code", "Code", "", "", ControlKind::kMaskEdit);
    form.AddEdit("Since", "Since", "", "", ControlKind::kDateEdit);
    // A shape stores two colours, written as the keys Box.Brush and Box.Pen.
    form.AddShape("Box", kColourWhite, kColourBlack);
    form.AddHistoryCombo("Expression", "Expression", "", "");
    form.AddDropDownList("Statistic", "Statistic", "", {"Mean", "Median"}, 0);
    form.AddGroup("Mode");
    // Buttons named with the "PrintMode_" prefix share the single key PrintMode, whose value is
    // the checked button's suffix. "Alone" has no prefix and is written as a boolean key of its
    // own.
    form.AddRadioButton("PrintMode_Page", "Page", "", false);
    form.AddRadioButton("PrintMode_Economy", "Economy", "", true);
    form.AddGroup("Other");
    form.AddRadioButton("Alone", "Alone", "", false);
    return form;
}

std::vector<ControlState> States(const OptionForm& form) {
    std::vector<ControlState> states;
    for (const OptionControl& control : form.Controls()) states.push_back(control.value);
    return states;
}

class FormIniTest : public ::testing::Test {
protected:
    std::string FileText() const {
        std::ifstream file(folder_ / "VORLT32.INI", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    void WriteFile(const std::string& text) {
        std::ofstream(folder_ / "VORLT32.INI", std::ios::binary) << text;
    }

    testing::TemporaryFolder folder_;
    // folder_ is declared first, so it is constructed before the store that takes its path.
    TIniMem store_{folder_.path().string(), "VORLT32.INI"};
};

TEST_F(FormIniTest, EveryControlKindSurvivesTheSettingsFile) {
    OptionForm form = MakeForm();
    form.SetChecked("Table", false);
    form.SetIndex("SortBy", 2);
    form.SetNumber("Level", 90);
    form.SetText("Title", "Ages, by group");
    form.SetText("Weight", "2.5");
    form.SetText("Code", "AB-12");
    form.SetText("Since", "2024-03-05");
    form.Control("Box").value.brush = Colour::FromRgb(255, 0, 0);
    form.Control("Box").value.pen = Colour{0xFF00000F};
    form.SetText("Expression", "AGE>30");
    form.Control("Expression").value.history = {"AGE>30", "SEX=1"};
    form.SetIndex("Statistic", 1);
    form.SetChecked("PrintMode_Page", true);
    form.SetChecked("Alone", true);
    ASSERT_EQ(SaveFormIni(store_, form), IoResult::kOk);
    // Booleans are written as False or True, a radio group as its index, a drop-down list as its
    // item text and colours by name. The typed text AGE>30 matches the first history entry, so
    // only two history keys are written.
    EXPECT_EQ(FileText(),
              "[TEST]\r\nTable=False\r\nSortBy=2\r\nLevel=90\r\nTitle=Ages, by group\r\n"
              "Weight=2.5\r\nCode=AB-12\r\nSince=2024-03-05\r\nBox.Brush=clRed\r\n"
              "Box.Pen=clBtnFace\r\nExpression0=AGE>30\r\nExpression1=SEX=1\r\n"
              "Statistic=Median\r\nPrintMode=Page\r\nAlone=True\r\n");
    OptionForm read = MakeForm();
    ReadFormIni(store_, read);
    EXPECT_EQ(States(read), States(form));
}

TEST_F(FormIniTest, AHistoryKeepsTheTypedTextFirstAndTenEntries) {
    OptionForm form = MakeForm();
    OptionControl& combo = form.Control("Expression");
    for (int i = 1; i <= 12; ++i) combo.value.history.push_back(fmt::format("E{}", i));
    combo.value.text = "NEW";
    // The third argument replaces the form's own section.
    ASSERT_EQ(SaveFormIni(store_, form, "OTHER"), IoResult::kOk);
    OptionForm read = MakeForm();
    ReadFormIni(store_, read, "OTHER");
    const ControlState& value = read.Control("Expression").value;
    EXPECT_EQ(value.text, "NEW");
    // The typed text comes first, followed by the oldest entries up to ten in all, so E10 to E12
    // are dropped.
    EXPECT_EQ(value.history, (std::vector<std::string>{"NEW", "E1", "E2", "E3", "E4", "E5", "E6",
                                                       "E7", "E8", "E9"}));
    // A shorter history erases the keys of the longer one; empty entries are skipped.
    combo.value = {};
    combo.value.history = {"ONLY"};
    ASSERT_EQ(SaveFormIni(store_, form, "OTHER"), IoResult::kOk);
    EXPECT_EQ(store_.ReadStr("OTHER", "Expression1", "gone"), "gone");
    // The empty Expression0 is skipped and the numbering may have gaps, so THIRD and LAST are read
    // in key order.
    WriteFile("[OTHER]\r\nExpression0=\r\nExpression3=THIRD\r\nExpression9=LAST\r\n");
    ReadFormIni(store_, read, "OTHER");
    EXPECT_EQ(read.Control("Expression").value.history,
              (std::vector<std::string>{"THIRD", "LAST"}));
}

TEST_F(FormIniTest, ValuesThatCannotBeAppliedLeaveTheControlAlone) {
    // Each value is out of range, unknown or unreadable for its control. The starting SortBy of 1,
    // Level of 95, the checked Economy button and the white brush must therefore survive the
    // reading.
    WriteFile(
        "[TEST]\r\nTable=maybe\r\nSortBy=7\r\nLevel=abc\r\nStatistic=Mode\r\n"
        "PrintMode=Smart\r\nBox.Brush=pink\r\n");
    OptionForm read = MakeForm();
    read.SetIndex("SortBy", 1);
    ReadFormIni(store_, read);
    EXPECT_FALSE(read.Checked("Table"));  // any text but true, yes or 1 is false
    EXPECT_EQ(read.Index("SortBy"), 1);
    EXPECT_EQ(read.Number("Level"), 95);
    EXPECT_EQ(read.Index("Statistic"), 0);  // an unknown item selects the first
    EXPECT_TRUE(read.Checked("PrintMode_Economy"));
    EXPECT_EQ(read.Control("Box").value.brush, kColourWhite);
    EXPECT_EQ(read.Text("Title"), "");
}

TEST_F(FormIniTest, APrefixedRadioButtonIsCheckedByItsSuffix) {
    // The stored suffix "smart" is matched to PrintMode_Smart without regard to letter case, and
    // the other two buttons are unchecked.
    WriteFile("[PREFERENCES]\r\nPrintMode=smart\r\nLargeur=300\r\n");
    OptionForm preferences = MakePreferencesForm();
    ReadFormIni(store_, preferences);
    EXPECT_TRUE(preferences.Checked("PrintMode_Smart"));
    EXPECT_FALSE(preferences.Checked("PrintMode_Economy"));
    EXPECT_FALSE(preferences.Checked("PrintMode_Page"));
    EXPECT_EQ(preferences.Number("Largeur"), 254);  // held to the spin edit's range
}

}  // namespace
}  // namespace vorlant
