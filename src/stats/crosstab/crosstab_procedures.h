#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// CROSSTAB (`Contigency1Click`) and INTERRATERS (`Interraters1Click`) as the run frame
// carries them out, one analysis per X-Y pair read into the case matrix (strings as
// codes): the table, then the chi-square tests and association measures, or the
// agreement measures, then the valid-cases line.
void ComputeCrosstab(ProcedureRun& run);
void ComputeInterraters(ProcedureRun& run);

}  // namespace vorlant
