#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// BREAKDOWN (`Breakdown2Click`), ONEWAY (`Oneway1Click`) and T-TEST (`Ttest1Click`) as
// the run frame carries them out, one analysis per X-Y pair read into the case matrix,
// each closed by the valid-cases line.
void ComputeBreakdown(ProcedureRun& run);
void ComputeOneway(ProcedureRun& run);
void ComputeTtest(ProcedureRun& run);

}  // namespace vorlant
