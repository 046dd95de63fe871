#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The compute functions of the nonparametric tests, one analysis each, as the run frame
// calls them: two independent samples or k groups (Y by the grouping X, the pair read
// into columns 1 and 2), paired values, one variable at a time, and Friedman's test of
// the whole list. Each ends its listing with the valid-cases line.

// Two samples or k groups.
void ComputeMannWhitney(ProcedureRun& run);
void ComputeKruskalWallis(ProcedureRun& run);
void ComputeMedianTest(ProcedureRun& run);
void ComputeKs2(ProcedureRun& run);
void ComputeMoses(ProcedureRun& run);

// Paired values and related variables.
void ComputeWilcoxon(ProcedureRun& run);
void ComputeSignTest(ProcedureRun& run);
void ComputeMcNemar(ProcedureRun& run);
void ComputeFriedman(ProcedureRun& run);

// One variable.
void ComputeBinomial(ProcedureRun& run);
void ComputeChiSquareTest(ProcedureRun& run);
void ComputeRuns(ProcedureRun& run);
void ComputeKs1(ProcedureRun& run);

}  // namespace vorlant
