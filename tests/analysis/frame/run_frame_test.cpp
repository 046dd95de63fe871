/*
 * Tests RunProcedure, the frame that runs a procedure described by a ProcedureRow. The frame
 * checks the file and selection, reads options from a script or a form, loops over variables or
 * pairs as the row's LoopShape says, reads cases, calls the row's compute function and hands each
 * finished page to the sink. The fixture writes a 60-row file whose Y3 cell is empty in rows 1 to
 * 5, so any analysis that reads Y3 reports 55 valid and 5 missing cases. The tests drive the frame
 * through the recording user interface: they cancel at an event, answer questions, forms and the
 * chooser, and check progress, messages and the windows brought to front. They also check how
 * failures inside compute functions end the run while still leaving a page.
 */
#include "analysis/frame/run_frame.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/context/listing_checks.h"
#include "analysis/frame/analysis_page.h"
#include "analysis/reading/case_reader.h"
#include "core/numeric/checked_arithmetic.h"
#include "core/settings/form_ini.h"

namespace vorlant {
namespace {

using testing::AnalysisTest;
using Lines = std::vector<std::string>;

// Catalogue numbers of the titles the rows below borrow.
constexpr int kFrequencies = 962;
constexpr int kCrosstab = 29;
constexpr int kBy = 538;
constexpr int kMultipleRegression = 406;
constexpr int kDescriptives = 49;

// The check box and spin edit give the script words FLAG and COUNT=n, which the tests pass in and
// expect back in recorded commands.
OptionForm MakeTestForm() {
    OptionForm form("Test options", "TEST");
    form.AddCheckBox("Flag", "&Flag", "FLAG", false);
    form.AddSpinEdit("Count", "&Count:", "COUNT", 4, 0, 100);
    return form;
}

// Writes what the analysis was given, so the page shows it.
void NoteCases(ProcedureRun& run) {
    // valid_cases holds what the frame's case reading left, so the page shows how many cases
    // reached the compute function.
    run.listing().Add("cases " + std::to_string(run.context().valid_cases));
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

void Throws(ProcedureRun& run) {
    // With X variables analysed first, index 1 is X2, so the second analysis fails with a division
    // by zero.
    if (run.context().current_x == 1) RaiseArithmeticFault(ArithmeticFaultKind::kDivisionByZero);
    NoteCases(run);
}

void RunsOutOfMemory(ProcedureRun&) {
    // Throwing std::bad_alloc at once exercises the frame's out-of-memory branch.
    throw std::bad_alloc();
}

// A procedure with a loop of its own that fails halfway through its only analysis.
void OwnLoopThrows(ProcedureRun& run) {
    // A kOwn loop writes its own header through Entete, and the expected page shows no title line
    // from the frame.
    Entete(run.services, EnteteRequest::Titled("OWN"));
    run.listing().Add("half");
    throw std::runtime_error("broken");
}

// The row's fields choose the title, loop, case reading, option form and compute function. Tests
// change the loop and reading on a copy to try other shapes.
ProcedureRow PerVariableRow(ComputeFunction compute = NoteCases) {
    return {.command_word = "FREQUENCY",
            .dispatcher = "Frequency1click",
            .title = kFrequencies,
            .variables = RecordedVariables::kOneList,
            .loop = LoopShape::kPerVariable,
            .reading = CaseReading::kOneVariable,
            .make_form = MakeTestForm,
            .compute = compute};
}

// Y-by-X pairs read both variables for each case, and the guard decides which lists are checked
// for non-numeric variables.
ProcedureRow PerPairRow(TypeGuard guard = TypeGuard::kNone) {
    return {.command_word = "CROSSTAB",
            .dispatcher = "Contigency1Click",
            .title = kCrosstab,
            .by_word = kBy,
            .variables = RecordedVariables::kYByX,
            .loop = LoopShape::kPerPair,
            .guard = guard,
            .reading = CaseReading::kPair,
            .make_form = MakeTestForm,
            .compute = NoteCases};
}

class RunFrameTest : public AnalysisTest {
protected:
    void SetUp() override {
        std::vector<std::vector<std::string>> rows;
        // For row i, X1 alternates 1 and 2, X2 cycles 0 to 2, Y1 is i, Y2 is 2i, Y3 is i but empty
        // while i is 5 or less, and NAME is n followed by i.
        for (int i = 1; i <= 60; ++i) {
            rows.push_back({std::to_string(i % 2 + 1), std::to_string(i % 3), std::to_string(i),
                            std::to_string(2 * i), i <= 5 ? "" : std::to_string(i),
                            fmt::format("n{}", i)});
        }
        // NAME is the only character field, and the type-guard tests rely on that.
        MakeFile("X1,N,3,0;X2,N,3,0;Y1,N,3,0;Y2,N,4,0;Y3,N,3,0;NAME,C,8", rows);
        selection = {{"X1", "X2"}, {"Y1", "Y2", "Y3"}, ""};
    }

    bool Run(const ProcedureRow& row, CommandText* command = nullptr) {
        ProcedureServices services = Services();
        // Whatever command the frame builds goes into recorded; scripted runs are expected to
        // leave it empty.
        services.record = [this](const ProcedureCommand& made) { recorded.push_back(made); };
        return RunProcedure(services, row, command);
    }

    bool RunScript(const ProcedureRow& row, const std::string& options) {
        CommandText command = CommandText::FromText(options);
        return Run(row, &command);
    }

    // Page titles in sink order, one page per analysis.
    Lines Titles() const {
        Lines titles;
        for (const FinishedListing& page : sink.pages) titles.push_back(page.title);
        return titles;
    }

    std::vector<ProcedureCommand> recorded;
};

TEST_F(RunFrameTest, OneListProceduresMakeAnAnalysisPerVariableXFirst) {
    Variable("Y1").description = "Income";
    ASSERT_TRUE(RunScript(PerVariableRow(), ""));
    // Three blanks follow the name even without a description.
    EXPECT_EQ(Titles(),
              (Lines{"FREQUENCIES: X1   ", "FREQUENCIES: X2   ", "FREQUENCIES: Y1   Income",
                     "FREQUENCIES: Y2   ", "FREQUENCIES: Y3   "}));
    // Y3 has 55 values: rows 1 to 5 left it empty, so 5 cases are missing.
    EXPECT_EQ(PageLines(4), (Lines{"FREQUENCIES: Y3   ", "cases 55", "",
                                   "VALID CASES: 55     MISSING CASES: 5"}));
    EXPECT_EQ(sink.pages[0].data_file_name, (folder / "DATA.DBF").string());
    EXPECT_EQ(ui.progress_counters,
              (Lines{"1 of 5", "2 of 5", "3 of 5", "4 of 5", "5 of 5", "1 of 1"}));
    // (counter - 1) / total x 100, then 0 when the run ends.
    EXPECT_EQ(ui.gauges, (std::vector<int>{0, 20, 40, 60, 80, 0}));
    // When the run ends, the counter is reset and the progress display is hidden.
    EXPECT_EQ(context.analysis_counter, 0);
    EXPECT_FALSE(ui.progress_visible);
    EXPECT_TRUE(ui.brought_to_front.empty());  // scripts leave the windows alone
    EXPECT_TRUE(recorded.empty());             // and record nothing
}

TEST_F(RunFrameTest, PairProceduresRunXOuterYInner) {
    // X is the outer loop, so all three Y variables pair with X1 before X2 comes.
    ASSERT_TRUE(RunScript(PerPairRow(), ""));
    EXPECT_EQ(Titles(), (Lines{"CROSSTAB: Y1 by X1", "CROSSTAB: Y2 by X1", "CROSSTAB: Y3 by X1",
                               "CROSSTAB: Y1 by X2", "CROSSTAB: Y2 by X2", "CROSSTAB: Y3 by X2"}));
    EXPECT_EQ(PageLines(2), (Lines{"CROSSTAB: Y3 by X1", "cases 55", "",
                                   "VALID CASES: 55     MISSING CASES: 5"}));
    // Two X times three Y gives six pairs.
    EXPECT_EQ(ui.progress_counters.at(5), "6 of 6");
}

TEST_F(RunFrameTest, DescriptionsGiveTheTwoLineHeader) {
    // Blanks around a description are trimmed in the header.
    Variable("Y1").description = "  Yearly income ";
    Variable("X1").description = "Sex";
    selection = {{"X1"}, {"Y1"}, ""};
    ASSERT_TRUE(RunScript(PerPairRow(), ""));
    EXPECT_EQ(sink.pages[0].title, "CROSSTAB: Y1 by X1");
    // When either variable has a description, the header takes four lines: the procedure word, a
    // blank, the Y line and the by-X line, with each name padded before its description. The page
    // title stays on one line.
    EXPECT_EQ(PageLines(),
              (Lines{"CROSSTAB:", "", "      Y1          Yearly income", "   by X1          Sex",
                     "cases 60", "", "VALID CASES: 60     MISSING CASES: 0"}));
}

TEST_F(RunFrameTest, AnActiveFilterIsNamedInEveryHeader) {
    // The keeper's listed order stands in for the filter, so every analysis reads only these three
    // records.
    keeper.order.records = {31, 32, 33};
    ViewState view;
    view.filter = "AGE>30";
    view.filter_active = true;
    // SetView passes the view to ListedViewKeeper, which applies the three-record order because
    // filter_active is set.
    ASSERT_TRUE(file.SetView(view));
    selection = {{"X1"}, {"Y1", "Y2"}, ""};
    ASSERT_TRUE(RunScript(PerPairRow(), ""));
    ASSERT_EQ(sink.pages.size(), 2u);
    for (const FinishedListing& page : sink.pages) {
        EXPECT_EQ(Lines(page.lines.begin() + 1, page.lines.begin() + 4),
                  (Lines{"", "FILTER: AGE>30", "cases 3"}));
    }
}

TEST_F(RunFrameTest, PerYProceduresNameEachYWithAllX) {
    Variable("Y2").description = "Twice";
    ProcedureRow row = PerVariableRow();
    row.title = kMultipleRegression;
    // kPerY makes one analysis per Y variable with all X variables together, and each title names
    // only the Y.
    row.loop = LoopShape::kPerY;
    row.reading = CaseReading::kByProcedure;
    ASSERT_TRUE(RunScript(row, ""));
    EXPECT_EQ(Titles(), (Lines{"MULTIPLE REGRESSION: Y1   ", "MULTIPLE REGRESSION: Y2   Twice",
                               "MULTIPLE REGRESSION: Y3   "}));
    EXPECT_EQ(ui.progress_counters.at(2), "3 of 3");
}

TEST_F(RunFrameTest, AComputeFunctionThatThrowsStillGetsItsPage) {
    ASSERT_TRUE(RunScript(PerVariableRow(Throws), ""));
    // X1 ran, X2 threw: its page holds what was read, and the run stopped there.
    EXPECT_EQ(Titles(), (Lines{"FREQUENCIES: X1   ", "FREQUENCIES: X2   "}));
    EXPECT_EQ(PageLines(1), (Lines{"FREQUENCIES: X2   "}));
    ASSERT_EQ(ui.messages.size(), 1u);
    // The arithmetic fault's text is shown as a message, and the run is marked interrupted.
    EXPECT_EQ(ui.messages[0].text, "Division by zero");
    EXPECT_TRUE(context.interrupted);
    EXPECT_FALSE(ui.progress_visible);
    // The cases read for the failed analysis are released.
    EXPECT_FALSE(context.cases.has_value());
}

TEST_F(RunFrameTest, LoopsOfTheirOwnAreFlushedWhenTheyThrow) {
    ProcedureRow row = PerVariableRow(OwnLoopThrows);
    // kOwn leaves the whole loop to the compute function; the frame only catches what it throws.
    row.loop = LoopShape::kOwn;
    row.reading = CaseReading::kByProcedure;
    ASSERT_TRUE(RunScript(row, ""));
    ASSERT_EQ(sink.pages.size(), 1u);
    // The frame closes the partly written page with the NO VALID CASES line and shows the
    // exception's text as a message.
    EXPECT_EQ(PageLines(), (Lines{"OWN", "half", "", "*** NO VALID CASES ***"}));
    EXPECT_EQ(ui.messages.back().text, "broken");
}

TEST_F(RunFrameTest, MemoryExhaustionIsReportedInTheListing) {
    selection = {{"X1"}, {}, ""};
    ASSERT_TRUE(RunScript(PerVariableRow(RunsOutOfMemory), ""));
    // Memory exhaustion goes into the page as the cannot-calculate warning, not into a message.
    EXPECT_EQ(PageLines(),
              (Lines{"FREQUENCIES: X1   ", "", "*** Vorlant cannot calculate this statistic",
                     "    because there is not enough computer memory available ***"}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(context.interrupted);
}

TEST_F(RunFrameTest, CancellingDuringAPairLeavesHeadersForTheRest) {
    selection = {{"X1", "X2"}, {"Y1"}, ""};
    ui.cancel_at_event = 1;  // at the count of 50 rows in the first reading
    ASSERT_TRUE(RunScript(PerPairRow(), ""));
    ASSERT_EQ(sink.pages.size(), 2u);
    EXPECT_EQ(PageLines(0), (Lines{"CROSSTAB: Y1 by X1"}));  // cases were read: no statistics
    // X2's pair is never read after the cancel, so its page gets only the header and NO VALID
    // CASES.
    EXPECT_EQ(PageLines(1), (Lines{"CROSSTAB: Y1 by X2", "", "*** NO VALID CASES ***"}));
    EXPECT_TRUE(context.interrupted);
}

TEST_F(RunFrameTest, CancellingSkipsTheRemainingVariables) {
    ui.cancel_at_event = 1;
    ASSERT_TRUE(RunScript(PerVariableRow(), ""));
    // Cancelling during X1 ends the run before X2 and the Y variables.
    EXPECT_EQ(Titles(), (Lines{"FREQUENCIES: X1   "}));
}

TEST_F(RunFrameTest, TheTypeGuardAsksOnceAndRemovesEveryText) {
    selection = {{"NAME"}, {"Y1", "NAME", "Y2"}, ""};
    // With no command the run is interactive, so the guard asks its question through the user
    // interface.
    ASSERT_TRUE(Run(PerPairRow(TypeGuard::kBothLists)));
    // One question names NAME even though it appears in both lists.
    EXPECT_EQ(ui.questions, (Lines{"NAME is not numeric - Remove all invalid variable types"}));
    // Without X variables no pair is left; the choice keeps what remains.
    EXPECT_TRUE(sink.pages.empty());
    EXPECT_EQ(selection.y_names, (Lines{"Y1", "Y2"}));
    EXPECT_TRUE(selection.x_names.empty());
}

TEST_F(RunFrameTest, RefusingTheTypeGuardCancelsTheRun) {
    selection = {{"X1"}, {"NAME"}, ""};
    ui.answers = {Choice::kNo};
    // Answering no returns false, marks the run interrupted and leaves the selection untouched.
    EXPECT_FALSE(Run(PerPairRow(TypeGuard::kBothLists)));
    EXPECT_TRUE(sink.pages.empty());
    EXPECT_TRUE(context.interrupted);
    EXPECT_EQ(selection.y_names, (Lines{"NAME"}));
    EXPECT_TRUE(recorded.empty());
}

TEST_F(RunFrameTest, ScriptsAreToldWhatTheTypeGuardRemoved) {
    selection = {{"X1"}, {"NAME", "Y1"}, ""};
    // With a command the guard does not ask: it shows the same text as information and goes on
    // without NAME.
    ASSERT_TRUE(RunScript(PerPairRow(TypeGuard::kYList), ""));
    EXPECT_TRUE(ui.questions.empty());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::kInformation);
    EXPECT_EQ(ui.messages[0].text, "NAME is not numeric - Remove all invalid variable types");
    EXPECT_EQ(Titles(), (Lines{"CROSSTAB: Y1 by X1"}));
}

TEST_F(RunFrameTest, ScriptOptionsMustAllBeUnderstood) {
    // FLAG and COUNT=3 are form options but BOGUS is not, so no analysis runs and no form is
    // shown.
    EXPECT_FALSE(RunScript(PerVariableRow(), "FLAG COUNT=3 BOGUS"));
    EXPECT_TRUE(sink.pages.empty());
    EXPECT_TRUE(context.interrupted);
    EXPECT_EQ(ui.messages.back().text, "Invalid option(s): BOGUS");
    EXPECT_TRUE(ui.forms_shown.empty());
}

TEST_F(RunFrameTest, PanelShowsTheFormAScriptFilled) {
    int count = 0;
    ui.on_form = [&](OptionForm& form) { count = form.Number("Count"); };
    selection = {{"X1"}, {}, ""};
    // PANEL makes a script show the form, already filled from COUNT=7.
    ASSERT_TRUE(RunScript(PerVariableRow(), "COUNT=7 PANEL"));
    EXPECT_EQ(ui.forms_shown, (Lines{"Test options"}));
    EXPECT_EQ(count, 7);

    // Refusing the form ends the second run without a page, so the sink still holds only the
    // first.
    ui.form_answers = {false};
    EXPECT_FALSE(RunScript(PerVariableRow(), "PANEL"));
    EXPECT_EQ(sink.pages.size(), 1u);
}

TEST_F(RunFrameTest, ScriptsNeedAFileAndVariables) {
    // GONE is not in the file, so no variable is left to analyse.
    selection = {{"GONE"}, {}, ""};
    EXPECT_FALSE(RunScript(PerVariableRow(), ""));
    EXPECT_EQ(ui.messages.back().text, "Variable(s) definition missing");
    file.Close();
    EXPECT_FALSE(RunScript(PerVariableRow(), ""));
    EXPECT_EQ(ui.messages.back().text, "No open file");
    EXPECT_TRUE(sink.pages.empty());
}

TEST_F(RunFrameTest, InteractiveRunsRestoreSaveChooseAndRecord) {
    // The saved settings give the form its starting values, so the form opens with Count 9 instead
    // of its default.
    TIniMem settings(folder.path().string(), "VORLT32.INI");
    OptionForm saved = MakeTestForm();
    saved.SetNumber("Count", 9);
    ASSERT_EQ(SaveFormIni(settings, saved), IoResult::kOk);
    // PopUpStat asks for the notebook to be brought to front after an interactive run.
    preferences.Form().SetChecked("PopUpStat", true);

    selection = {};
    // The empty selection makes OK on the form open the chooser, and the chooser answers with Y1
    // alone.
    ui.chooser_answers = {VariableSelection{{}, {"Y1"}, ""}};
    std::vector<int> counts;
    ui.on_form = [&](OptionForm& form) {
        counts.push_back(form.Number("Count"));
        form.SetChecked("Flag", true);
    };
    ProcedureServices services = Services();
    services.settings = &settings;
    services.record = [this](const ProcedureCommand& made) { recorded.push_back(made); };
    ASSERT_TRUE(RunProcedure(services, PerVariableRow()));

    // OK without variables opened the chooser and showed the form again.
    EXPECT_EQ(counts, (std::vector<int>{9, 9}));
    EXPECT_EQ(ui.chooser_calls, 1);
    EXPECT_EQ(Titles(), (Lines{"FREQUENCIES: Y1   "}));
    // Flag, checked in the form, was written back to the settings.
    OptionForm stored = MakeTestForm();
    ReadFormIni(settings, stored);
    EXPECT_TRUE(stored.Checked("Flag"));
    ASSERT_EQ(recorded.size(), 1u);
    // The recorded command keeps the word, the list shape, both lists and the form's option words.
    EXPECT_EQ(recorded[0],
              (ProcedureCommand{
                  "FREQUENCY", RecordedVariables::kOneList, {}, {"Y1"}, {"FLAG", "COUNT=9"}}));
    EXPECT_EQ(ui.brought_to_front, (std::vector<DocumentWindow>{DocumentWindow::kNotebook}));
}

TEST_F(RunFrameTest, AnInteractiveRunThatAddedChartsShowsThem) {
    int charts = 2;
    ProcedureServices services = Services();
    // A chart count that differs between the start and end of the run means charts were added.
    services.chart_count = [&] { return charts; };
    ProcedureRow row = PerVariableRow([](ProcedureRun&) {});
    row.title = kDescriptives;
    row.loop = LoopShape::kOnce;
    row.reading = CaseReading::kByProcedure;
    row.compute = [](ProcedureRun& run) { run.context().valid_cases = 1; };
    ASSERT_TRUE(RunProcedure(services, row));
    EXPECT_TRUE(ui.brought_to_front.empty());  // no chart added, notebook not wanted
    // charts++ returns 2 and then 3, so this run sees a chart added.
    services.chart_count = [&] { return charts++; };
    ASSERT_TRUE(RunProcedure(services, row));
    EXPECT_EQ(ui.brought_to_front, (std::vector<DocumentWindow>{DocumentWindow::kCharts}));
    // This compute function writes nothing, so the page holds only the title.
    EXPECT_EQ(PageLines(1), (Lines{"DESCRIPTIVES"}));
}

}  // namespace
}  // namespace vorlant
