#include "stats/crosstab/crosstab_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/missing_values.h"
#include "stats/crosstab/contingency_table.h"

namespace vorlant {
namespace {

// Expected values from R 4 (the call beside each) or by hand from the definitions.

// A table whose cell (i, j) holds cells[i][j] pairs of X = x_values[i], Y = y_values[j].
ContingencyTable MakeTable(const std::vector<std::vector<int>>& cells, bool raters = false) {
    ContingencyTable table(raters);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        for (std::size_t j = 0; j < cells[i].size(); ++j) {
            for (int k = 0; k < cells[i][j]; ++k) {
                EXPECT_TRUE(table.Add(static_cast<double>(i + 1), static_cast<double>(j + 1)));
            }
        }
    }
    return table;
}

// m3 <- matrix(c(2,1,0, 1,2,1, 0,1,2), 3, byrow = TRUE)
const std::vector<std::vector<int>> kBand = {{2, 1, 0}, {1, 2, 1}, {0, 1, 2}};

TEST(CrosstabStatisticsTest, ChiSquareFamilyMatchesR) {
    const ContingencyTable table = MakeTable(kBand);
    const ChiSquareFamily chi = ChiSquareTests(table);
    EXPECT_EQ(chi.df, 4);
    EXPECT_NEAR(chi.pearson, 4.722222222, 1e-9);     // chisq.test(m3, correct = FALSE)
    EXPECT_NEAR(chi.pearson_p, 0.3170044384, 1e-6);  // its p.value
    // G <- 2 * sum(m3[m3 > 0] * log(m3[m3 > 0] / E[m3 > 0])); pchisq(G, 4, lower = FALSE)
    EXPECT_NEAR(chi.likelihood_ratio, 5.822063321, 1e-9);
    EXPECT_NEAR(chi.likelihood_ratio_p, 0.2128366158, 1e-6);
    EXPECT_DOUBLE_EQ(chi.smallest_expected, 0.9);  // min(E)
    EXPECT_EQ(chi.small_cells, 9);                 // sum(E < 5)
    // By hand: phi = sqrt(4.7222/10), V = sqrt(4.7222/20), C = sqrt(4.7222/14.7222).
    EXPECT_NEAR(chi.phi, 0.687184271, 1e-9);
    EXPECT_NEAR(chi.cramers_v, 0.485912657, 1e-9);
    EXPECT_NEAR(chi.contingency, 0.566352114, 1e-9);
}

TEST(CrosstabStatisticsTest, OrdinalMeasuresFromPairCounts) {
    // By hand: P = 22, Q = 2, S = 20, N = 10, Dx = Dy = 100 - 34 = 66, m = 3.
    ContingencyTable table = MakeTable(kBand);
    const OrdinalMeasures ordinal = OrdinalAssociation(table);
    EXPECT_NEAR(ordinal.tau_a, 40.0 / 90, 1e-12);
    // x <- rep(c(1,1,2,2,2,3,3), c(2,1,1,2,1,1,2)); y <- rep(c(1,2,1,2,3,2,3), c(2,1,1,2,1,1,2))
    // cor(x, y, method = "kendall") = 0.6060606
    EXPECT_NEAR(ordinal.tau_b, 0.6060606061, 1e-9);
    EXPECT_NEAR(ordinal.tau_c, 2 * 3 * 20.0 / (100 * 2), 1e-12);
    EXPECT_NEAR(ordinal.gamma, 20.0 / 24, 1e-12);
    EXPECT_NEAR(ordinal.somers_symmetric, 80.0 / 132, 1e-12);
    EXPECT_NEAR(ordinal.somers_x_dependent, 40.0 / 66, 1e-12);
    EXPECT_NEAR(ordinal.somers_y_dependent, 40.0 / 66, 1e-12);
    EXPECT_GT(ordinal.significance, 0);
    EXPECT_LT(ordinal.significance, 1);
}

TEST(CrosstabStatisticsTest, SortingByCountLeavesValueOrderMeasuresAlone) {
    // Sorted by frequency the printed order changes, the measures (taken in value order)
    // do not: an asymmetric table with distinct totals.
    ContingencyTable table = MakeTable({{5, 1}, {0, 2}, {1, 1}});
    table.SortByValue(false);
    const OrdinalMeasures by_value = OrdinalAssociation(table);
    table.SortByCount(true);
    EXPECT_EQ(table.XValue(0), 1);
    // Totals 6, 2, 2 ascending with the tie in order (2, 3, 1), then reversed.
    EXPECT_EQ(table.XValue(1), 3);
    table.SortByValue(false);
    EXPECT_DOUBLE_EQ(OrdinalAssociation(table).tau_b, by_value.tau_b);
}

TEST(CrosstabStatisticsTest, FisherOnTwoByTwoTables) {
    struct Case {
        std::vector<std::vector<int>> cells;
        double one_tailed;
        double two_tailed;
    };
    const Case cases[] = {
        // fisher.test(matrix(c(3,1,1,3), 2, byrow = TRUE), alternative = "greater"); two-sided
        {{{3, 1}, {1, 3}}, 0.2428571429, 0.4857142857},
        // a zero cell: fisher.test(matrix(c(3,0,1,4), 2, byrow = TRUE), ...)
        {{{3, 0}, {1, 4}}, 0.07142857143, 0.1428571429},
    };
    for (const Case& c : cases) {
        const FisherResult result = FisherTest(MakeTable(c.cells));
        EXPECT_NEAR(result.one_tailed, c.one_tailed, 1e-6);
        EXPECT_NEAR(result.two_tailed, c.two_tailed, 1e-6);
    }
}

TEST(CrosstabStatisticsTest, CellStatisticsAndZeroDenominators) {
    // Cell (1, 1) of m <- matrix(c(3,1,1,3), 2): E = 2, residual 1, standardized
    // 1/sqrt(2); adjusted (n - E)/sqrt(E (1 - 4/8)(1 - 4/8)) = 1/sqrt(0.5).
    const CellValues cell = CellStatisticsOf(MakeTable({{3, 1}, {1, 3}}), 0, 0);
    EXPECT_DOUBLE_EQ(cell.row_percent, 75);
    EXPECT_DOUBLE_EQ(cell.column_percent, 75);
    EXPECT_DOUBLE_EQ(cell.total_percent, 37.5);
    EXPECT_DOUBLE_EQ(cell.expected, 2);
    EXPECT_DOUBLE_EQ(cell.residual, 1);
    EXPECT_NEAR(cell.standardized_residual, 0.7071067812, 1e-9);
    EXPECT_NEAR(cell.adjusted_residual, 1.414213562, 1e-9);
    // One column: 1 - X/N = 0, so the adjusted residual's denominator is 0.
    const CellValues single = CellStatisticsOf(MakeTable({{2, 3}}), 0, 1);
    EXPECT_DOUBLE_EQ(single.adjusted_residual, 0);
    EXPECT_DOUBLE_EQ(single.column_percent, 60);
}

TEST(CrosstabStatisticsTest, AgreementByHand) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> cells;
        AgreementMeasures expected;
    };
    const Case cases[] = {
        // po = .6, Pe = Ppi = .34; D = 4, U = 32, Lx = Ly = 10, F = 20, G = 46.667.
        {"band", kBand, {6, 60, 0.26 / 0.66, 0.26 / 0.66, 0.4, 1 - 4.0 / 12, 1 - 4.0 / 12, 0.7}},
        // Perfect agreement, equal margins: 1 for the nominal measures, D = 0 so the
        // ordinal ones are blank.
        {"perfect", {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {6, 100, 1, 1, 1, SYSMIS, SYSMIS, SYSMIS}},
        // One category: Pe = 1 leaves every nominal measure blank.
        {"one category", {{4}}, {4, 100, SYSMIS, SYSMIS, SYSMIS, SYSMIS, SYSMIS, SYSMIS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContingencyTable table = MakeTable(c.cells, true);
        table.SortByValue(false);
        const AgreementMeasures result = Agreement(table);
        EXPECT_EQ(result.agreements, c.expected.agreements);
        EXPECT_NEAR(result.percent_agreement, c.expected.percent_agreement, 1e-9);
        EXPECT_NEAR(result.kappa, c.expected.kappa, 1e-9);
        EXPECT_NEAR(result.scott_pi, c.expected.scott_pi, 1e-9);
        EXPECT_NEAR(result.nominal_free, c.expected.nominal_free, 1e-9);
        EXPECT_NEAR(result.krippendorff_r_bar, c.expected.krippendorff_r_bar, 1e-9);
        EXPECT_NEAR(result.krippendorff_r, c.expected.krippendorff_r, 1e-9);
        EXPECT_NEAR(result.ordinal_free, c.expected.ordinal_free, 1e-9);
    }
}

TEST(ContingencyTableTest, RefusesThe256thCategoryOnEitherSide) {
    for (bool raters : {false, true}) {
        ContingencyTable table(raters);
        for (int v = 0; v < ContingencyTable::kMostCategories; ++v) {
            ASSERT_TRUE(table.Add(v, v));
        }
        EXPECT_FALSE(table.Add(1000, 0));
        EXPECT_FALSE(table.Add(0, 1000));
        EXPECT_TRUE(table.Add(3, 0));
        EXPECT_EQ(table.XCount(), ContingencyTable::kMostCategories);
        EXPECT_EQ(table.Total(), ContingencyTable::kMostCategories + 1);
    }
}

TEST(ContingencyTableTest, RatersShareOneSetOfCategories) {
    ContingencyTable table(true);
    table.Add(2, 5);
    table.Add(7, 2);
    ASSERT_EQ(table.XCount(), 3);
    ASSERT_EQ(table.YCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.XValue(i), table.YValue(i));
    EXPECT_EQ(table.XValue(2), 7);
    EXPECT_EQ(table.Count(0, 1), 1);  // (2, 5)
    EXPECT_EQ(table.Count(2, 0), 1);  // (7, 2)
}

}  // namespace
}  // namespace vorlant
