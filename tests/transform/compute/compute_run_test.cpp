/*
 * Tests numeric and string computes run on the fixture's five cases. They check the values
 * written, the field chosen for a new target, the formula and description kept in the dictionary,
 * and the command lines recorded. Other tests cover reading and storing missing values,
 * conditional branches, column statistics, filtered and sorted views, progress and cancel, and
 * refusals or failures that must leave the data and dictionary unchanged. The last test checks how
 * ComputeCommandLines splits a conditional over lines.
 */
#include "transform/compute/compute_run.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "compute_fixture.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/definition_rows.h"

namespace vorlant::testing {
namespace {

// Short name for the missing mark in expected columns.
constexpr double M = SYSMIS;

TEST_F(ComputeTest, NewTargetIsADoubleWithTheFormulaStored) {
    ComputeResult result = Compute("z", "X * 2 + 1");
    EXPECT_EQ(result.status, ComputeStatus::kDone);
    // The file already has five fields, so the new one takes index 5.
    ASSERT_EQ(result.target, 5);  // after the last column
    EXPECT_EQ(file.Field(5).Name(), "Z");
    EXPECT_TRUE(file.Field(5).is_double);
    // X * 2 + 1 for each case: 2 gives 5 and 8 gives 17, while the empty X stays missing.
    EXPECT_EQ(Column("Z"), (std::vector<double>{5, M, 9, 13, 17}));
    const VariableInfo& z = Info("Z");
    // A new numeric target gets 2 decimals and width 8, and its description is "=" followed by the
    // formula.
    EXPECT_EQ(z.decimals, 2);
    EXPECT_EQ(z.display_width, 8);
    EXPECT_EQ(z.formula, "X * 2 + 1");
    EXPECT_EQ(z.description, "=X * 2 + 1");
    EXPECT_EQ(recorded, (std::vector<std::string>{"COMPUTE Z = X * 2 + 1;"}));
    EXPECT_TRUE(ui.messages.empty());

    // The dictionary was saved: a reopened file still knows the formula.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(Info("Z").formula, "X * 2 + 1");
}

TEST_F(ComputeTest, ADescriptionOfItsOwnStaysAndAComputedOneFollows) {
    // variables[1] is Y. A description set by hand must survive the compute.
    file.dictionary().variables[1].description = "Yearly income";
    ASSERT_EQ(Compute("Y", "Y / 10").status, ComputeStatus::kDone);
    EXPECT_EQ(Info("Y").description, "Yearly income");
    EXPECT_EQ(Info("Y").formula, "Y / 10");
    // Y / 10: 10 gives 1 and 50 gives 5, and the missing fourth case stays missing.
    EXPECT_EQ(Column("Y"), (std::vector<double>{1, 2, 3, M, 5}));

    // The first compute gave Z its own "=1" description, and the second replaces it with "=2".
    ASSERT_EQ(Compute("Z", "1").status, ComputeStatus::kDone);
    ASSERT_EQ(Compute("Z", "2").status, ComputeStatus::kDone);
    EXPECT_EQ(Info("Z").description, "=2");
}

TEST_F(ComputeTest, DeclaredMissingValuesReadAsMissing) {
    // variables[2] is AGE. 47 and 52 are declared missing in two of its missing slots.
    file.dictionary().variables[2].missing1 = "47";
    file.dictionary().variables[2].missing3 = "52";
    ASSERT_EQ(Compute("Z", "AGE + 0").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("Z"), (std::vector<double>{25, 31, M, M, 19}));
    ASSERT_EQ(Compute("W", "MEAN(X AGE)").status, ComputeStatus::kDone);
    // MEAN skips missing arguments. Case 1 gives (2 + 25) / 2 = 13.5. Case 2 has only AGE 31.
    // Cases 3 and 4 have only X, since their AGE is declared missing. Case 5 gives (8 + 19) / 2 =
    // 13.5.
    EXPECT_EQ(Column("W"), (std::vector<double>{13.5, 31, 4, 6, 13.5}));
}

// A missing result takes the empty mark of the field's kind.
TEST_F(ComputeTest, MissingResultsAreStoredByFieldKind) {
    ASSERT_EQ(Compute("I", "X / 2").status, ComputeStatus::kDone);
    // X / 2 into the integer I: 2 gives 1 and 8 gives 4. The missing case stores kEmptyInteger
    // rather than SYSMIS.
    EXPECT_EQ(Column("I"), (std::vector<double>{1, kEmptyInteger, 2, 3, 4}));
    ASSERT_EQ(Compute("AGE", "Y + X").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("AGE"), (std::vector<double>{12, M, 34, M, 58}));
    // Case 2 has an empty X, so Y + X is missing there, and AGE's field in that record is expected
    // to be empty.
    file.table().GoTo(2).Ok();
    EXPECT_TRUE(file.table().IsEmpty(2));
}

TEST_F(ComputeTest, ConditionalComputes) {
    struct Case {
        const char* what;
        const char* target;
        const char* condition;
        const char* then_text;
        const char* else_text;
        std::vector<double> expected;
    };
    // AGE > 30 holds for cases 2 to 4 (31, 47, 52), so the Then value goes to those cases and the
    // Else value to cases 1 and 5.
    const Case cases[] = {
        {"with ELSE", "Z", "AGE > 30", "1", "2", {2, 1, 1, 1, 2}},
        {"new target without ELSE keeps missing", "Z", "AGE > 30", "X", "", {M, M, 4, 6, M}},
        {"existing target without ELSE keeps its values",
         "Y",
         "AGE > 30",
         "0",
         "",
         {10, 0, 0, 0, 50}},
        {"MISSING() rewritten for a double field", "Z", "MISSING(X)", "-1", "X", {2, -1, 4, 6, 8}},
        {"MISSING() of an integer field", "Z", "MISSING(I) .OR. I = 3", "0", "I", {1, 2, 0, 4, 5}},
        {"empty THEN leaves those cases", "Y", "AGE < 30", "", "Y * 2", {10, 40, 60, M, 50}},
    };
    // Each case starts over from the fixture's data, since computes into Y would otherwise carry
    // into the next case.
    for (const Case& c : cases) {
        file.Close();
        SetUp();
        ComputeResult result = ComputeIf(c.target, c.condition, c.then_text, c.else_text);
        EXPECT_EQ(result.status, ComputeStatus::kDone) << c.what;
        EXPECT_EQ(Column(c.target), c.expected) << c.what;
    }
}

TEST_F(ComputeTest, AMissingWithoutParenthesisIsReportedOnceAndDropped) {
    // The error is shown once, but the run goes on with MISSING dropped. Z then follows AGE > 30:
    // 2, 1, 1, 1, 2.
    ASSERT_EQ(ComputeIf("Z", "MISSING AGE > 30", "1", "2").status, ComputeStatus::kDone);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"'('Expected"}));
    EXPECT_EQ(Column("Z"), (std::vector<double>{2, 1, 1, 1, 2}));
}

