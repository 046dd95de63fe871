#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The resampling procedures as the run frame carries them out, one analysis per variable
// (BOOTSTRAP1, `Bootstrap1Click`) or per Y-X pair (BOOTSTRAP2, `Bootstrap2Click`;
// RANDOM, `Random1Click`): the observed estimate, B samples drawn from the valid cases
// with the program's generator, then the chosen statistics of the estimates, the power
// or type I error table and the histogram. The progress window's Cancel (Ctrl+C in
// batch) stops the run after the sample under way.
void ComputeBootstrapOne(ProcedureRun& run);
void ComputeBootstrapTwo(ProcedureRun& run);
void ComputeRandom(ProcedureRun& run);

}  // namespace vorlant
