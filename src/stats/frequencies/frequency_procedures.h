#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "analysis/context/listing.h"
#include "analysis/frame/procedure.h"
#include "core/dictionary/dictionary.h"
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

// The sets of responses of one list: the whole list as one set, or each variable alone.
std::vector<std::span<const int>> ResponseSets(std::span<const int> list, bool as_set);

// Names the further variables of a set (each with its description) under the first
// line of a header that begins with `title`.
void InsertSetMembers(Listing& listing, const Dictionary& dictionary, std::string_view title,
                      std::span<const int> set);

// The `prepare` hook of the frequency rows: string variables are read as codes.
void CollectStrings(ProcedureRun& run);

}  // namespace vorlant
