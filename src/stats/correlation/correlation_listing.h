#pragma once

#include <string>
#include <vector>

#include "analysis/context/listing.h"
#include "stats/correlation/correlation_options.h"
#include "stats/correlation/pearson_matrix.h"

namespace vorlant {

// The CORRELATION listing: for each block of at most 40 row by 40 column variables, the
// cross-products and covariances when asked, then the coefficients in panels of
// width / 11 - 1 columns with their case counts, probabilities or marks and intervals.
// `row_names` and `column_names` follow the matrix's rows and columns.
void AddPearsonListing(Listing& listing, const PearsonMatrix& matrix,
                       const std::vector<std::string>& row_names,
                       const std::vector<std::string>& column_names, const MatrixOptions& options,
                       int width);

// The three characters after a coefficient in "Sig. level" mode: "***" below .001,
// "** " below .01, "*  " below .05, else blanks.
std::string SignificanceMark(double p);

// The tails text, "1-tail" or "2-tails".
std::string TailsText(int tails);

// Columns per panel for a listing `width` characters wide (at least one).
int PanelColumns(int width);

}  // namespace vorlant
