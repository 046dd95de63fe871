#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace vorlant {

// Where each record stands among a pass's cases, for rewrites that visit the table's
// records by number rather than in the pass's order.
class CasePositions {
public:
    CasePositions(const std::vector<std::uint32_t>& records, std::uint32_t record_count)
        : positions_(static_cast<std::size_t>(record_count) + 1, kNone) {
        for (std::size_t position = 0; position < records.size(); ++position) {
            if (records[position] < positions_.size()) positions_[records[position]] = position;
        }
    }

    // The case of record `number`, none when the pass does not hold it.
    std::optional<std::size_t> Of(std::uint32_t number) const {
        if (number >= positions_.size() || positions_[number] == kNone) return std::nullopt;
        return positions_[number];
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> positions_;
};

}  // namespace vorlant
