#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "platform/table/field_definition.h"
#include "platform/table/table.h"
#include "platform/table/table_status.h"

namespace vorlant {

// Operations that write a whole table. Each builds the new file beside the old one and
// renames it into place, so a failure, a cancel or a kill leaves the old table whole.

// Creates an empty table (with an empty memo file when a field needs one), replacing
// a table of that name unless another program has it open.
TableStatus CreateTable(const std::filesystem::path& path, std::span<const FieldDefinition> fields);
// Same, from a definition string ("NAME,CHAR,20;AGE,INTEGER,4").
TableStatus CreateTable(const std::filesystem::path& path, std::string_view definitions);

// What a restructuring did besides the asked changes.
struct RestructureReport {
    // Values that could not be converted to their field's new type and became empty.
    std::uint64_t values_emptied = 0;
};

// Restructures a closed table: drops, changes (rename, new type, new place) and adds
// fields. Kept fields keep their data, converted to a changed type; memo contents and
// deletion flags are kept. New double fields start SYSMIS, integer fields the integer
// mark, other fields empty, unless the plan's filler writes them: a value it cannot write
// leaves the table as it was.
TableResult<RestructureReport> RestructureTable(const std::filesystem::path& path,
                                                const RestructurePlan& plan,
                                                const ProgressCallback& progress = {});

// Copies the visible records of `source`, in its current order, into a new table of
// the same fields at `path` (memo contents copied). The cursor of `source` stays.
TableStatus CopyTable(const Table& source, const std::filesystem::path& path,
                      const ProgressCallback& progress = {});

}  // namespace vorlant
