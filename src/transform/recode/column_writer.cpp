#include "transform/recode/column_writer.h"

#include <limits>
#include <string>

#include "core/datafile/data_file.h"
#include "core/ui/user_interface.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"

namespace vorlant {
namespace {

constexpr std::size_t kNoCase = std::numeric_limits<std::size_t>::max();

// Encodes case `position`'s values into `bytes` (a copy of its record).
TableStatus EncodeCase(const Table& table, const std::vector<ColumnValues>& columns,
                       std::size_t position, char* bytes) {
    for (const ColumnValues& column : columns) {
        const std::optional<double>& value = column.values[position];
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
        if (bytes == nullptr) continue;
        scratch.assign(bytes, table.RecordLength());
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
        std::vector<std::size_t> position_of(table.PhysicalRecordCount() + 1, kNoCase);
        for (std::size_t position = 0; position < records.size(); ++position) {
            if (records[position] < position_of.size()) position_of[records[position]] = position;
        }
        status = table.RewriteRecords([&](std::uint32_t record, char* bytes) {
            std::size_t position = position_of[record];
            return position == kNoCase ? TableStatus()
                                       : EncodeCase(table, columns, position, bytes);
        });
    } else {
        status = WriteRecordByRecord(table, records, columns);
    }
    if (!status) file.services().ui.ShowError(status.ErrorText());
    return status.Ok();
}

FieldValuesFiller NewColumnFiller(const Table& table, const std::vector<std::uint32_t>& records,
                                  ColumnValues column) {
    std::vector<std::size_t> position_of(table.PhysicalRecordCount() + 1, kNoCase);
    for (std::size_t position = 0; position < records.size(); ++position) {
        if (records[position] < position_of.size()) position_of[records[position]] = position;
    }
    return [position_of = std::move(position_of), values = std::move(column.values)](
               std::uint32_t number, FilledRecord& record) {
        if (number >= position_of.size() || position_of[number] == kNoCase) return TableStatus();
        const std::optional<double>& value = values[position_of[number]];
        return value ? record.SetDouble(0, *value) : TableStatus();
    };
}

}  // namespace vorlant
