#pragma once

#include "analysis/frame/procedure.h"
#include "core/options/option_form.h"

namespace vorlant {

// The extraction dialog (`TExtractionDlg`, "Extraction options", saved under
// "EXTRACTION"): the pages to read, the text to look for, where the value lies from it
// and its description; the statistics page of the bootstrap dialog, with the summary,
// the intervals, the histogram and its normal curve checked.
OptionForm MakeExtractionForm();

// EXTRACT (`Extract1Click`): one number from each of a series of notebook pages (the
// pages of a full-analysis bootstrap, or any others) and the distribution of those
// numbers, on a page of its own.
void ComputeExtract(ProcedureRun& run);

}  // namespace vorlant
