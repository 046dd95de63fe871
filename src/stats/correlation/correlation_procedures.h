#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The correlation family as the run frame carries it out; each reads its own cases.

// CORRELATION (`Correlation1Click`): Pearson's r of every pair in one pass over the
// cases, printed in blocks of 40 by 40 variables. More than 200 variables, or an X vs Y
// matrix without both lists, stop the command before any page is started.
void ComputeCorrelation(ProcedureRun& run);

// NPAR (`Nparmatrix1Click`): the chosen rank measure for every pair. The variables are
// read once; each cell then takes its pairs (pairwise, or the listwise cases).
void ComputeNparMatrix(ProcedureRun& run);

// PARTCORR (`PartCorrelation`): the zero-order matrix of the combined list from one
// listwise pass, with the variables named by CONTROL partialled out in their order.
void ComputePartialCorrelation(ProcedureRun& run);

// RELIABILITY (`Reliability1Click`): the chosen variables as the items of a scale, X
// items against Y items for the split half, read listwise in one pass. Fewer than two
// or more than 90 items get a listing message instead of the statistics.
void ComputeReliability(ProcedureRun& run);

// The repeated measure ANOVA of two raters (`RepeatedMeasure1Click`): the first X and
// the first Y variable as the ratings of the same ratees.
void ComputeRepeatedMeasure(ProcedureRun& run);

}  // namespace vorlant
