/*
 * IndexViewKeeper keeps the filter and sort as one index tag that the table follows, and stores
 * that tag's definition in an index file. ReadStoredIndex returns the definition kept from an
 * earlier session. ApplyView rewrites the texts for the engine, builds the tag, makes it the
 * table's order and writes the definition as the user wrote it. Release and the destructor drop
 * the tag and delete the private index file made for a shared table, so a table can be opened,
 * given views and let go repeatedly.
 */
#include "core/datafile/index_view_keeper.h"

#include <unistd.h>

#include <system_error>

#include "core/datafile/table_expression.h"
#include "platform/xbase/index_file.h"

namespace fs = std::filesystem;

namespace vorlant {
namespace {

bool IsEmptyFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error;
}

}  // namespace

IndexViewKeeper::~IndexViewKeeper() {
    RemovePrivateIndexFile();
}

std::optional<StoredIndex> IndexViewKeeper::ReadStoredIndex(Table& table,
                                                            const fs::path& index_path) {
    TableResult<IndexTagDefinition> tag = ReadIndexFile(index_path);
    // An unreadable or absent index yields nullopt, and the caller keeps its default view.
    if (!tag) return std::nullopt;
    // The view itself is always built afresh from the table; an index file older than
    // the table is written again so it reads as current.
    if (table.Mode() == OpenMode::kExclusive && IndexFileIsOlder(index_path, table.Path())) {
        (void)WriteIndexFile(index_path, *tag);
    }
    return StoredIndex{tag->condition, tag->key, tag->descending};
}

TableStatus IndexViewKeeper::ApplyView(Table& table, const ViewState& view,
                                       const fs::path& index_path) {
    tag_.reset();  // the table goes back to record order
    bool writable = table.Mode() != OpenMode::kReadOnly;
    if (writable && IsEmptyFile(index_path)) ::unlink(index_path.c_str());

    IndexTagDefinition stored;
    // An empty sort text leaves the key empty even when the sort is marked active.
    if (view.sort_active && !view.sort.empty()) stored.key = view.sort;
    if (view.filter_active) stored.condition = view.filter;
    stored.descending = view.sort_active && view.descending;

    // Only the engine's copy is rewritten; `stored` keeps the user's texts for the file.
    IndexTagDefinition engine = stored;
    for (std::string* text : {&engine.key, &engine.condition}) {
        MissingRewrite rewrite = PrepareTableExpression(&table, *text);
        // The first rewrite error aborts the call, with the tag already dropped.
        if (!rewrite.errors.empty()) return TableStatus::Failure(rewrite.errors.front());
        *text = std::move(rewrite.expression);
    }
    // A view with no key, no condition and no descending flag equals the default definition, so no
    // tag is built and record order stays.
    if (engine != IndexTagDefinition{}) {
        TableResult<std::unique_ptr<IndexTag>> built = IndexTag::Build(table, std::move(engine));
        if (!built) return built.Status();
        tag_ = std::move(built).Value();
        table.SetOrder(tag_.get());
    }

    // Read-only tables get the tag but nothing written.
    if (!writable) return {};
    fs::path store = index_path;
    if (table.Mode() == OpenMode::kShared) {
        // The private file is created once and reused for later views until Release.
        if (private_index_.empty()) {
            TableResult<fs::path> created = CreatePrivateIndexFile(table.Path().parent_path());
            if (!created) {
                tag_.reset();
                return created.Status();
            }
            private_index_ = *created;
        }
        store = private_index_;
    }
    // A failed write also drops the tag built above.
    if (TableStatus status = WriteIndexFile(store, stored); !status) {
        tag_.reset();
        return status;
    }
    return {};
}

void IndexViewKeeper::Release(Table&) {
    tag_.reset();
    RemovePrivateIndexFile();
}

void IndexViewKeeper::RemovePrivateIndexFile() {
    if (private_index_.empty()) return;
    ::unlink(private_index_.c_str());
    private_index_.clear();
}

}  // namespace vorlant
