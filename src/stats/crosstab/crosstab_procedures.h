#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// CROSSTAB (`Contigency1Click`) and INTERRATERS (`Interraters1Click`) as the run frame
// carries them out, one analysis per X-Y pair read into the case matrix (strings as
// codes): the table, then the chi-square tests and association measures, or the
// agreement measures, then the valid-cases line.
void ComputeCrosstab(ProcedureRun& run);
void ComputeInterraters(ProcedureRun& run);

// MRESPONSE CROSSTAB and MRESPONSE INTERRATERS: every X set by every Y set (each list one
// set or each variable alone, as the multiple-response options say), every pair of an X
// and a Y variable of a case counted; percentages on cases take a second pass. The
// crosstab prints no tests (its pairs are not independent); the raters' agreement
// measures are printed as for two raters.
void ComputeResponseCrosstab(ProcedureRun& run);
void ComputeResponseInterraters(ProcedureRun& run);

}  // namespace vorlant
