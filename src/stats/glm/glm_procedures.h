#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// GLMANOVA (`GLMAnova1Click`): one analysis per Y variable, the X variables its factors
// and covariates.
void ComputeGlmAnova(ProcedureRun& run);

}  // namespace vorlant
