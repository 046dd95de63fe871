#pragma once

#include <cstdint>
#include <vector>

#include "transform/expression/case_access.h"

namespace vorlant {

struct Dictionary;
class Table;

// The cases of an open table as the formula evaluator sees them: a fixed list of
// records (the visible ones in the current order, taken when the pass starts), one of
// them current. Values are read from the stored records, never through the cursor.
class TableCases final : public CaseAccess {
public:
    TableCases(const Table& table, const Dictionary& dictionary,
               std::vector<std::uint32_t> records);

    std::size_t Count() const { return records_.size(); }
    std::uint32_t RecordAt(std::size_t position) const { return records_[position]; }
    // Makes the case at `position` (from 0) current.
    void SetPosition(std::size_t position) { position_ = position; }

    int FindVariable(std::string_view name) const override;
    VariableFacts Variable(int position) const override;
    double Value(int position) const override;
    std::optional<double> NeighbourValue(int position, int step) const override;
    void ScanColumn(int position, const std::function<void(double)>& visit) const override;

private:
    double ValueIn(int position, std::uint32_t record) const;

    const Table& table_;
    const Dictionary& dictionary_;
    std::vector<std::uint32_t> records_;
    std::size_t position_ = 0;
};

}  // namespace vorlant