TEST_F(ComputeTest, ConditionalTextAndRecordedLines) {
    ASSERT_EQ(ComputeIf("Z", "AGE > 30", "1", "2").status, ComputeStatus::kDone);
    EXPECT_EQ(Info("Z").formula, "IF AGE > 30 THEN 1 ELSE 2");
    // A conditional is recorded as two lines: the condition first, then the indented Then and Else
    // texts.
    EXPECT_EQ(recorded, (std::vector<std::string>{"COMPUTE Z IF AGE > 30", "  THEN 1 ELSE 2;"}));
}

// X is empty in case 1, so evaluating case 1 never reaches VMEAN(Y); every later case
// still needs the mean of Y (10, 20, 30, 50: 27.5).
TEST_F(ComputeTest, ColumnStatisticsHoldWhenTheFirstCaseStopsEarly) {
    ASSERT_EQ(Compute("Z", "X * VMEAN(Y)").status, ComputeStatus::kDone);
    // Z = X * 27.5 wherever X is present: 2 gives 55 and 8 gives 220.
    EXPECT_EQ(Column("Z"), (std::vector<double>{55, M, 110, 165, 220}));
    ASSERT_EQ(Compute("W", "(X - 2) * VMEAN(Y)").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("W"), (std::vector<double>{0, M, 55, 110, 165}));
    // SQRT(X - 3) is missing for X = 2. For X = 4 it is 1, giving 27.5 + 4 = 31.5, where VCOUNT(Y)
    // = 4 counts the Y values that are present.
    ASSERT_EQ(Compute("V", "SQRT(X - 3) * VMEAN(Y) + VCOUNT(Y)").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("V"), (std::vector<double>{M, M, 31.5, std::sqrt(3.0) * 27.5 + 4,
                                                std::sqrt(5.0) * 27.5 + 4}));
}

