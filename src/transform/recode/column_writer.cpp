/*
 * Writes per-case numbers into existing fields, or hands them to the restructuring that adds a new
 * field. Both paths map a record number back to its place in the pass through CasePositions. So
 * `records` and each column's `values` must line up index by index. WriteColumns rewrites the
 * whole table in exclusive mode and edits record by record otherwise; either way, a fault is shown
 * once at its end.
 */
#include "transform/recode/column_writer.h"

#include <string>

#include "core/datafile/data_file.h"
#include "core/ui/user_interface.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "transform/compute/case_positions.h"

namespace vorlant {
namespace {

// Encodes case `position`'s values into `bytes` (a copy of its record).
TableStatus EncodeCase(const Table& table, const std::vector<ColumnValues>& columns,
                       std::size_t position, char* bytes) {
    for (const ColumnValues& column : columns) {
        const std::optional<double>& value = column.values[position];
        // A nullopt value leaves the bytes copied from the record untouched, so that cell keeps
        // its old value.
        if (!value) continue;
        if (TableStatus status = EncodeDouble(table.Field(column.variable), bytes, *value);
            !status) {
            return status;
        }
    }
    return {};
}

// Shared use: every case is tried on a copy of its record before the first is edited.
TableStatus WriteRecordByRecord(Table& table, const std::vector<std::uint32_t>& records,
                                const std::vector<ColumnValues>& columns) {
    std::string scratch;
    for (std::size_t position = 0; position < records.size(); ++position) {
        const char* bytes = table.RecordBytes(records[position]);
        // A record without bytes is left out of this check; the editing loop below still goes to
        // it.
        if (bytes == nullptr) continue;
        scratch.assign(bytes, table.RecordLength());
        // Encoding goes into scratch and never into the table, so a value a field cannot take
        // stops the write before any record is edited.
        if (TableStatus status = EncodeCase(table, columns, position, scratch.data()); !status) {
            return status;
        }
    }
    for (std::size_t position = 0; position < records.size(); ++position) {
        TableStatus status = table.GoTo(records[position]);
        if (status) status = table.Edit();
        for (const ColumnValues& column : columns) {
            const std::optional<double>& value = column.values[position];
            if (status && value) status = table.SetDouble(column.variable, *value);
        }
        if (status) status = table.Post();
        // Cancel drops only the pending edit of the failing record; records posted earlier in this
        // loop are not undone here.
        if (!status) {
            table.Cancel();
            return status;
        }
    }
    return {};
}

}  // namespace

bool WriteColumns(DataFile& file, const std::vector<std::uint32_t>& records,
                  const std::vector<ColumnValues>& columns) {
    Table& table = file.table();
    TableStatus status;
    if (table.Mode() == OpenMode::kExclusive) {
        const CasePositions cases(records, table.PhysicalRecordCount());
        status = table.RewriteRecords([&](std::uint32_t record, char* bytes) {
            const std::optional<std::size_t> position = cases.Of(record);
            // Records outside the pass have no position and are passed through as they are.
            return position ? EncodeCase(table, columns, *position, bytes) : TableStatus();
        });
    } else {
        status = WriteRecordByRecord(table, records, columns);
    }
    if (!status) file.services().ui.ShowError(status.ErrorText());
    return status.Ok();
}

FieldValuesFiller NewColumnFiller(const Table& table, const std::vector<std::uint32_t>& records,
                                  ColumnValues column) {
    return [cases = CasePositions(records, table.PhysicalRecordCount()),
            values = std::move(column.values)](std::uint32_t number, FilledRecord& record) {
        const std::optional<std::size_t> position = cases.Of(number);
        // A record outside the pass, or a nullopt value, leaves the new cell as the filler
        // received it.
        if (!position || !values[*position]) return TableStatus();
        return record.SetDouble(0, *values[*position]);
    };
}

}  // namespace vorlant
