#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "platform/table/table_status.h"

namespace vorlant {

// The value label file (.VLB): for each variable with labels of its own, in field
// order, a line with its name, TAB and the number of labels, then one line per label in
// the quoted stored form; the file ends with one empty line.
std::vector<std::string> ValueLabelLines(const Dictionary& dictionary);

// Skips every line up to a header (a line with a TAB that does not begin with "*" or
// "+"); the labels of a header whose name is not a variable are skipped as announced.
void ApplyValueLabelLines(const std::vector<std::string>& lines, Dictionary& dictionary);

// The readers return false when the file could not be read; `error` as for
// ReadCompanionLines.
bool ReadValueLabels(const std::filesystem::path& path, Dictionary& dictionary,
                     std::string* error = nullptr);
TableStatus SaveValueLabels(const std::filesystem::path& path, const Dictionary& dictionary);

// The set file (.SET): for each set its name on a line, then one line per member, a TAB
// followed by the variable name.
std::vector<std::string> VariableSetLines(const VariableSets& sets);

// Member names are read from characters 2 to 12 of their line; only names of variables
// of the dictionary are kept.
void ApplyVariableSetLines(const std::vector<std::string>& lines, Dictionary& dictionary);

bool ReadVariableSets(const std::filesystem::path& path, Dictionary& dictionary,
                      std::string* error = nullptr);

// Writes the set file when at least one set exists and removes it when none does, so
// deleted sets do not come back on the next opening.
TableStatus SaveVariableSets(const std::filesystem::path& path, const VariableSets& sets);

}  // namespace vorlant
