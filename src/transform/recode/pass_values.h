#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

class DataFile;
class Table;

// What the runs of this folder read before they write.

// The stored values of `variable` in the cases `records`; an empty cell of any kind
// (the integer mark too) reads as SYSMIS.
std::vector<double> StoredValues(const Table& table, int variable,
                                 const std::vector<std::uint32_t>& records);

// The position of the variable named `name` (any case, blanks around), or -1 after
// "Invalid variable name: " and the name.
int FindNamedVariable(DataFile& file, std::string_view name);

// True for the variables RECODE and RANK take: numeric fields. Otherwise the script
// error "Cannot recode string variable" is shown.
bool RequireNumeric(DataFile& file, int variable);

}  // namespace vorlant
