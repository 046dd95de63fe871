#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/dictionary/view_state.h"
#include "platform/table/table.h"
#include "platform/table/table_status.h"

namespace vorlant {

// The condition, the key and the direction an index file holds.
struct StoredIndex {
    std::string condition;
    std::string key;
    bool descending = false;
};

// The seam to the filter and sort machinery, which builds views over the table with the
// xBase expression engine and keeps them in the index companion (.IDX). The data file
// decides what the view is; the keeper makes the table follow it. Without a keeper the
// data file has no filter and no sort.
class ViewKeeper {
public:
    virtual ~ViewKeeper() = default;

    // The condition and key stored in the index file of the open table, the index rebuilt
    // first when it is older than the table; nullopt when it cannot be read.
    virtual std::optional<StoredIndex> ReadStoredIndex(Table& table,
                                                       const std::filesystem::path& index_path) = 0;

    // Makes the table's navigation follow `view` (record order without filter when the
    // view is empty) and stores it in the index file, so it survives the session.
    virtual TableStatus ApplyView(Table& table, const ViewState& view,
                                  const std::filesystem::path& index_path) = 0;

    // Lets go of the table before it closes.
    virtual void Release(Table& table) = 0;
};

}  // namespace vorlant
