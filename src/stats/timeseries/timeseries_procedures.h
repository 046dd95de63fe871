#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The compute functions as the run frame calls them. The time series runs once per
// variable, read into column 1 in file order; the single-case design once per X-Y pair,
// the condition X in column 1 and the value Y in column 2; the sensitivity analysis once
// per X-Y pair, the test score X in column 1 and the state Y in column 2.
void ComputeTimeSeries(ProcedureRun& run);
void ComputeSingleCase(ProcedureRun& run);
void ComputeSensitivity(ProcedureRun& run);

}  // namespace vorlant
