#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/table/dbf_header.h"
#include "platform/table/field_types.h"
#include "platform/table/memo_file.h"
#include "platform/table/table_files.h"
#include "platform/table/table_status.h"

namespace vorlant {

// Which file goes in place first when a new table brings a new memo file. Memo first
// is safe when the old table does not use a memo file of that name; table first when
// it does and the new table starts empty or is a copy whose source stays intact.
enum class ReplaceOrder : std::uint8_t { kMemoFirst, kTableFirst };

// Writes a complete new table beside its final name and puts it in place by rename,
// so the old file stays whole until the new one is complete. Used by create, copy,
// restructure and pack.
class TableWriter {
public:
    // A new Visual FoxPro table with `fields` (already checked). Memo contents go to
    // `shared_memo` when given (the memo file of the table being replaced, only appended
    // to), otherwise to a new memo file made when a field needs one.
    static TableResult<std::unique_ptr<TableWriter>> Begin(const std::filesystem::path& path,
                                                           std::span<const FieldDefinition> fields,
                                                           MemoFile* shared_memo);
    // A table with an existing header (pack): same fields, same memo file.
    static TableResult<std::unique_ptr<TableWriter>> BeginWithHeader(
        const std::filesystem::path& path, std::string header, std::uint16_t record_length);

    TableWriter(const TableWriter&) = delete;
    TableWriter& operator=(const TableWriter&) = delete;
    ~TableWriter();

    const TableLayout& Layout() const { return layout_; }
    // A live record with every field empty, to fill in.
    const std::string& BlankRecord() const { return blank_record_; }
    std::uint32_t RecordCount() const { return record_count_; }

    TableStatus AddRecord(const char* record);
    TableResult<std::uint32_t> AddMemo(std::string_view data, MemoBlockType type);

    // Writes the header with the final count and renames the new files into place;
    // memo companions the new table does not use are removed afterwards.
    TableStatus Commit(ReplaceOrder order);
    // After Commit: the new table's descriptor, still holding an exclusive lock.
    int ReleaseDescriptor();

private:
    TableWriter(TemporaryFile table_file, std::string header, TableLayout layout);
    TableStatus WriteBuffered();

    TemporaryFile table_file_;
    std::string header_;
    TableLayout layout_;
    std::string blank_record_;
    std::string buffer_;
    std::uint64_t written_bytes_ = 0;
    std::uint32_t record_count_ = 0;
    MemoFile* memo_ = nullptr;
    std::optional<TemporaryFile> memo_file_;
    std::unique_ptr<MemoFile> own_memo_;
    bool keeps_companions_ = false;  // a rewrite of the same table keeps its memo file
};

// A blank record of `layout`: live, every field in its empty state.
std::string BlankRecordFor(const TableLayout& layout);

// Block type a memo of this field kind is stored with.
MemoBlockType BlockTypeFor(FieldKind kind);

}  // namespace vorlant
