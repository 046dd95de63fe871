#pragma once

#include <string>
#include <vector>

namespace vorlant {

class DataFile;

// The dictionary of the open data file as a listing a user can read: the file name and
// the number of cases, the head "NAME TYPE LEN DEC MISSING DESCRIPTION" and one line per
// variable, then the value labels of each labelled variable and the sets of variables.
std::vector<std::string> CodebookLines(const DataFile& file);

}  // namespace vorlant
