/*
 * Answers the evaluator's reads from a fixed list of record numbers over a table. One index into
 * that list marks the current case. Neighbours are found by offset within the list, and column
 * scans walk the whole list. Every value is decoded straight from the stored bytes of its record.
 */
#include "transform/compute/table_cases.h"

#include "core/dictionary/dictionary.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"

namespace vorlant {

TableCases::TableCases(const Table& table, const Dictionary& dictionary,
                       std::vector<std::uint32_t> records)
    : table_(table), dictionary_(dictionary), records_(std::move(records)) {}

int TableCases::FindVariable(std::string_view name) const {
    int position = dictionary_.Find(name);
    // A dictionary position at or past the table's field count reads as unknown (-1), the same as
    // a name the dictionary does not know.
    return position < table_.FieldCount() ? position : -1;
}

VariableFacts TableCases::Variable(int position) const {
    return {table_.Field(position).type,
            MissingRule::From(dictionary_.variables[static_cast<std::size_t>(position)])};
}

double TableCases::ValueIn(int position, std::uint32_t record) const {
    const char* bytes = table_.RecordBytes(record);
    // A record whose bytes cannot be had reads as SYSMIS rather than failing.
    return bytes == nullptr ? SYSMIS : FieldDouble(table_.Field(position), bytes);
}

double TableCases::Value(int position) const {
    // A current index past the end of the list, such as index 0 over an empty list, reads as
    // SYSMIS.
    return position_ < records_.size() ? ValueIn(position, records_[position_]) : SYSMIS;
}

std::optional<double> TableCases::NeighbourValue(int position, int step) const {
    // The sum is signed so that step -1 at index 0 gives -1, which is refused, instead of wrapping
    // around to a huge index.
    auto neighbour = static_cast<long long>(position_) + step;
    if (neighbour < 0 || neighbour >= static_cast<long long>(records_.size())) return std::nullopt;
    return ValueIn(position, records_[static_cast<std::size_t>(neighbour)]);
}

void TableCases::ScanColumn(int position, const std::function<void(double)>& visit) const {
    for (std::uint32_t record : records_) visit(ValueIn(position, record));
}

}  // namespace vorlant
