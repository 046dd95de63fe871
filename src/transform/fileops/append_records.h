#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vorlant {

class DataFile;

struct AppendReport {
    std::uint64_t appended = 0;  // records appended
    std::uint64_t skipped = 0;   // values that their field could not take (left empty)
};

// APPENDFROM: appends every record of the data file `source` (in file order) to the open
// data file. A field whose name is a variable of the open file is copied as a value
// (numbers as numbers, otherwise through its text, memo contents as they are); an empty
// value is not copied and a value the field cannot take is skipped. In exclusive use all
// records join the table in one step, so a failure, a cancel or a kill appends none; in
// shared use each record is appended whole. Afterwards filter and sort are applied
// again. nullopt after a message: "Unable to locate file ", the open file itself
// ("Identical file name"), a table that cannot be read, a refused right.
std::optional<AppendReport> AppendRecords(DataFile& file, const std::filesystem::path& source);

}  // namespace vorlant
