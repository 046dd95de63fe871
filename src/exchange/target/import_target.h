#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "core/dictionary/dictionary.h"
#include "platform/table/table.h"
#include "platform/table/table_status.h"

namespace vorlant {

// The data file an import of `source` makes: the same folder and base name with ".DBF",
// or the one existing file of that name in another letter case.
std::filesystem::path ImportTargetFor(const std::filesystem::path& source);

// A private folder beside the import target in which the new data file is built. Commit
// moves it into place; otherwise the folder goes with everything in it when the object
// does, so a failed import leaves no trace and the old target stays as it was.
class StagedImport {
public:
    explicit StagedImport(const std::filesystem::path& target);
    ~StagedImport();
    StagedImport(const StagedImport&) = delete;
    StagedImport& operator=(const StagedImport&) = delete;

    // Whether the folder could be made; ErrorText says why not.
    bool Ready() const { return !folder_.empty(); }
    const std::string& ErrorText() const { return error_; }

    // Where a reader writes the new table (its companions beside it).
    std::filesystem::path StagedTable() const;

    // Moves each staged file over the file of the same name beside the target (the table
    // first), then removes the target's carried companions that the new file does not
    // have, so no stale index, sets or options come back with it.
    TableStatus Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path folder_;
    std::string error_;
};

// Appends every record of a new table; a failure stops the import.
using RecordFiller = std::function<TableStatus(Table& table)>;

// Writes a whole new data file at `path`: the table of `fields`, the records `fill`
// appends, then the structure and value-label files of `dictionary` (one entry per
// field, in field order).
TableStatus WriteNewDataFile(const std::filesystem::path& path,
                             std::span<const FieldDefinition> fields, const Dictionary& dictionary,
                             const RecordFiller& fill);

}  // namespace vorlant
