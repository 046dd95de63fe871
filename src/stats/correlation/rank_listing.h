#pragma once

#include <string>
#include <vector>

#include "analysis/context/listing.h"
#include "stats/correlation/correlation_options.h"
#include "stats/correlation/rank_measures.h"

namespace vorlant {

// The cells of a nonparametric matrix, row-major, with whether each pairs a variable
// with itself.
struct RankMatrix {
    std::vector<std::string> row_names;
    std::vector<std::string> column_names;
    std::vector<RankCell> cells;
    std::vector<char> same_variable;
    RankMeasure measure = RankMeasure::kTauA;
};

// The NPAR listing: the columns in panels of width / 11 - 1, each cell with its mark,
// and in "P value & N" mode its case count, probability and (Pearson's r) interval;
// then the legend of the measures that print probabilities.
void AddRankListing(Listing& listing, const RankMatrix& matrix, const MatrixOptions& options,
                    int width);

}  // namespace vorlant
