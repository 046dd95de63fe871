/*
 * FindDuplicates reads each visible record's key once, in record-number order, and keeps the first
 * record of each key in a hash map. The second record with a key lists both; later ones list only
 * themselves. The found records are then sorted by the first variable's value and then by record
 * number. RecordListOrder serves such a list as a table order.
 */
#include "transform/fileops/duplicate_finder.h"

#include <algorithm>
#include <unordered_map>

#include "core/datafile/data_file.h"
#include "transform/fileops/case_key.h"

namespace vorlant {

std::vector<std::uint32_t> FindDuplicates(const DataFile& file,
                                          const std::vector<std::string>& variables) {
    // Unknown names are dropped; if none is known, the result is empty.
    std::vector<int> fields;
    for (const std::string& name : variables) {
        if (int field = file.table().FieldIndex(name); field >= 0) fields.push_back(field);
    }
    if (fields.empty()) return {};
    const Table& table = file.table();
    const CaseKeyReader reader(table.Fields(), fields);
    const CaseKeyReader first_variable(table.Fields(), {fields.front()});

    std::vector<std::uint32_t> records = table.VisibleRecords();
    // Sorting makes the first record seen for a key its lowest record number.
    std::sort(records.begin(), records.end());
    // Per key: its first record, until a second one shows it is duplicated.
    std::unordered_map<CaseKey, std::uint32_t, CaseKeyHash> first_of_key;
    struct Found {
        CaseKey order;
        std::uint32_t record;
    };
    std::vector<Found> duplicates;
    CaseKey key;
    for (std::uint32_t record : records) {
        const char* bytes = table.RecordBytes(record);
        if (bytes == nullptr) continue;
        reader.Read(bytes, key);
        // try_emplace keeps the earliest record for the key, and `seen` points at that entry.
        auto [seen, added] = first_of_key.try_emplace(key, record);
        if (added) continue;
        for (std::uint32_t found : {seen->second, record}) {
            // 0 marks a first record that is already listed. For example, if records 3, 7 and 9
            // share a key, record 7 lists 3 and 7 and sets 0, and record 9 lists only 9.
            if (found == 0) continue;
            CaseKey order;
            // Only the first variable's key is stored, for the final order; `found` was read
            // earlier, so its bytes exist.
            first_variable.Read(table.RecordBytes(found), order);
            duplicates.push_back({std::move(order), found});
        }
        seen->second = 0;  // the first record is listed now
    }
    // Ties on the first variable fall back to record number, giving a stable listing.
    std::sort(duplicates.begin(), duplicates.end(), [](const Found& a, const Found& b) {
        return a.order != b.order ? a.order < b.order : a.record < b.record;
    });
    std::vector<std::uint32_t> result;
    for (const Found& found : duplicates) result.push_back(found.record);
    return result;
}

RecordListOrder::RecordListOrder(std::vector<std::uint32_t> records)
    : records_(std::move(records)) {}

std::optional<std::size_t> RecordListOrder::PositionOf(std::uint32_t record) const {
    // A linear search, so each lookup costs time in proportion to the list's length.
    auto found = std::find(records_.begin(), records_.end(), record);
    if (found == records_.end()) return std::nullopt;
    return static_cast<std::size_t>(found - records_.begin());
}

}  // namespace vorlant
