#pragma once

#include <cstdint>
#include <vector>

#include "stats/regression/regression_listing.h"
#include "stats/regression/regression_options.h"

namespace vorlant {

class DataFile;
struct Listing;
struct ProcedureRun;

// The predicted value and residual of one analysed case, by its record number.
struct FittedValue {
    std::int64_t record = 0;
    double predicted = 0;
    double residual = 0;
};

// Adds two number variables PRED<n> and RESID<n> (zero-filled to nine characters) holding
// the fitted values of the analysed cases, blank elsewhere, and notes their names in the
// listing. n counts the saves of the session; a name taken by a variable of the file is
// passed over, so no variable is ever overwritten. Nothing changes when adding fails.
void SaveFittedValues(DataFile& file, const std::vector<FittedValue>& values, Listing& listing);

// The residual analysis after the last step, only for an unweighted run: the caseplot,
// the residual charts and the saved values as the options ask ("Perfect correlation -- No residual"
// instead of both when the residual standard deviation is 0).
void AnalyseResiduals(ProcedureRun& run, const std::vector<ResidualCase>& cases, double residual_sd,
                      const ResidualOptions& options);

}  // namespace vorlant
