#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

struct Dictionary;

// The commands recorded for data and output actions that have no home of their own
// below the script (the data file records OPEN, RENAME and DELETE itself; compute its
// COMPUTE lines). Each reads back through the interpreter to the same state.

// FILTER "expression"; with every double quote of the expression made a single quote;
// removing the filter records "FILTER ;".
std::string FilterCommandText(std::string_view expression);

// SORT expression; with double quotes made single quotes, and " (D)" for a descending
// sort so the replay sorts the same way.
std::string SortCommandText(std::string_view expression, bool descending);

// What PRINT prints.
enum class PrintedDocument { kNotebook, kData, kChart, kScript };

// "PRINT NOTEBOOK;" or "PRINT NOTEBOOK FROM=a TO=b;" (CHART likewise; a range of 0 to 0
// prints everything); "PRINT DATA;"; "PRINT SCRIPT;".
std::string PrintCommandText(PrintedDocument document, int from = 0, int to = 0);

// The Record button of the variable definitions: for each variable, in the order given,
// VARDEF NAME / with LABEL "description" (when there is one), WIDTH=, DECIMAL= (Float,
// Currency and BCD), MISSING=, MISSING2=, MISSING3= and KEY="key" (when not empty) and
// ";"; then for each group of listed variables that share labels (a variable with labels
// of its own and those linked to it) VLABELS with their names and " /" and one line per
// label entry, two blanks in front, the last ending with ";". Texts are quoted with
// whichever quote they do not hold, so they read back whole.
std::vector<std::string> VariableDefinitionLines(const Dictionary& dictionary,
                                                 const std::vector<int>& variables);

}  // namespace vorlant
