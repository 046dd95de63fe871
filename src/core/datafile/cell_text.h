#pragma once

#include <string>

namespace vorlant {

class DataFile;

// The text the data sheet shows for a value cell (not memo or picture fields) of
// `variable` in the record `bytes`: numbers that keep decimals with the variable's
// decimals and the program's decimal separator, empty cells empty, everything else as
// the field's text.
std::string CellValueText(const DataFile& file, int variable, const char* bytes);

}  // namespace vorlant
