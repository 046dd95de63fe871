#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The compute functions as the run frame calls them. The time series runs once per
// variable, read into column 1 in file order; the sensitivity analysis once per X-Y
// pair: the test score X in column 1, the state Y in column 2.
void ComputeTimeSeries(ProcedureRun& run);
void ComputeSensitivity(ProcedureRun& run);

}  // namespace vorlant
