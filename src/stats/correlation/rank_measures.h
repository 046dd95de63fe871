#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "stats/distributions/correlation.h"

namespace vorlant {

// The measures of the nonparametric matrix, in the order of its dialog's items.
enum class RankMeasure {
    kTauA,
    kTauB,
    kTauC,
    kSomersSymmetric,
    kSomersXY,  // 2S / Dy
    kSomersYX,  // 2S / Dx
    kGamma,
    kSpearman,
    kPearson,
};

// The measure's name as the header shows it ("Kendall's tau-a").
std::string RankMeasureName(RankMeasure measure);
// Whether the listing prints its probability line and legend (tau-a, tau-b, tau-c, rho, r).
bool PrintsProbability(RankMeasure measure);

// Concordant and discordant pairs and ties of two paired columns, with the number of
// distinct values of each. A two-way table of the distinct values is counted when it is
// small against the cases; otherwise every pair of cases is compared.
struct PairCounts {
    KendallAccumulators counts;
    std::int64_t distinct_x = 0;
    std::int64_t distinct_y = 0;
};
PairCounts CountConcordance(std::span<const double> x, std::span<const double> y);

// One cell: the value (SYSMIS when undefined), its one-tailed probability (SYSMIS when
// it has none) and, for Pearson's r, the 80% interval (SYSMIS when N <= 3).
struct RankCell {
    std::int64_t n = 0;
    double value = 0;
    double p = 0;
    double lower = 0;
    double upper = 0;
};
RankCell MeasureRankCell(std::span<const double> x, std::span<const double> y, RankMeasure measure);

}  // namespace vorlant
