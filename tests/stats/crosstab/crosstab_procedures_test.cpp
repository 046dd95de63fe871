#include "stats/crosstab/crosstab_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/dictionary/value_labels.h"
#include "core/options/command_text.h"
#include "core/options/form_options.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "stats/crosstab/crosstab_rows.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Runs through the Session: the registry's rows, the run frame, the pair reading and the
// notebook. Expected lines are laid out by hand from the listing rules.
class CrosstabProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "RATINGS.DBF";
        // Weighted, the X-Y table is (3, 1 / 1, 3); the raters agree on 3 of 4 cases.
        const std::vector<std::vector<std::string>> rows = {
            {"1", "1", "3", "low", "low", "5"}, {"1", "2", "1", "high", "high", "5"},
            {"2", "1", "1", "mid", "low", "5"}, {"2", "2", "3", "low", "low", "5"},
            {"", "1", "1", "", "", ""},
        };
        ASSERT_TRUE(
            testing::WriteTableRows(path, "X,N,2,0;Y,N,2,0;W,N,3,0;R1,C,6;R2,C,6;ONE,N,2,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
        Dictionary& dictionary = session_.data_file().dictionary();
        for (VariableInfo& info : dictionary.variables) info.decimals = 0;
        dictionary.variables[0].value_labels = {LabelEntry("1", "Treated group"),
                                                LabelEntry("2", "Control")};
    }

    bool Run(const char* dispatcher, Lines x_names, Lines y_names, const char* options) {
        session_.selection().x_names = std::move(x_names);
        session_.selection().y_names = std::move(y_names);
        CommandText command = CommandText::FromText(options);
        return session_.Dispatch(dispatcher, &command);
    }

    const Lines& PageLines(int page) { return session_.notebook().Page(page).content; }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(CrosstabProceduresTest, WeightedTwoByTwoWithEveryStatistic) {
    // Weights make the table (3, 1 / 1, 3), N = 8; the empty X is one missing case.
    // chisq.test(matrix(c(3,1,1,3), 2), correct = FALSE): 2, p = .1573; likelihood ratio
    // 2.0930, p = .1480; fisher.test: .2429 (greater), .4857; E = 2 in every cell.
    // By hand: phi = sqrt(2/8), C = sqrt(2/10); P = 9, Q = 1, S = 8, Dx = Dy = 32:
    // tau-a 16/56, tau-b 16/32, tau-c 2*2*8/64, gamma 8/10, Somers 16/32.
    // cor.test(x, y) on the 8 weighted cases: r = .5, p = .2070 (rho the same).
    ASSERT_TRUE(session_.Weight("W"));
    ASSERT_TRUE(Run("Contigency1Click", {"X"}, {"Y"},
                    "TABLE ROWPCT COLPCT EXPECTED CHI2 LRATIO PHI CONTINGENCY PEARSON RHO TAU-A "
                    "TAU-B TAU-C GAMMA SOMERS"));
    ASSERT_EQ(session_.notebook().PageCount(), 1);
    const Lines expected = {
        "CROSSTAB: Y by X",
        "",
        "  X->",
        "             Count | Treated | Control |",
        "           Row Pct | group   |         |",
        "           Col Pct |         |         |",
        "           Exp Val |         |         |",
        "                   |       1 |       2 |   Total",
        "Y         —————————+—————————+—————————+————————",
        "                 1 |       3 |       1 |       4",
        "                   |    75.0 |    25.0 |    50.0",
        "                   |    75.0 |    25.0 |",
        "                   |     2.0 |     2.0 |",
        "                   +—————————+—————————+",
        "                 2 |       1 |       3 |       4",
        "                   |    25.0 |    75.0 |    50.0",
        "                   |    25.0 |    75.0 |",
        "                   |     2.0 |     2.0 |",
        "          —————————+—————————+—————————+",
        "            Column         4         4         8",
        "             Total      50.0      50.0     100.0",
        "",
        " Chi-Square            Value     D.F.    Significance",
        " ——————————            —————     ————    ————————————",
        "",
        " Pearson              2.0000       1          .1573",
        " Likelihood ratio     2.0930       1          .1480",
        "",
        " Fisher exact test (1 tail)                   .2429",
        "                   (2 tails)                  .4857",
        "",
        " Smallest expected frequency = 2.000",
        " Cells with expected frequency less than 5 =   4 of 4 (100%)",
        "",
        "",
        " Statistic                         Value          Significance",
        " —————————                         —————          ———————————",
        "",
        " Phi                              .50000",
        " Contingency Coefficient          .44721",
        " Pearson's correlation            .50000               .2070",
        " Spearman's Rho                   .50000               .2070",
        " Kendall's Tau-a                  .28571               .1859",
        " Kendall's Tau-b                  .50000               .1859",
        " Kendall's Tau-c                  .50000               .1859",
        " Gamma                            .80000",
        " Somers' D :",
        "    Symmetric                     .50000",
        "    With X dependent              .50000",
        "    With Y dependent              .50000",
        "",
        "",
        "VALID CASES: 8     MISSING CASES: 1",
    };
    EXPECT_EQ(PageLines(1), expected);
}

TEST_F(CrosstabProceduresTest, EdgeCases) {
    struct Case {
        const char* name;
        const char* dispatcher;
        Lines x;
        Lines y;
        const char* options;
        Lines expected_part;  // consecutive lines the page must hold
    };
    const Case cases[] = {
        // One X category: the table is printed, then the two lines instead of statistics.
        {"one column",
         "Contigency1Click",
         {"ONE"},
         {"Y"},
         "TABLE CHI2 GAMMA",
         {"             Total     100.0     100.0", "",
          "*** Statistics cannot be computed when # of non-empty rows or colums is 1 ***",
          "CANNOT BE COMPUTED - NO VALID CASE", "", "VALID CASES: 4     MISSING CASES: 1"}},
        // Strings are ordered alphabetically (high, low, mid) and labelled by their text.
        {"string codes",
         "Contigency1Click",
         {"R1"},
         {"Y"},
         "TABLE",
         {"             Count | high    | low     | mid     |",
          "                   |         |         |         |",
          "                   |       0 |       1 |       2 |   Total"}},
        // Pairs (low, low) 2, (high, high), (mid, low): A = 3 of 4; Pe = 7/16, Ppi =
        // 15/32: kappa .556, pi .529, free (.75 - 1/3)/(2/3) = .625; D = 1, so the
        // ordinal measures are blank. Printed by descending count (low, mid, high),
        // measured by value.
        {"raters",
         "Interraters1Click",
         {"R1"},
         {"R2"},
         "TABLE DFREQ PCTAGREE KAPPA SCOTT NFREE KRBAR",
         {"             Total      50.0      25.0      25.0     100.0", "",
          "  INTER-RATER AGREEMENT MEASURES", "", "  Nominal level", "",
          "             Pct agreement =  75.0%", "             Cohen's Kappa = .556",
          "                Scott's pi =  .529", "            Free marginals =  .625", "",
          "  Ordinal level", "", "      Krippendorff's r bar =     "}},
        // No code on the diagonal.
        {"no agreement",
         "Interraters1Click",
         {"X"},
         {"ONE"},
         "KAPPA",
         {"", "*** No agreement - Unable to compute agreement statistics ***", "",
          "VALID CASES: 4     MISSING CASES: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int page = session_.notebook().PageCount() + 1;
        ASSERT_TRUE(Run(c.dispatcher, c.x, c.y, c.options));
        const Lines& lines = PageLines(page);
        const auto found =
            std::search(lines.begin(), lines.end(), c.expected_part.begin(), c.expected_part.end());
        EXPECT_NE(found, lines.end());
    }
}

TEST_F(CrosstabProceduresTest, MoreThan255CategoriesAreRefused) {
    const std::filesystem::path path = folder_ / "WIDE.DBF";
    ASSERT_TRUE(CreateTable(path, "X,N,4,0;Y,N,2,0").Ok());
    {
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        for (int value = 1; value <= 256; ++value) {
            ASSERT_TRUE((*table)->Append().Ok());
            ASSERT_TRUE((*table)->SetText(0, std::to_string(value)).Ok());
            ASSERT_TRUE((*table)->SetText(1, "1").Ok());
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
    }
    ASSERT_TRUE(session_.OpenDataFile(path));
    ASSERT_TRUE(Run("Contigency1Click", {"X"}, {"Y"}, "TABLE CHI2"));
    const Lines expected = {
        "CROSSTAB: Y by X",
        "",
        "*** Vorlant cannot calculate this statistic",
        "    because there are too many values in one variable ***",
        "",
        "VALID CASES: 256     MISSING CASES: 0",
    };
    EXPECT_EQ(PageLines(1), expected);
}

TEST_F(CrosstabProceduresTest, BarChartHoldsTheCountsWithYCategoriesAsSeries) {
    // The weighted table (3, 1 / 1, 3): one group per X category, one series per Y.
    ASSERT_TRUE(session_.Weight("W"));
    ASSERT_TRUE(Run("Contigency1Click", {"X"}, {"Y"}, "BARCHART STACKED 3D"));
    ASSERT_EQ(session_.charts().page_count(), 1);
    const ChartPage& page = session_.charts().page(1);
    EXPECT_EQ(page.type(), ChartType::kCrosstabBars);
    EXPECT_EQ(page.titles, (Lines{"Frequency", "", "Bar chart of Y by X", "Y", "1", "2",
                                  "Treated group", "Control"}));
    ASSERT_EQ(page.data1.rows(), 2);
    ASSERT_EQ(page.data1.columns(), 2);
    EXPECT_EQ(page.data1.Get(1, 1), 3);
    EXPECT_EQ(page.data1.Get(1, 2), 1);
    EXPECT_EQ(page.data1.Get(2, 1), 1);
    EXPECT_EQ(page.data1.Get(2, 2), 3);
    EXPECT_EQ(page.record.option_a(), 2);  // stacked
    EXPECT_EQ(page.record.option_b(), 1);  // 3-D
    EXPECT_EQ(page.record.vertical_minimum(), 0);
    EXPECT_GE(page.record.vertical_maximum(), 3.3);  // above 1.1 times the largest count
    EXPECT_LE(page.record.vertical_maximum(), 5);

    // Overlapping bars are never 3-D.
    ASSERT_TRUE(Run("Contigency1Click", {"X"}, {"Y"}, "BARCHART OVERLAP 3D"));
    EXPECT_EQ(session_.charts().page(2).record.option_a(), 1);
    EXPECT_EQ(session_.charts().page(2).record.option_b(), 0);
}

TEST_F(CrosstabProceduresTest, RecordsItsOptionWords) {
    // The statistics words are written back, so a recorded run repeats itself.
    OptionForm form = kCrosstabRow.make_form();
    CommandText command = CommandText::FromText("TABLE DFREQ ARESID CHI2 TAU-B");
    kCrosstabRow.read_options(form, command);
    ReadFormOptions(form, command);
    OptionWords words;
    kCrosstabRow.write_options(form, words);
    ExtractOptions(form, words);
    EXPECT_EQ(words, (OptionWords{"TABLE", "DFREQ", "ARESID", "CHI2", "TAU-B"}));

    form = kCrosstabRow.make_form();
    command = CommandText::FromText("BARCHART STACKED 3D");
    kCrosstabRow.read_options(form, command);
    ReadFormOptions(form, command);
    words = {};
    kCrosstabRow.write_options(form, words);
    ExtractOptions(form, words);
    // The table check box keeps its checked state, so TABLE comes first.
    EXPECT_EQ(words, (OptionWords{"TABLE", "VALUE", "BARCHART", "STACKED", "3D"}));
}

}  // namespace
}  // namespace vorlant
