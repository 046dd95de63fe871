#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// MULTREG (`Multipleregression1Click`): one analysis per Y variable with every X
// variable as a predictor, the cases valid on all the run's variables.
void ComputeMultipleRegression(ProcedureRun& run);

// REGRESSION (`Regression1Click`): one analysis per X-Y pair read into the case matrix,
// the curve of the options fitted by least squares on transformed columns.
void ComputeSimpleRegression(ProcedureRun& run);

// Before each simple regression reads: the record numbers come along for the caseplot.
void KeepRecordNumbers(ProcedureRun& run);

}  // namespace vorlant
