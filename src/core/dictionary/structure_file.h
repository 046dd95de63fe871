#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "platform/table/table_status.h"

namespace vorlant {

// The structure file (.STR): the access rights and the password on the first line, then
// one TAB-separated line of 18 fields per variable, matched to the table's fields by
// name so that the order of the lines is free.

// Lines of the structure file for `dictionary`. Free texts lose nothing but their
// layout: a TAB becomes a blank and a line break "†", so one variable stays one line.
std::vector<std::string> StructureLines(const Dictionary& dictionary);

// Applies the lines of a structure file to a dictionary whose entries were made from the
// table's fields: rights and password from the first line, each variable line to the
// field of its name (lines of other names are skipped; of two lines for one name the
// later wins). Label links written as positions are followed by name, so they still
// reach the same variable when the fields were reordered, and a link that reaches no
// other variable becomes -1.
void ApplyStructureLines(const std::vector<std::string>& lines, Dictionary& dictionary);

// Reads the structure file into `dictionary`; false when it could not be read, `error`
// as for ReadCompanionLines (empty when there is none).
bool ReadStructure(const std::filesystem::path& path, Dictionary& dictionary,
                   std::string* error = nullptr);

// Writes the structure file of `dictionary` to `path` (`SaveStructure2`).
TableStatus SaveStructure2(const std::filesystem::path& path, const Dictionary& dictionary);

}  // namespace vorlant
