#pragma once

#include "analysis/frame/procedure.h"
#include "core/options/option_form.h"

namespace vorlant {

// FREQUENCY (`Frequency1click`), MRESPONSE FREQUENCY (`MultFreq1Click`) and DESC
// (`Descriptives2Click`) as the run frame carries them out: their compute functions, the
// hooks of their rows and the rows themselves, which the procedure table lists.

// FREQUENCY, one analysis per variable of the combined list: the variable's valid values
// read into a data column (strings as codes), then the frequency analysis of it.
void ComputeFrequency(ProcedureRun& run);

// MRESPONSE FREQUENCY: the X list and then the Y list, each as one set of responses or
// variable by variable as the multiple-response options say; each set gets its own
// header (further variables of the set named under the first), reading and analysis.
void ComputeResponseFrequencies(ProcedureRun& run);

// DESC: one pass over the cases accumulating every numeric variable of both lists into
// its own record, then the descriptives listing cut to the listing width.
void ComputeDescriptives(ProcedureRun& run);

// The frequency dialog with the multiple-response choices (MULTX, MULTY) on a page of
// their own, saved under the frequency dialog's section.
OptionForm MakeResponseFrequencyOptionsForm();

// The `prepare` hook of the frequency rows: string variables are read as codes.
void CollectStrings(ProcedureRun& run);

}  // namespace vorlant