TEST_F(ComputeTest, LagAndNextFollowTheFilteredOrder) {
    // Filter AGE > 30 switched on, with no sort.
    ASSERT_TRUE(file.SetView({"AGE > 30", true, "", false}));
    ASSERT_EQ(Compute("Z", "LAG(AGE)").status, ComputeStatus::kDone);
    ASSERT_EQ(Compute("W", "NEXT(AGE)").status, ComputeStatus::kDone);
    ASSERT_TRUE(file.SetView({}));
    // Cases 2, 3 and 4 pass the filter; 1 and 5 are never written.
    EXPECT_EQ(Column("Z"), (std::vector<double>{M, M, 31, 47, M}));
    // In the filtered order 2, 3, 4, LAG takes the previous passing case's AGE and NEXT the
    // following one. The first and last passing cases get missing.
    EXPECT_EQ(Column("W"), (std::vector<double>{M, 47, 52, M, M}));
}

TEST_F(ComputeTest, ATargetInTheActiveFilterIsRefused) {
    ASSERT_TRUE(file.SetView({"AGE > 30", true, "", false}));
    // AG and E are not variables, yet each is part of the filter text AGE > 30 and is refused just
    // as AGE is.
    for (const char* target : {"AGE", "AG", "E"}) {
        ui.messages.clear();
        EXPECT_EQ(Compute(target, "1").status, ComputeStatus::kRefused) << target;
        EXPECT_EQ(Errors(),
                  (std::vector<std::string>{"Unable to transform a variable used in an active "
                                            "filter"}))
            << target;
    }
    // No variable was added and AGE is unchanged.
    EXPECT_EQ(file.dictionary().size(), 5);
    EXPECT_EQ(Column("AGE"), (std::vector<double>{25, 31, 47, 52, 19}));
}

TEST_F(ComputeTest, ASortOnTheTargetIsSwitchedOffAndRestored) {
    // Sort on X switched on, with no filter.
    ASSERT_TRUE(file.SetView({"", false, "X", true}));
    ASSERT_EQ(Compute("X", "10 - X").status, ComputeStatus::kDone);
    // 10 - X: 2 gives 8 and 8 gives 2.
    EXPECT_EQ(Column("X"), (std::vector<double>{8, M, 6, 4, 2}));
    EXPECT_TRUE(file.View().sort_active);
    EXPECT_EQ(file.View().sort, "X");
    // Restored with the new values: ascending X is now records 5, 4, 3, 1 (then the
    // empty one wherever the engine puts it).
    std::vector<std::uint32_t> order = file.table().VisibleRecords();
    std::vector<std::uint32_t> valid;
    for (std::uint32_t record : order) {
        if (record != 2) valid.push_back(record);
    }
    EXPECT_EQ(valid, (std::vector<std::uint32_t>{5, 4, 3, 1}));
}

TEST_F(ComputeTest, TheDataWindowReturnsToItsCase) {
    ASSERT_TRUE(file.table().GoTo(3).Ok());
    ASSERT_EQ(Compute("Z", "1").status, ComputeStatus::kDone);
    // The compute visits every case, yet the table ends on the record it started on.
    EXPECT_EQ(file.table().RecordNumber(), 3U);
}

TEST_F(ComputeTest, FaultyTextsAreRefusedBeforeAnythingChanges) {
    struct Case {
        const char* target;
        const char* formula;
        const char* message;
    };
    const Case cases[] = {
        {"X", "X + FOO", "Syntax error"},
        {"Z", "X + FOO", "Syntax error"},
        {"Z", "MEAN(X, Y)", "Variable name expected"},
        {"Z", "1.5.2", "Illegal value"},
        {"Z", "VMEAN(NAME)", "Cannot compute string variable"},
        {"NAME", "1", "Cannot compute into a string variable"},
        {"2ND", "1", "Invalid variable name: 2ND"},
    };
    // Each refusal must show only its own message and record no line.
    for (const Case& c : cases) {
        ui.messages.clear();
        recorded.clear();
        EXPECT_EQ(Compute(c.target, c.formula).status, ComputeStatus::kRefused) << c.formula;
        EXPECT_EQ(Errors(), (std::vector<std::string>{c.message})) << c.formula;
        EXPECT_TRUE(recorded.empty()) << c.formula;
    }
    // After all the refusals, including X + FOO into X itself, the variable count and X are
    // unchanged.
    EXPECT_EQ(file.dictionary().size(), 5);
    EXPECT_EQ(Column("X"), (std::vector<double>{2, M, 4, 6, 8}));
}

