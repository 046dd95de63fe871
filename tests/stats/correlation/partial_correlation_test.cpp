#include "stats/correlation/partial_correlation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/recording/procedure_recording.h"
#include "core/options/command_text.h"
#include "core/options/form_options.h"
#include "platform/base/missing_values.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// A <- 1:8; B <- c(2,1,4,3,6,5,8,9); C <- c(5,3,4,4,2,1,3,2); D <- c(3,1,4,1,5,9,2,6);
// E = 2 A, perfectly correlated with A. Partial r from R as the correlation of lm
// residuals: cor(resid(lm(A ~ C)), resid(lm(B ~ C))).
class PartialCorrelationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "PART.DBF";
        ASSERT_TRUE(CreateTable(path, "A,N,3,0;B,N,3,0;C,N,3,0;D,N,3,0;E,N,3,0").Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        const int b[] = {2, 1, 4, 3, 6, 5, 8, 9};
        const int c[] = {5, 3, 4, 4, 2, 1, 3, 2};
        const int d[] = {3, 1, 4, 1, 5, 9, 2, 6};
        for (int row = 0; row < 8; ++row) {
            ASSERT_TRUE((*table)->Append().Ok());
            const int values[] = {row + 1, b[row], c[row], d[row], 2 * (row + 1)};
            for (int field = 0; field < 5; ++field) {
                ASSERT_TRUE((*table)->SetText(field, std::to_string(values[field])).Ok());
            }
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    const Lines& Run(Lines names, const char* options) {
        session_.selection().y_names = std::move(names);
        CommandText command = CommandText::FromText(options);
        EXPECT_TRUE(session_.Dispatch("PartCorrelation", &command));
        return session_.notebook().Page(session_.notebook().PageCount()).content;
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(PartialCorrelationTest, OneControlWithProbabilityAndInterval) {
    // r(A, B . C) = .9255765; t with 8 - 1 - 2 df: one-tailed p = .001394; interval
    // tanh(atanh(r) -/+ qt(.975, 50000)/sqrt(8 - 1 - 3)) = [.5694, .9892]. The control's
    // cells keep their zero-order r, tested with N - 1 cases as well: r(A, C) = -.7127,
    // p = .03614, [-.9538, .0871]; r(B, C) = -.5425, p = .1042, [-.9198, .3560].
    const Lines& page = Run({"A", "B", "C"}, "CONTROL=\"C\" PVALUE CI EMPTYLINE");
    const Lines expected = {
        "PARTIAL CORRELATION",
        "",
        " Controling for C",
        "",
        "                       A           B           C",
        "",
        "           A      1.0000       .9256      -.7127",
        "                            P= .0014    P= .0361",
        "                             [ .5694     [ -.954",
        "                               .9892]      .0871]",
        "",
        "           B       .9256      1.0000      -.5425",
        "                P= .0014                P= .1042",
        "                 [ .5694                 [ -.920",
        "                   .9892]                  .3560]",
        "",
        "           C      -.7127      -.5425      1.0000",
        "                P= .0361    P= .1042            ",
        "                 [ -.954     [ -.920            ",
        "                   .0871]      .3560]            ",
        "",
        "",
        "(valid cases: 8 / 1-tail prob. / 95% Confidence interval)",
    };
    EXPECT_EQ(page, expected);
}

TEST_F(PartialCorrelationTest, ComputePartialCases) {
    // Zero-order r of A, B, C, D, E from R's cor(); E = 2A.
    const double ab = .9320546, ac = -.7126966, bc = -.542489;
    const double ad = .4774553, bd = .4384216, cd = -.7145896;
    CorrelationGrid zero{5, {1,  ab, ac, ad, 1,  ab, 1,  bc, bd, ab, ac, bc, 1,
                             cd, ac, ad, bd, cd, 1,  ad, 1,  ab, ac, ad, 1}};
    struct Case {
        const char* name;
        std::vector<std::size_t> controls;
        std::size_t i, j;
        double expected;
    };
    const Case cases[] = {
        // cor(resid(lm(A ~ C)), resid(lm(B ~ C))) = .9255765
        {"first order", {2}, 0, 1, .9255765},
        // cor(resid(lm(A ~ C + D)), resid(lm(B ~ C + D))) = .9366464
        {"second order", {2, 3}, 0, 1, .9366464},
        // B with E controlling for A: E is A, so nothing is left to correlate.
        {"perfect control", {0}, 1, 4, SYSMIS},
        // The control's own cells keep their zero-order value.
        {"control row", {2}, 0, 2, ac},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CorrelationGrid partial = ComputePartial(zero, c.controls);
        if (c.expected == SYSMIS) {
            EXPECT_EQ(partial.At(c.i, c.j), SYSMIS);
        } else {
            EXPECT_NEAR(partial.At(c.i, c.j), c.expected, 1e-5);
        }
    }
}

TEST_F(PartialCorrelationTest, TheRecordedLineReplays) {
    // The dialog's state as the recorder writes it, then those lines run as a script
    // command: the same page as the dialog's run.
    OptionForm form = MakePartialCorrelationOptionsForm();
    form.SetText("ControlS", "C");
    form.SetChecked("Probability", true);
    form.SetChecked("Prob_2tails", true);
    OptionWords words;
    ExtractOptions(form, words);
    const std::vector<std::string> lines = RecordedProcedureLines(
        {"PARTCORR", RecordedVariables::kOwnChoice, {}, {"A", "B", "C"}, words});
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    EXPECT_EQ(text, "PARTCORR A B C\n  /CONTROL=\"C\" PVALUE 2TAIL EMPTYLINE;\n");
    session_.script().SetText(text);
    ASSERT_TRUE(session_.RunScript().completed);
    const Lines& page = session_.notebook().Page(session_.notebook().PageCount()).content;
    EXPECT_EQ(page.back(), "(valid cases: 8 / 2-tail prob.)");
    EXPECT_EQ(page[2], " Controling for C");
}

TEST_F(PartialCorrelationTest, ControlsParsedFromTheCommandText) {
    EXPECT_EQ(ControlNames("\"c\", d  e"), (std::vector<std::string>{"C", "D", "E"}));
    EXPECT_TRUE(ControlNames("  ").empty());
}

}  // namespace
}  // namespace vorlant
