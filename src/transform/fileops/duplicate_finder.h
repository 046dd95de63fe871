#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/record_order.h"

namespace vorlant {

class DataFile;

// Find duplicates: the visible cases whose values of `variables` (compared as values)
// another visible case shares, the first of each set included, ordered by the first
// variable's value and then by record number. Unknown names are ignored.
std::vector<std::uint32_t> FindDuplicates(const DataFile& file,
                                          const std::vector<std::string>& variables);

// A fixed list of records as a table's order, such as the duplicates found: the data
// window browses them only, until the filter and sort are applied again.
class RecordListOrder final : public RecordOrder {
public:
    explicit RecordListOrder(std::vector<std::uint32_t> records);
    std::size_t Count() const override { return records_.size(); }
    std::uint32_t RecordAt(std::size_t position) const override { return records_[position]; }
    std::optional<std::size_t> PositionOf(std::uint32_t record) const override;

private:
    std::vector<std::uint32_t> records_;
};

}  // namespace vorlant