TEST_F(ComputeTest, ConditionsMustBeLogicalExpressions) {
    // An arithmetic condition gives Syntax error. An unfinished comparison gives exactly one
    // message, whatever its text.
    EXPECT_EQ(ComputeIf("Z", "AGE + 1", "1").status, ComputeStatus::kRefused);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Syntax error"}));
    ui.messages.clear();
    EXPECT_EQ(ComputeIf("Z", "AGE >", "1").status, ComputeStatus::kRefused);
    EXPECT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(file.dictionary().size(), 5);
}

TEST_F(ComputeTest, AnUnconditionalComputeOfAnEmptyFileDoesNothing) {
    auto empty = folder / "EMPTY.DBF";
    ASSERT_TRUE(CreateTable(empty, "A,DOUBLE,8,2").Ok());
    // The empty file replaces the fixture's file. With no cases the compute reports done, yet no
    // variable is added.
    ASSERT_TRUE(file.Open(empty));
    EXPECT_EQ(Compute("Z", "1").status, ComputeStatus::kDone);
    EXPECT_EQ(file.dictionary().size(), 1);
}

TEST_F(ComputeTest, TheProgressGaugeMovesEveryTwentyCasesAndCancelStops) {
    auto big = folder / "BIG.DBF";
    ASSERT_TRUE(CreateTable(big, "A,DOUBLE,8,2").Ok());
    {
        auto table = Table::Open(big, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        // With 45 cases the gauge moves only after cases 20 and 40.
        for (int i = 1; i <= 45; ++i) {
            ASSERT_TRUE((*table)->Append().Ok());
            ASSERT_TRUE((*table)->SetDouble(0, i).Ok());
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
    }
    ASSERT_TRUE(file.Open(big));
    ASSERT_EQ(Compute("A", "A * 2").status, ComputeStatus::kDone);
    // round(20 * 100 / 45) = 44, round(40 * 100 / 45) = 89, then the reset.
    EXPECT_EQ(ui.gauges, (std::vector<int>{44, 89, 0}));

    // The ProcessEvents call after those the first run made reports Cancel.
    ui.cancel_at_event = ui.events_processed + 1;
    EXPECT_EQ(Compute("A", "0").status, ComputeStatus::kInterrupted);
    EXPECT_TRUE(context.interrupted);
    // Cancel is seen while the values are worked out, before anything is written.
    std::vector<double> values = Column("A");
    // Case 20 still holds 20 * 2 = 40 and case 21 holds 42 from the first run, so no 0 was
    // written.
    EXPECT_EQ(values[19], 40);
    EXPECT_EQ(values[20], 42);
}

// Regression: a value that did not fit a later case left the earlier cases changed and
// the formula stored. AGE has 3 positions: 25, 31, 47, 52, 19.
TEST_F(ComputeTest, AValueThatDoesNotFitChangesNothing) {
    struct Case {
        const char* target;
        const char* condition;  // empty: unconditional
        const char* then_text;
        const char* else_text;
    };
    const Case cases[] = {
        {"AGE", "", "AGE * AGE / 2", ""},              // 312.5 fits, 1104.5 in case 3 does not
        {"AGE", "AGE > 40", "AGE * 100", "AGE + 1"},   // cases 1 and 2 fit, case 3 does not
        {"AGE", "AGE < 40", "AGE + 1", "-AGE * 100"},  // so does the ELSE branch
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        // An empty condition selects the unconditional form.
        ComputeResult result = *c.condition == '\0'
                                   ? Compute(c.target, c.then_text)
                                   : ComputeIf(c.target, c.condition, c.then_text, c.else_text);
        // This is a failure, not a refusal, and its single message names AGE's 3 positions.
        EXPECT_EQ(result.status, ComputeStatus::kFailed) << c.then_text;
        ASSERT_EQ(ui.messages.size(), 1U) << c.then_text;
        EXPECT_NE(ui.messages[0].text.find("3 positions"), std::string::npos)
            << ui.messages[0].text;
        EXPECT_EQ(Column("AGE"), (std::vector<double>{25, 31, 47, 52, 19})) << c.then_text;
        // No formula is stored when the write fails.
        EXPECT_EQ(Info("AGE").formula, "") << c.then_text;
    }
    // Reopened, the files say the same.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(Info("AGE").formula, "");
    EXPECT_EQ(Column("AGE"), (std::vector<double>{25, 31, 47, 52, 19}));
}

TEST_F(ComputeTest, TheTwoThousandAndFirstVariableIsRefused) {
    std::vector<DefinitionRow> rows;
    // 1995 variables plus the fixture's 5 make 2000.
    for (int i = 0; i < 1995; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "V%d", i);
        rows.push_back({name, "F", "8", "0", ""});
    }
    ASSERT_EQ(AddVariables(file, rows, ""), AddResult::kAdded);
    ASSERT_EQ(file.dictionary().size(), 2000);
    ui.messages.clear();
    recorded.clear();
    // A new target fails with one message, and the count stays at 2000.
    EXPECT_EQ(Compute("Z", "1").status, ComputeStatus::kFailed);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Too many variables - maximum 1022"}));
    EXPECT_EQ(file.dictionary().size(), 2000);
    // An existing variable can still be computed.
    EXPECT_EQ(Compute("V0", "X").status, ComputeStatus::kDone);
}

TEST_F(ComputeTest, StringComputes) {
    ComputeServices services = Services();
    ComputeResult result =
        ComputeString(services, ComputeRequest::Unconditional("S", "TRIM(NAME) + '!'"), 4);
    ASSERT_EQ(result.status, ComputeStatus::kDone);
    EXPECT_EQ(file.Field(result.target).Length(), 4);
    // The empty NAME of case 3 gives just "!".
    EXPECT_EQ(Texts("S"), (std::vector<std::string>{"Ann!", "Bob!", "!", "Dee!", "Eve!"}));
    // String computes store no formula and are recorded as XCOMPUTE.
    EXPECT_TRUE(Info("S").formula.empty());
    EXPECT_EQ(recorded, (std::vector<std::string>{"XCOMPUTE S = TRIM(NAME) + '!';"}));

    result = ComputeString(services,
                           ComputeRequest::Conditional("S", "AGE > 30", "'old'", "'young'"), 10);
    ASSERT_EQ(result.status, ComputeStatus::kDone);
    // S already exists with width 4, so the width 10 passed here has no effect and "young" is cut
    // to "youn".
    EXPECT_EQ(Texts("S"), (std::vector<std::string>{"youn", "old", "old", "old", "youn"}));

    // Into a numeric variable, a text that is no number leaves the case unchanged, and
    // the run says so.
    ui.messages.clear();
    result = ComputeString(services,
                           ComputeRequest::Unconditional("AGE", "IIF(AGE > 30, '99', 'none')"), 10);
    ASSERT_EQ(result.status, ComputeStatus::kDone);
    // "99" converts for cases 2 to 4. "none" is no number, so cases 1 and 5 keep 25 and 19, and
    // the run still ends done with one message counting them.
    EXPECT_EQ(Column("AGE"), (std::vector<double>{25, 99, 99, 99, 19}));
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0].text,
              "AGE: 2 cases kept their old values; the computed texts do not fit this variable");

    ui.messages.clear();
    // A numeric formula in a string compute is refused with Syntax error.
    EXPECT_EQ(ComputeString(services, ComputeRequest::Unconditional("T", "AGE + 1"), 10).status,
              ComputeStatus::kRefused);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Syntax error"}));
}

