#pragma once

#include <span>

#include "stats/crosstab/contingency_table.h"
#include "stats/distributions/correlation.h"

namespace vorlant {

// The statistics of a contingency table. Every value that cannot be computed (a zero
// denominator, a fault in a probability routine) is SYSMIS, printed as blanks.

// The value of each cell statistic; 0 where its denominator is 0.
struct CellValues {
    double row_percent;
    double column_percent;
    double total_percent;
    double expected;
    double residual;
    double standardized_residual;
    double adjusted_residual;
    // Multiple responses on cases: of the cases giving y, giving x, and of all respondents.
    double subject_row_percent;
    double subject_column_percent;
    double subject_total_percent;
};
CellValues CellStatisticsOf(const ContingencyTable& table, int i, int j);

// Pearson's and the likelihood-ratio chi-square with the nominal measures derived from
// them; the table needs two categories on each side.
struct ChiSquareFamily {
    int df = 0;
    double pearson = 0;
    double pearson_p = 0;
    double likelihood_ratio = 0;
    double likelihood_ratio_p = 0;
    double smallest_expected = 0;
    int small_cells = 0;  // cells with an expected frequency below 5
    double phi = 0;
    double cramers_v = 0;
    double contingency = 0;
};
ChiSquareFamily ChiSquareTests(const ContingencyTable& table);

// Fisher's exact test of a 2 x 2 table in its current order; both SYSMIS when the walk
// faults.
struct FisherResult {
    double one_tailed;
    double two_tailed;
};
FisherResult FisherTest(const ContingencyTable& table);

// The Kendall family, gamma and Somers' d from the table in value order, with the pair
// counts their significance reads.
struct OrdinalMeasures {
    KendallAccumulators pairs;
    double tau_a = 0;
    double tau_b = 0;
    double tau_c = 0;
    double gamma = 0;
    double somers_symmetric = 0;
    double somers_x_dependent = 0;
    double somers_y_dependent = 0;
    double significance = 0;  // two-tailed, of Kendall's S
};
OrdinalMeasures OrdinalAssociation(const ContingencyTable& table);

// Pearson's r of the pairs and its two-tailed significance; Spearman's rho is the same of
// their mid-ranks.
struct Correlation {
    double r;
    double significance;
};
Correlation PearsonCorrelation(std::span<const double> x, std::span<const double> y);
Correlation SpearmanCorrelation(std::span<const double> x, std::span<const double> y);

// Agreement of two raters on the square table in ascending value order.
struct AgreementMeasures {
    std::int64_t agreements = 0;  // the diagonal's sum
    double percent_agreement = 0;
    double kappa = 0;
    double scott_pi = 0;
    double nominal_free = 0;
    double krippendorff_r_bar = 0;
    double krippendorff_r = 0;
    double ordinal_free = 0;
};
AgreementMeasures Agreement(const ContingencyTable& table);

}  // namespace vorlant
