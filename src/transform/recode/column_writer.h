#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/table/field_definition.h"

namespace vorlant {

class DataFile;
class Table;

// New numbers for one variable: one per case of the pass, nullopt leaving the cell as it
// is, SYSMIS writing the empty mark of the field's kind.
struct ColumnValues {
    int variable = -1;
    std::vector<std::optional<double>> values;
};

// Writes the columns into the cases `records` (the pass's record numbers, in the order of
// the values). Every value is encoded first, so a value a field cannot take (shown)
// changes nothing. In exclusive use the table is rewritten beside itself and renamed into
// place, so a failure or a kill leaves the old file whole; in shared use the records are
// edited one by one. False after a fault, which has been shown.
bool WriteColumns(DataFile& file, const std::vector<std::uint32_t>& records,
                  const std::vector<ColumnValues>& columns);

// The values of a variable not yet in the table (`column.variable` unused) as the filler
// of the restructuring that adds it (AddVariables), so that the new variable never
// exists half filled.
FieldValuesFiller NewColumnFiller(const Table& table, const std::vector<std::uint32_t>& records,
                                  ColumnValues column);

}  // namespace vorlant
