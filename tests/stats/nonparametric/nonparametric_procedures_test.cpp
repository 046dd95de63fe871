/*
 * Runs the nonparametric procedures end to end through the session fixture: a seven-case data file
 * is opened, a dispatcher is run on chosen X and Y variable lists with an option string, and the
 * lines of the new notebook page are compared with text laid out by hand. One test checks a whole
 * Mann-Whitney page, a table of edge cases checks only the closing lines of each page, and a Moses
 * test checks the outlier warning. The last test reads option strings into each row's form and
 * writes them back, to confirm they round-trip. Every run must add exactly one page, which Page
 * checks before returning it.
 */
#include "stats/nonparametric/nonparametric_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/options/form_options.h"
#include "core/options/option_readers.h"
#include "stats/frequencies/session_fixture.h"
#include "stats/nonparametric/nonparametric_rows.h"

namespace vorlant {
namespace {

// Runs the tests through the Session: the registry's rows, the run frame, the readings
// and the notebook. Expected lines are laid out by hand from the listing rules.
class NonparametricProceduresTest : public testing::SessionFixture {
protected:
    // G: groups 1 (values 1, 2, 3), 2 (4, 5, 6) and 3 (7); X and Y paired with no
    // differences; A and B categories 1 and 2 for McNemar.
    void SetUp() override {
        // Group 3 holds a single case, so VALUES(1,2) compares groups 1 and 2 only, while
        // VALUES(1,4) and VALUES(1,5) name a group with no cases. In every row X equals Y, so the
        // paired tests see no differences.
        OpenNewDataFile("SAMPLES.DBF", "G,N,2,0;V,N,3,0;X,N,3,0;Y,N,3,0;A,N,2,0;B,N,2,0",
                        {{"1", "1", "4", "4", "1", "2"},
                         {"1", "2", "5", "5", "1", "2"},
                         {"1", "3", "6", "6", "1", "2"},
                         {"2", "4", "7", "7", "1", "1"},
                         {"2", "5", "8", "8", "2", "2"},
                         {"2", "6", "9", "9", "2", "2"},
                         {"3", "7", "1", "1", "1", "1"}});
        // Sets the decimals of every variable in the dictionary to 0 once the file is open, and
        // the expected listings are laid out for whole-number values.
        for (VariableInfo& info : session_.data_file().dictionary().variables) info.decimals = 0;
    }

