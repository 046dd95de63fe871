#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vorlant {

// An ordered selection of record numbers that a table's navigation follows instead of
// file order: a filtered and sorted view. The table does not own it; whoever builds it
// keeps it up to date through TableObserver.
class RecordOrder {
public:
    virtual ~RecordOrder() = default;
    // Number of records in the view; this is the table's record count while it is set.
    virtual std::size_t Count() const = 0;
    // Record number at `position` (0-based, below Count()).
    virtual std::uint32_t RecordAt(std::size_t position) const = 0;
    // Position of `record` in the view, or nullopt when the view leaves it out.
    virtual std::optional<std::size_t> PositionOf(std::uint32_t record) const = 0;
};

// Told about every change a table makes to its records, after the change is on disk,
// so views and indexes stay in step.
class TableObserver {
public:
    virtual ~TableObserver() = default;
    virtual void RecordAppended(std::uint32_t record) = 0;
    virtual void RecordChanged(std::uint32_t record) = 0;
    virtual void RecordDeleted(std::uint32_t record) = 0;
    // Record numbers changed wholesale (after a pack); views must be rebuilt.
    virtual void RecordsRenumbered() = 0;
};

}  // namespace vorlant
