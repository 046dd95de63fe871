/*
 * Builds a replacement table in a temporary file. Begin or BeginWithHeader creates and locks that
 * file. Records are appended through a batch buffer whose writes land after the space the header
 * will take, and memo data goes either to a borrowed memo file or to a new one the writer owns.
 * Commit then writes the end mark and the header with the final record count, syncs an owned memo
 * and commits the temporary files in the chosen order. All records must be added before Commit,
 * and ReleaseDescriptor is meant for after it.
 */
#include "platform/table/table_writer.h"

#include <fmt/format.h>
#include <unistd.h>

#include <system_error>

#include "platform/table/field_codec.h"

namespace vorlant {
namespace {

// Records collect in memory until the buffer reaches 1 MiB (1 << 20 bytes), so each flush is a
// single positioned write.
constexpr std::size_t kWriteBatchBytes = 1 << 20;

TableStatus LockNewFile(const TemporaryFile& file) {
    // A failed lock becomes a status naming the operation and the path, so both Begin functions
    // stop before any writer exists.
    if (!TryLockFile(file.Descriptor(), true)) return SystemFailure("lock", file.Path());
    return {};
}

}  // namespace

std::string BlankRecordFor(const TableLayout& layout) {
    // The record starts as zero bytes of record_length, and byte 0 holds the mark that makes it a
    // live record.
    std::string record(layout.record_length, '\0');
    record[0] = kLiveMark;
    // Each field writes its own empty form over its bytes; the result of EncodeEmpty is discarded.
    for (const FieldInfo& field : layout.fields) (void)EncodeEmpty(field, record.data());
    return record;
}

MemoBlockType BlockTypeFor(FieldKind kind) {
    // Image fields store memos as picture blocks, general fields as object blocks and every other
    // kind as text.
    switch (kind) {
        case FieldKind::kImage: return MemoBlockType::kPicture;
        case FieldKind::kGeneral: return MemoBlockType::kObject;
        default: return MemoBlockType::kText;
    }
}

// blank_record_ is built from the member layout_, not the moved-from parameter; this works because
// layout_ is declared before blank_record_.
TableWriter::TableWriter(TemporaryFile table_file, std::string header, TableLayout layout)
    : table_file_(std::move(table_file)),
      header_(std::move(header)),
      layout_(std::move(layout)),
      blank_record_(BlankRecordFor(layout_)) {}

TableWriter::~TableWriter() = default;

TableResult<std::unique_ptr<TableWriter>> TableWriter::Begin(
    const std::filesystem::path& path, std::span<const FieldDefinition> fields,
    MemoFile* shared_memo) {
    // The layout comes from the field definitions before any file exists, and both the header
    // encoding and the memo decision below use it.
    TableLayout layout = LayoutForDefinitions(fields);
    auto file = TemporaryFile::Create(path);
    if (!file) return file.Status();
    if (TableStatus status = LockNewFile(*file); !status) return status;
    std::string header = EncodeTableHeader(layout);
    std::unique_ptr<TableWriter> writer(
        new TableWriter(std::move(file).Value(), std::move(header), std::move(layout)));
    // Only layouts with a memo format get a memo. A given shared_memo is just borrowed. Otherwise
    // the writer owns both a temporary memo file, committed later, and the MemoFile opened on its
    // path.
    if (writer->layout_.memo_format != MemoFormat::kNone) {
        if (shared_memo != nullptr) {
            writer->memo_ = shared_memo;
        } else {
            auto memo_file = TemporaryFile::Create(CompanionPath(path, "FPT"));
            if (!memo_file) return memo_file.Status();
            auto memo = MemoFile::Create(memo_file->Path());
            if (!memo) return memo.Status();
            writer->memo_file_.emplace(std::move(memo_file).Value());
            writer->own_memo_ = std::move(memo).Value();
            writer->memo_ = writer->own_memo_.get();
        }
    }
    return writer;
}

TableResult<std::unique_ptr<TableWriter>> TableWriter::BeginWithHeader(
    const std::filesystem::path& path, std::string header, std::uint16_t record_length) {
    auto file = TemporaryFile::Create(path);
    if (!file) return file.Status();
    if (TableStatus status = LockNewFile(*file); !status) return status;
    TableLayout layout;
    // A pack layout carries only the two lengths and no field list, so BlankRecord is a live mark
    // followed by zero bytes. memo_ stays null, so AddMemo fails for these writers.
    layout.header_length = static_cast<std::uint16_t>(header.size());
    layout.record_length = record_length;
    std::unique_ptr<TableWriter> writer(
        new TableWriter(std::move(file).Value(), std::move(header), std::move(layout)));
    writer->keeps_companions_ = true;
    return writer;
}

TableStatus TableWriter::WriteBuffered() {
    if (buffer_.empty()) return {};
    // The offset is the header size plus every byte flushed before. For example, with a 296-byte
    // header and two earlier 1 MiB flushes, the third write starts at 296 + 2097152.
    TableStatus status = WriteAt(table_file_.Descriptor(), header_.size() + written_bytes_,
                                 buffer_.data(), buffer_.size(), table_file_.Path());
    // written_bytes_ advances and the buffer is cleared whatever the status; the status is handed
    // back to the caller.
    written_bytes_ += buffer_.size();
    buffer_.clear();
    return status;
}

TableStatus TableWriter::AddRecord(const char* record) {
    // The count is checked before it is incremented, so record number 4294967295 is accepted, the
    // next one is refused and record_count_ never wraps.
    if (record_count_ == 0xFFFFFFFFU)
        return TableStatus::Failure("A table holds at most 4294967295 records");
    // Exactly record_length bytes are copied from `record`, so the caller must supply at least
    // that many, usually starting from BlankRecord.
    buffer_.append(record, layout_.record_length);
    ++record_count_;
    // With 100-byte records, the 10486th record brings the buffer to 1048600 bytes and triggers
    // the first write.
    if (buffer_.size() >= kWriteBatchBytes) return WriteBuffered();
    return {};
}

TableResult<std::uint32_t> TableWriter::AddMemo(std::string_view data, MemoBlockType type) {
    // This fails for layouts without a memo format and for every BeginWithHeader writer.
    if (memo_ == nullptr) return TableStatus::Failure("The new table has no memo file");
    return memo_->Append(data, type);
}

TableStatus TableWriter::Commit(ReplaceOrder order) {
    // The end-of-file mark goes into the buffer so that it follows the last record in the same
    // flush.
    buffer_.push_back(kEndOfFileMark);
    if (TableStatus status = WriteBuffered(); !status) return status;
    // Only the fixed prefix of the header receives the final count, and the rest of header_ is
    // written unchanged. The header goes to offset 0 only after every record is on disk.
    StampHeader(std::span<char>(header_.data(), kHeaderPrefixSize), record_count_);
    if (TableStatus status = WriteAt(table_file_.Descriptor(), 0, header_.data(), header_.size(),
                                     table_file_.Path());
        !status) {
        return status;
    }
    // Only an owned memo is synced here; a shared memo belongs to the replaced table.
    if (own_memo_) {
        if (TableStatus status = own_memo_->Sync(); !status) return status;
    }
    // kMemoFirst commits the new memo file before the table and kTableFirst after it. The first
    // failure returns at once, and any later files stay uncommitted.
    if (memo_file_ && order == ReplaceOrder::kMemoFirst) {
        if (TableStatus status = memo_file_->Commit(); !status) return status;
    }
    if (TableStatus status = table_file_.Commit(); !status) return status;
    if (memo_file_ && order == ReplaceOrder::kTableFirst) {
        if (TableStatus status = memo_file_->Commit(); !status) return status;
    }
    // A pack keeps the memo companion of the table it rewrites, so nothing is removed.
    if (keeps_companions_) return {};
    // Memo files of the table that was replaced and that the new one does not use.
    const std::filesystem::path& path = table_file_.FinalPath();
    std::error_code ignored;
    // The FPT companion is removed only when the new table has no memo, while the DBT companion is
    // removed in every case that reaches here. Errors are ignored, so a missing file is not a
    // failure.
    if (memo_ == nullptr) std::filesystem::remove(CompanionPath(path, "FPT"), ignored);
    std::filesystem::remove(CompanionPath(path, "DBT"), ignored);
    return {};
}

int TableWriter::ReleaseDescriptor() {
    return table_file_.Release();
}

}  // namespace vorlant
