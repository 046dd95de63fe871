#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "core/datafile/view_keeper.h"
#include "platform/xbase/index_tag.h"

namespace vorlant {

// The filter and sort of the open data file as the index tag "MAIN" of the table
// engine: the filter is the tag's condition, the sort its key ("RECNO()" for record
// order), and the tag becomes the table's order. Both texts pass through the MISSING()
// rewrite on their way to the engine; the index file keeps them as the user wrote
// them, so the filter reads the same when the file is opened again.
//
// Where the tag is kept: in the data file's own index file (.IDX) when the table is
// open for exclusive use; in a private index file in its folder ("I" and a number)
// when it is shared, removed again when the table is let go; nowhere when it is open
// read-only.
class IndexViewKeeper final : public ViewKeeper {
public:
    IndexViewKeeper() = default;
    IndexViewKeeper(const IndexViewKeeper&) = delete;
    IndexViewKeeper& operator=(const IndexViewKeeper&) = delete;
    ~IndexViewKeeper() override;

    std::optional<StoredIndex> ReadStoredIndex(Table& table,
                                               const std::filesystem::path& index_path) override;
    TableStatus ApplyView(Table& table, const ViewState& view,
                          const std::filesystem::path& index_path) override;
    void Release(Table& table) override;

    // The view the table follows, for the record number display (the current record's
    // position and the count); null while the table is in record order.
    const IndexTag* Tag() const { return tag_.get(); }
    // The private index file of a shared table; empty when there is none.
    const std::filesystem::path& PrivateIndexFile() const { return private_index_; }

private:
    void RemovePrivateIndexFile();

    std::unique_ptr<IndexTag> tag_;
    std::filesystem::path private_index_;
};

}  // namespace vorlant