TEST(ComputeCommandLinesTest, RecordedLines) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(
        ComputeCommandLines(ComputeKind::kNumeric, ComputeRequest::Unconditional("Z", "A + 1")),
        Lines{"COMPUTE Z = A + 1;"});
    // A string conditional without an Else ends its THEN line with the semicolon.
    EXPECT_EQ(ComputeCommandLines(ComputeKind::kString,
                                  ComputeRequest::Conditional("S", "A > 1", "NAME", "")),
              (Lines{"XCOMPUTE S IF A > 1", "  THEN NAME;"}));
    std::string long_then(50, 'A');
    std::string long_else(29, 'B');
    // 50 + 29 = 79 characters of Then and Else still share one THEN line.
    EXPECT_EQ(ComputeCommandLines(ComputeKind::kNumeric,
                                  ComputeRequest::Conditional("Z", "C", long_then, long_else)),
              (Lines{"COMPUTE Z IF C", "  THEN " + long_then + " ELSE " + long_else + ";"}));
    long_else += "B";  // 80 together: two lines
    EXPECT_EQ(ComputeCommandLines(ComputeKind::kNumeric,
                                  ComputeRequest::Conditional("Z", "C", long_then, long_else)),
              (Lines{"COMPUTE Z IF C", "  THEN " + long_then, "  ELSE " + long_else + ";"}));
}

}  // namespace
}  // namespace vorlant::testing
