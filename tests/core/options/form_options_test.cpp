/*
 * Checks the round trip between a dialog's control states and the option words of a command.
 * ExtractOptions turns each control into words by its hint, and ReadFormOptions reads those words
 * back out of a CommandText, consuming what it recognises so that CheckLeftovers can report
 * anything left over. MakeForm builds the one dialog most tests share, and States compares two
 * forms by their control values alone. Further tests cover hints that nest a child value in its
 * parent's word, keywords hidden inside quotes, the several value syntaxes, bad integers,
 * leftovers that stop the command, and choices whose keyword is missing.
 */
#include "core/options/form_options.h"

#include <gtest/gtest.h>

#include "core/options/option_readers.h"

namespace vorlant {
namespace {

// A dialog with one control of every kind that carries a hint, shaped like the
// frequency options: check boxes with child values, a radio group, radio buttons, a
// drop-down list, edits of each form and a history combo.
OptionForm MakeForm() {
    // The caption and section are the same for every test; only the controls and their hints
    // matter to the readers and writers below.
    OptionForm form("Test options", "TEST");
    form.AddPage("Analysis");
    form.AddGroup("Criteria:");
    form.AddCheckBox("Descriptive", "&Descriptive", "DESC", true);
    form.AddCheckBox("ConfidenceInterval", "&Confidence interval", "CI", true);
    // A hint starting with "@" names a parent keyword. Here the level follows CI with an equal
    // sign, so a value of 90 is merged into the parent's word as "CI=90" instead of standing as a
    // word of its own.
    form.AddSpinEdit("ConfidenceWidth", "Level", "@CI,=", 95, 1, 99);
    form.AddCheckBox("GraphicHistogram", "&Histogram", "HISTOGRAM", true);
    // The hint "@HISTOGRAM,NBAR" writes NBAR as a separate word after HISTOGRAM, as in
    // "HISTOGRAM", "NBAR=25", unlike the merged "CI=90" of the "=" form.
    form.AddSpinEdit("NbHisto", "Bars", "@HISTOGRAM,NBAR", 10, 1, 100);
    form.AddCheckBox("NormalCurve", "&Normal curve", "@HISTOGRAM,NORMAL", true);
    // The hint holds one keyword per item in order, so index 1 writes FREQ and reading FREQ
    // selects index 1.
    form.AddRadioGroup("SortBy", "Sort", "VALUE,FREQ", {"&Value", "&Frequency"}, 0);
    form.AddDropDownList("Statistic", "Statistic", "MEAN,MEDIAN,MODE", {"Mean", "Median", "Mode"},
                         0);
    form.AddGroup("Orientation");
    form.AddRadioButton("Orientation_Vertical", "Vertical", "VERTICAL", false);
    form.AddRadioButton("Orientation_Horizontal", "Horizontal", "HORIZONTAL", true);
    form.AddPage("Texts");
    // Because of the trailing quote in the hint the title is always quoted. An empty title writes
    // nothing, as the defaults test shows.
    form.AddEdit("Title", "Title", "TITLE=\"", "");
    form.AddEdit("Label", "Label", "LABEL", "");
    form.AddEdit("Weight", "Weight", "WEIGHTS", "", ControlKind::kNumberEdit);
    form.AddEdit("Code", "Code", "CODE", "", ControlKind::kMaskEdit);
    // "RANGE(" opens a pair and "@RANGE,)" closes it, so Low 10 and High 20 become the single word
    // "RANGE(10,20)". When both are empty no word is written.
    form.AddEdit("Low", "From", "RANGE(", "");
    form.AddEdit("High", "To", "@RANGE,)", "");
    // Unlike the edits, the history combo still writes "FONT()" when its text is empty.
    form.AddHistoryCombo("Font", "Font", "FONT(", "");
    return form;
}

// Only each control's value is collected, in control order. Page, group, visibility and enabled
// state take no part in the comparison.
std::vector<ControlState> States(const OptionForm& form) {
    std::vector<ControlState> states;
    for (const OptionControl& control : form.Controls()) states.push_back(control.value);
    return states;
}

// The recorder writes the words after "/"; the interpreter removes the final ";".
CommandText Recorded(const OptionWords& words) {
    // The slash marks the start of the options, and each word is preceded by one space, giving for
    // example "/ CI=90 HISTOGRAM".
    std::string line = "/";
    for (const std::string& word : words) line += " " + word;
    return CommandText({line});
}

TEST(FormOptionsTest, EveryControlKindSurvivesWordsAndBack) {
    OptionForm form = MakeForm();
    // Every control is moved away from its design default, so the later comparison proves that
    // each one was really set by reading rather than left unchanged.
    form.SetChecked("Descriptive", false);
    form.SetNumber("ConfidenceWidth", 90);
    form.SetNumber("NbHisto", 25);
    form.SetChecked("NormalCurve", false);
    form.SetIndex("SortBy", 1);
    form.SetIndex("Statistic", 2);
    // Checking Vertical unchecks Horizontal in the same group, so only VERTICAL is written.
    form.SetChecked("Orientation_Vertical", true);
    form.SetText("Title", "Height, in cm");
    form.SetText("Label", "a b/c");
    form.SetText("Weight", "2.5");
    form.SetText("Code", "AB-12");
    form.SetText("Low", "10");
    form.SetText("High", "20");
    form.SetText("Font", "Times New Roman");

    OptionWords words;
    ExtractOptions(form, words);
    // DESC and NORMAL are missing because those boxes are unchecked, while CI stays checked and
    // carries the new level.
    EXPECT_EQ(words, (OptionWords{"CI=90", "HISTOGRAM", "NBAR=25", "FREQ", "MODE", "VERTICAL",
                                  "TITLE=\"Height, in cm\"", "LABEL=\"a b/c\"", "WEIGHTS=2.5",
                                  "CODE=AB-12", "RANGE(10,20)", "FONT(Times New Roman)"}));

    OptionForm read = MakeForm();
    CommandText text = Recorded(words);
    // ReadFormOptions gives false here, while the line that carries PANEL in
    // ValuesInEveryFormAndPanel gives true.
    EXPECT_FALSE(ReadFormOptions(read, text));
    EXPECT_TRUE(CheckLeftovers(text)) << text.Lines()[0];
    EXPECT_TRUE(text.Messages().empty());
    // The fresh form starts with DESC and NORMAL checked, so the equality also proves that a
    // missing keyword unchecks its box.
    EXPECT_EQ(States(read), States(form));
}

TEST(FormOptionsTest, DesignDefaultsSurviveWordsAndBack) {
    OptionForm form = MakeForm();
    OptionWords words;
    ExtractOptions(form, words);
    // With defaults, the checked CI box and level 95 give "CI=95". The empty title, label, weight,
    // code and range edits write nothing.
    EXPECT_EQ(words, (OptionWords{"DESC", "CI=95", "HISTOGRAM", "NBAR=10", "NORMAL", "VALUE",
                                  "MEAN", "HORIZONTAL", "FONT()"}));
    OptionForm read = MakeForm();
    // The reading form starts away from the defaults, so a plain "no change" would not pass the
    // comparison.
    read.SetChecked("Descriptive", false);
    read.SetChecked("Orientation_Vertical", true);
    CommandText text = Recorded(words);
    ReadFormOptions(read, text);
    EXPECT_TRUE(CheckLeftovers(text)) << text.Lines()[0];
    EXPECT_EQ(States(read), States(form));
}

TEST(FormOptionsTest, HiddenDisabledAndOrphanedControlsWriteNothing) {
    OptionForm form = MakeForm();
    // Each of the remaining controls is hidden, disabled or cut off from its parent, so each one
    // is tested against a different reason for writing nothing.
    form.SetChecked("GraphicHistogram", false);  // NBAR and NORMAL belong to it
    form.Control("Descriptive").visible = false;
    form.Control("ConfidenceInterval").enabled = false;  // so does the level
    form.Control("SortBy").visible = false;
    form.Control("Statistic").enabled = false;
    form.Control("Orientation_Horizontal").visible = false;
    form.Control("Font").visible = false;
    OptionWords words;
    ExtractOptions(form, words);
    // words.front() is only streamed when the expectation fails, and the list then has at least
    // one word.
    EXPECT_TRUE(words.empty()) << words.front();
}

TEST(FormOptionsTest, AChildGoesIntoItsParentsParentheses) {
    OptionForm form("T", "T");
    form.AddCheckBox("Scale", "Scale", "SCALE(", true);
    // The parent keyword "SCALE(" is open, so the child's value goes inside its parentheses and
    // STEPS never appears. The 0..0 range leaves 7 unclamped.
    form.AddSpinEdit("Steps", "Steps", "@SCALE(,STEPS", 7, 0, 0);
    OptionWords words;
    ExtractOptions(form, words);
    EXPECT_EQ(words, (OptionWords{"SCALE(7)"}));
}

TEST(FormOptionsTest, KeywordsInsideQuotesAreNotOptions) {
    OptionForm form = MakeForm();
    form.SetChecked("Descriptive", false);
    // DESC and HISTOGRAM appear only inside the quoted title. NORMAL appears outside the quotes
    // and checks its box even though its parent HISTOGRAM stays unchecked.
    CommandText text({"/ TITLE=\"DESC and HISTOGRAM\" NORMAL"});
    ReadFormOptions(form, text);
    EXPECT_FALSE(form.Checked("Descriptive"));
    EXPECT_FALSE(form.Checked("GraphicHistogram"));
    EXPECT_TRUE(form.Checked("NormalCurve"));
    EXPECT_EQ(form.Text("Title"), "DESC and HISTOGRAM");
    EXPECT_TRUE(CheckLeftovers(text));
}

TEST(FormOptionsTest, ValuesInEveryFormAndPanel) {
    OptionForm form = MakeForm();
    // Three syntaxes appear on one line: the value in parentheses, "CI(80)"; the value after a
    // space, "NBAR 12"; and the bare word PANEL, which is consumed because no leftovers remain.
    CommandText text({"/ CI(80) HISTOGRAM NBAR 12 PANEL"});
    EXPECT_TRUE(ReadFormOptions(form, text));
    EXPECT_TRUE(form.Checked("ConfidenceInterval"));
    EXPECT_EQ(form.Number("ConfidenceWidth"), 80);
    EXPECT_EQ(form.Number("NbHisto"), 12);
    EXPECT_TRUE(CheckLeftovers(text)) << text.Lines()[0];
}

TEST(FormOptionsTest, ABadIntegerIsShownAndTheDialogKeepsItsValue) {
    OptionForm form = MakeForm();
    // "9x5" is not an integer, so the level keeps 95 and a message is recorded that does not stop
    // the command.
    CommandText text({"/ CI=9x5"});
    ReadFormOptions(form, text);
    EXPECT_EQ(form.Number("ConfidenceWidth"), 95);
    EXPECT_EQ(text.Messages(), (std::vector<OptionMessage>{{"Invalid integer", false}}));
    EXPECT_FALSE(text.Interrupted());
}

TEST(FormOptionsTest, LeftoversStopTheCommand) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each of these lines leaves text behind that no reader consumed. Its message is flagged as
    // not stopping, yet CheckLeftovers still marks the command as interrupted.
    const Case cases[] = {
        {"/ TABEL", "Invalid option(s): TABEL"},
        // A longer word checks the box but stays behind.
        {"/ DESC=1", "Invalid option(s): DESC=1"},
        {"/ NORMALS", "Invalid option(s): NORMALS"},
    };
    for (const Case& c : cases) {
        OptionForm form = MakeForm();
        CommandText text({c.line});
        ReadFormOptions(form, text);
        EXPECT_FALSE(CheckLeftovers(text)) << c.line;
        EXPECT_EQ(text.Messages(), (std::vector<OptionMessage>{{c.message, false}})) << c.line;
        EXPECT_TRUE(text.Interrupted()) << c.line;
    }
}

TEST(FormOptionsTest, ALongerKeywordIsNotTakenByItsPrefix) {
    // The level's CI comes before the error bar's CIBAR in the dialog.
    OptionForm form("Test options", "TEST");
    form.AddPage("Analysis");
    // CI is a plain keyword here, so reading CIBAR must not satisfy it.
    form.AddSpinEdit("ConfidenceWidth", "Level", "CI", 95, 1, 99);
    form.AddCheckBox("ErrorBar", "&Error bars", "ERRORCHART", false);
    // The empty first item stands for "None", so the four keywords map to indexes 0 to 3 and CIBAR
    // selects 3.
    form.AddDropDownList("BarType", "Bars", "@ERRORCHART,,SD,SE,CIBAR",
                         {"None", "SD", "SE", "Interval"}, 0);
    // The same form is reused for both lines. The second line proves that CI=90 is still found
    // once CIBAR has been consumed.
    for (const char* line : {"/ ERRORCHART CIBAR", "/ ERRORCHART CIBAR CI=90"}) {
        CommandText text({line});
        ReadFormOptions(form, text);
        EXPECT_TRUE(text.Messages().empty()) << line;
        EXPECT_TRUE(CheckLeftovers(text)) << line;
        EXPECT_EQ(form.Index("BarType"), 3) << line;
    }
    EXPECT_EQ(form.Number("ConfidenceWidth"), 90);
}

TEST(FormOptionsTest, ChoicesWithoutTheirKeywords) {
    OptionForm form = MakeForm();
    form.SetIndex("SortBy", 1);
    form.SetIndex("Statistic", 2);
    // The bare slash contains no choice keyword for either control.
    CommandText text({"/"});
    ReadFormOptions(form, text);
    EXPECT_EQ(form.Index("SortBy"), 1);     // a radio group keeps its item
    EXPECT_EQ(form.Index("Statistic"), 0);  // a list falls back to its first
    // An index of -1 means no item is selected; reading the same empty options then selects item
    // 0.
    form.SetIndex("SortBy", -1);
    ReadFormOptions(form, text);
    EXPECT_EQ(form.Index("SortBy"), 0);
}

}  // namespace
}  // namespace vorlant
