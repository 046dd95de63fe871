#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// MULTREG (`Multipleregression1Click`): one analysis per Y variable with every X
// variable as a predictor, the cases valid on all the run's variables.
void ComputeMultipleRegression(ProcedureRun& run);

}  // namespace vorlant