    // The page of one run of `dispatcher` on the X and Y lists.
    Lines Page(const char* dispatcher, Lines x_names, Lines y_names, const char* options) {
        // The dispatcher takes its X list from the session selection, so that list is set here,
        // while the Y list is handed to Run.
        session_.selection().x_names = std::move(x_names);
        // The page count taken before the run is used to check that exactly one page was added and
        // to fetch that page.
        const int before = session_.notebook().PageCount();
        EXPECT_TRUE(Run(dispatcher, std::move(y_names), options));
        EXPECT_EQ(session_.notebook().PageCount(), before + 1);
        // The new page's number is the old count plus one, so with 2 pages before the run, page 3
        // is returned.
        return PageLines(before + 1);
    }
};

TEST_F(NonparametricProceduresTest, MannWhitneySeparatedGroupsOneTailed) {
    // Groups 1 (1, 2, 3) and 2 (4, 5, 6): U = 0, W = 15; z = -4.5 / sqrt(9 * 7 / 12) =
    // -1.9640, no ties so both columns agree: pnorm(-1.963961) = .0248 (R).
    const Lines expected = {
        "MANN-WHITNEY U - WILCOXON RANK SUM W TEST: V by G",
        "",
        "     Mean Rank    Cases",
        "",
        "          2.00        3  G = 1",
        "          5.00        3  G = 2",
        "                    \u2014\u2014\u2014",
        "                      6  Total",
        "",
        "                                  EXACT           Corrected for ties",
        "           U             W      1-tailed P         Z      1-tailed P",
        "            .0          15.0       .0248       -1.9640       .0248",
        "",
        "VALID CASES: 7     MISSING CASES: 0",
    };
    // VALUES(1,2) picks groups 1 and 2, and 1TAIL gives the one-tailed probabilities named in the
    // column heads.
    EXPECT_EQ(Page("MannWhithney1Click", {"G"}, {"V"}, "VALUES(1,2) 1TAIL"), expected);
}

// Each failure of the tests' edge cases is a listing text, after which nothing more is
// printed but the valid-cases line.
TEST_F(NonparametricProceduresTest, EdgeCasesEndInTheirMessage) {
    // Each case gives the dispatcher to run, its X and Y lists, its options and the message lines
    // expected at the end of its page.
    struct Case {
        const char* name;
        const char* dispatcher;
        Lines x;
        Lines y;
        const char* options;
        Lines tail;  // the last lines, but for the valid-cases line
    };
    // The options pick each edge case. VALUES(1,5) and VALUES(1,4) name groups with no cases,
    // VALUES(2,2) gives Kruskal-Wallis a single group, UNIFORM(2,2) gives equal bounds, and
    // VALUE=0 puts every value above the runs cut. Friedman's page ends in its NO VALID CASES
    // line, with no valid-cases line after it.
    const Case cases[] = {
        {"Mann-Whitney with an empty group",
         "MannWhithney1Click",
         {"G"},
         {"V"},
         "VALUES(1,5)",
         {"MANN-WHITNEY U - WILCOXON RANK SUM W TEST: V by G", "",
          "*** Unable to calculate this statistic ***"}},
        {"Wilcoxon without a difference",
         "Wilcoxon1Click",
         {"X"},
         {"Y"},
         "",
         {"WILCOXON MATCHED-PAIRS SIGNED-RANKS TEST: Y by X", "",
          "*** Unable to calculate this statistic ***"}},
        {"sign test without a difference",
         "Signtest1Click",
         {"X"},
         {"Y"},
         "",
         {"SIGN TEST: Y by X", "", "*** Unable to calculate this statistic ***"}},
        // Pairs (A, B) with both categorised: b = (1, 2) three times, c = (2, 1) never.
        {"McNemar with one change side empty",
         "McNemar1Click",
         {"A"},
         {"B"},
         "VALUES(1,2)",
         {"                 +\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014+"
          "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014+",
          "", "", "*** Unable to calculate this statistic ***"}},
        {"chi-square with fewer frequencies than values",
         "Chisquare1Click",
         {"V"},
         {},
         "VALUES(1,2,3) FREQ(1,2)",
         {"ONE SAMPLE CHI-SQUARE TEST: V   ", "",
          "*** Numbers of value and expected frequency do not match ***"}},
        {"Kruskal-Wallis with one group",
         "KruskallWallis1Click",
         {"G"},
         {"V"},
         "VALUES(2,2)",
         {"", "*** Vorlant cannot calculate this statistic",
          "    because there are fewer than two groups ***"}},
        {"binomial at its stored proportion of 1",
         "Binomial1Click",
         {"V"},
         {},
         "MEAN",
         {"", "*** Unable to calculate this statistic ***",
          "  Proportion = 1.0000   The value must be between 0 and 1"}},
        {"binomial at a proportion of 0",
         "Binomial1Click",
         {"V"},
         {},
         "MEDIAN PROPORTION=0",
         {"", "*** Unable to calculate this statistic ***",
          "  Proportion = .0000   The value must be between 0 and 1"}},
        {"binomial of a variable with seven values",
         "Binomial1Click",
         {"V"},
         {},
         "VALUE PROPORTION=0.5",
         {"", "*** Vorlant cannot calculate this statistic",
          "    because this variable is not dichotomous ***"}},
        {"KS2 with an empty group",
         "KS2Click",
         {"G"},
         {"V"},
         "VALUES(1,4)",
         {"KOLMOGOROV-SMIRNOV TWO SAMPLES TEST: V by G", "", "*** One empty group ***"}},
        {"median test with one group",
         "Mediantest1Click",
         {"G"},
         {"V"},
         "VALUES(1,4)",
         {"MEDIAN TEST: V by G", "", "*** Unable to calculate statistic ***"}},
        {"runs test with every value above the cut",
         "Runstest1Click",
         {"V"},
         {},
         "VALUE=0",
         {"", "*** Vorlant cannot calculate this statistic",
          "    because there are fewer than two groups ***"}},
        {"uniform KS with equal bounds",
         "KS1Click",
         {"V"},
         {},
         "UNIFORM(2,2)",
         {"", "*** Vorlant cannot calculate this statistic",
          "    because minimum and maximum are equal ***"}},
        {"Friedman of one variable",
         "Friedman1Click",
         {"V"},
         {},
         "",
         {"", "*** Vorlant cannot calculate this statistic",
          "    because there is only one selected variable ***", "", "*** NO VALID CASES ***"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines lines = Page(c.dispatcher, c.x, c.y, c.options);
        ASSERT_GE(lines.size(), c.tail.size() + 1);
        // On a page with counts, the valid-cases line follows a blank line, as on the Mann-Whitney
        // page, so two lines are dropped before the comparison. A page without it is compared up
        // to its very end.
        const bool counted = lines.back().starts_with("VALID CASES: ");
        const auto end = lines.end() - (counted ? 2 : 0);
        EXPECT_EQ(Lines(end - static_cast<std::ptrdiff_t>(c.tail.size()), end), c.tail);
    }
}

TEST_F(NonparametricProceduresTest, MosesReducesTheOutliersToTheControlGroup) {
    // Control group 1 has 3 cases (1, 2, 3) and asks for 5 outliers: (3 - 2) / 2 = 0 may
    // go, so the second row removes none and the warning follows. Tails by hand: the
    // control ranks 1..3 of 6 have the tightest span, 4 of C(6, 3) = 20 placements.
    const Lines lines = Page("Mosestest1Click", {"G"}, {"V"}, "VALUES(1,2) OUTLIERS=5");
    // Both rows show .2000 and span 3 because no outlier could be removed, which leaves the
    // control ranks 1 to 3 as they were.
    const Lines expected = {
        " 1-tailed P     Span of Control Group",
        "    .2000           3   Observed",
        "    .2000           3   After removing 0 Outlier(s) from each end",
        "",
        "Control group too small.  Could not remove as MANY OUTLIERS AS REQUESTED",
    };
    // The expected block sits above the blank line and the valid-cases line, so the page must hold
    // at least two more lines than the block.
    ASSERT_GE(lines.size(), expected.size() + 2);
    EXPECT_EQ(
        Lines(lines.end() - 2 - static_cast<std::ptrdiff_t>(expected.size()), lines.end() - 2),
        expected);
}

// The row's own read_options hook, when present, runs before the shared ReadFormOptions, and its
// write_options hook runs before ExtractOptions. Words missing from the text come back as the
// form's defaults: an empty binomial string is written as MEAN and PROPORTION=1.
TEST_F(NonparametricProceduresTest, RecordedOptionsReadBackIntoTheSameForm) {
    struct Case {
        const ProcedureRow& row;
        const char* options;
        OptionWords words;
    };
    const Case cases[] = {
        {kMannWhitneyRow, "VALUES(1,2) 1TAIL", {"VALUES(1,2)", "1TAIL"}},
        {kMannWhitneyRow, "VALUES(3,4) 2TAIL", {"VALUES(3,4)", "2TAIL"}},
        {kMosesRow, "VALUES(1,2) OUTLIERS=2", {"VALUES(1,2)", "OUTLIERS=2"}},
        {kMedianRow, "VALUES(1,3) EXTENDED", {"VALUES(1,3)", "EXTENDED"}},
        {kRunsRow, "VALUE=4.5", {"VALUE=4.5"}},
        {kRunsRow, "MEDIAN", {"MEDIAN"}},
        {kBinomialRow, "VALUE(1,2) PROPORTION=0.3", {"VALUE(1,2)", "PROPORTION=0.3"}},
        {kBinomialRow, "VALUE(3)", {"VALUE(3)", "PROPORTION=1"}},
        {kBinomialRow, "", {"MEAN", "PROPORTION=1"}},
        {kKs1Row, "NORMAL(50,10)", {"NORMAL(50,10)"}},
        {kKs1Row, "UNIFORM", {"UNIFORM"}},
        {kChiSquareRow, "VALUES(1,2,3) FREQ(1,2,1)", {"VALUES(1,2,3)", "FREQ(1,2,1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        OptionForm form = c.row.make_form();
        CommandText command = CommandText::FromText(c.options);
        // Either hook may be null, so each one is checked before it is called.
        if (c.row.read_options != nullptr) c.row.read_options(form, command);
        ReadFormOptions(form, command);
        // Every word of the command must have been read. When one is left over, the command's
        // first line goes into the failure message.
        EXPECT_TRUE(CheckLeftovers(command)) << command.Lines()[0];
        OptionWords words;
        if (c.row.write_options != nullptr) c.row.write_options(form, words);
        ExtractOptions(form, words);
        // The words written back match the recorded text, apart from defaults the form adds, so
        // "VALUE(3)" comes back as VALUE(3) and PROPORTION=1.
        EXPECT_EQ(words, c.words);
    }
}

}  // namespace
}  // namespace vorlant
