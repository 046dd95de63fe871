/*
 * Stages an import beside its target and then moves it into place. StagedImport makes a private
 * folder next to the target, and the import writes the table and its companion files there;
 * WriteNewDataFile makes the table, its structure file and its value-label file. Commit renames
 * the staged files into the target's folder and removes leftover companion files under the same
 * name. The destructor removes the staging folder with whatever remains in it.
 */
#include "exchange/target/import_target.h"

#include <stdlib.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "core/dictionary/companion_files.h"
#include "core/dictionary/label_set_files.h"
#include "core/dictionary/structure_file.h"
#include "platform/files/file_names.h"
#include "platform/files/safe_file.h"
#include "platform/table/table_operations.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace fs = std::filesystem;

// The source path with its extension replaced by .DBF. An existing file whose name differs only in
// letter case is reused, so no second spelling appears.
fs::path ImportTargetFor(const fs::path& source) {
    fs::path target = fs::path(source).replace_extension(".DBF");
    if (std::optional<fs::path> existing = FindFileIgnoringCase(target)) return *existing;
    return target;
}

StagedImport::StagedImport(const fs::path& target) : target_(target) {
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string pattern = (folder / ".vorlant-import-XXXXXX").string();
    // mkdtemp fills in the XXXXXX and creates the folder. Placing it in the target's own folder
    // keeps the later renames within one file system. On failure, error_ holds the reason and
    // folder_ stays empty.
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "Cannot create a folder in " + folder.string() + ": " +
                 std::generic_category().message(errno);
        return;
    }
    folder_ = pattern;
}

StagedImport::~StagedImport() {
    std::error_code error;
    // Removes the staging folder and anything not moved out of it; errors are ignored.
    if (!folder_.empty()) fs::remove_all(folder_, error);
}

fs::path StagedImport::StagedTable() const {
    return folder_ / target_.filename();
}

TableStatus StagedImport::Commit() {
    std::error_code error;
    fs::path destination = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
    std::vector<fs::path> staged;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_, error)) {
        staged.push_back(entry.path().filename());
    }
    // A listing failure returns before anything is moved.
    if (error) return TableStatus::Failure(folder_.string() + ": " + error.message());
    // The table goes first: should a later rename fail, the data are in place.
    std::stable_partition(staged.begin(), staged.end(),
                          [&](const fs::path& name) { return name == target_.filename(); });
    // Renames stop at the first failure, and files already moved stay in place.
    for (const fs::path& name : staged) {
        fs::rename(folder_ / name, destination / name, error);
        if (error)
            return TableStatus::Failure((destination / name).string() + ": " + error.message());
    }
    std::string stem = target_.stem().string();
    // A destination file whose stem matches the target's, ignoring case, and whose extension is
    // carried but which is not among the staged names is removed as a leftover of an earlier file.
    for (const fs::directory_entry& entry : fs::directory_iterator(destination, error)) {
        fs::path name = entry.path().filename();
        std::string extension = AsciiUpper(name.extension().string());
        bool carried = extension.size() > 1 &&
                       std::find(kCarriedExtensions.begin(), kCarriedExtensions.end(),
                                 std::string_view(extension).substr(1)) != kCarriedExtensions.end();
        bool ours = std::find(staged.begin(), staged.end(), name) != staged.end();
        if (carried && !ours && EqualsIgnoringCase(name.stem().string(), stem)) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
    SyncFolder(destination);
    return {};
}

TableStatus WriteNewDataFile(const fs::path& path, std::span<const FieldDefinition> fields,
                             const Dictionary& dictionary, const RecordFiller& fill) {
    // Creates the table, opens it exclusively and lets fill write the records.
    if (TableStatus created = CreateTable(path, fields); !created) return created;
    TableResult<std::unique_ptr<Table>> opened = Table::Open(path, OpenMode::kExclusive);
    if (!opened) return opened.Status();
    Table& table = **opened;
    TableStatus filled = fill(table);
    // A failed fill cancels before the close, and its status is returned ahead of any close
    // failure.
    if (!filled) table.Cancel();
    TableStatus closed = table.Close();
    if (!filled) return filled;
    if (!closed) return closed;
    // The structure (.STR) and value labels (.VLB) are written beside the table only after the
    // table has closed.
    if (TableStatus saved = SaveStructure2(fs::path(path).replace_extension(".STR"), dictionary);
        !saved) {
        return saved;
    }
    return SaveValueLabels(fs::path(path).replace_extension(".VLB"), dictionary);
}

}  // namespace vorlant
