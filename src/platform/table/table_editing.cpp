// Editing, appending, deleting and packing records of an open table.

#include <fmt/format.h>
#include <unistd.h>

#include "platform/table/byte_order.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"
#include "platform/table/table_writer.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

// Appended records are written in batches of about this size in exclusive use.
constexpr std::size_t kAppendBatchBytes = 4 << 20;

}  // namespace

// Every write path (Edit, Append, Delete, the append batch and the file rewrites) starts here, so
// a read-only or closed table never leaves the browse state. A negative descriptor means the table
// is closed.
TableStatus Table::CheckWritable() const {
    if (descriptor_ < 0) return TableStatus::Failure("The table is closed");
    if (mode_ == OpenMode::kReadOnly) {
        return TableStatus::Failure(fmt::format("The table {} is open read-only", path_.string()));
    }
    return {};
}

// The state is checked before the field, so a setter called while browsing reports that, whatever
// the index. Field numbers in the text count from 1.
TableStatus Table::CheckEditing(int field) const {
    if (state_ == EditState::kBrowse) {
        return TableStatus::Failure("The table is not being edited (Edit or Append comes first)");
    }
    if (!ValidField(field))
        return TableStatus::Failure(fmt::format("There is no field {}", field + 1));
    return {};
}

// Lets Append and the batch calls start from browse without dropping an unposted edit; if that
// Post fails, the caller returns its status and the edit stays pending.
TableStatus Table::PostIfEditing() {
    return state_ == EditState::kBrowse ? TableStatus() : Post();
}

// The range is computed from current_, so this must run while current_ is still the record that
// Edit locked. Only Edit in shared use takes this lock.
void Table::ReleaseRecordLock() {
    if (record_locked_) UnlockRange(descriptor_, RecordOffset(current_), layout_.record_length);
    record_locked_ = false;
}

// Already editing or inserting is a no-op that succeeds, so an Insert stays an Insert. In shared
// use, a record range that cannot be locked is reported as another user's edit.
TableStatus Table::Edit() {
    if (TableStatus status = CheckWritable(); !status) return status;
    if (state_ != EditState::kBrowse) return {};
    if (current_ == 0) return TableStatus::Failure("There is no current record to edit");
    if (mode_ == OpenMode::kShared) {
        if (!LockRange(descriptor_, RecordOffset(current_), layout_.record_length, false)) {
            return TableStatus::Failure(
                fmt::format("Record {} is being edited by another user", current_));
        }
        record_locked_ = true;
    }
    const char* record = RecordBytes(current_);
    // The lock just taken is released before failing, so no lock outlives an edit that never
    // started.
    if (record == nullptr) {
        ReleaseRecordLock();
        return TableStatus::Failure(fmt::format("Record {} cannot be read", current_));
    }
    // Getters read this copy while editing, so Cancel only has to drop the state, and the file is
    // untouched until Post.
    edit_buffer_.assign(record, layout_.record_length);
    pending_memos_.clear();
    state_ = EditState::kEdit;
    return {};
}

// Calling Append while already inserting first posts the earlier new record. The buffer starts
// from blank_record_, the prepared empty record.
TableStatus Table::Append() {
    if (TableStatus status = CheckWritable(); !status) return status;
    if (TableStatus status = PostIfEditing(); !status) return status;
    edit_buffer_ = blank_record_;
    pending_memos_.clear();
    state_ = EditState::kInsert;
    return {};
}

void Table::Cancel() {
    // Only an Edit holds a record lock; an Insert never took one.
    if (state_ == EditState::kEdit) ReleaseRecordLock();
    state_ = EditState::kBrowse;
    pending_memos_.clear();
}

TableStatus Table::Post() {
    if (state_ == EditState::kBrowse) return {};
    // Memo contents go to new blocks before the record points at them.
    for (const auto& [field, bytes] : pending_memos_) {
        // An empty content stores block 0 in the field and writes nothing to the memo file.
        const FieldInfo& info = Field(field);
        std::uint32_t block = 0;
        if (!bytes.empty()) {
            if (!memo_) return TableStatus::Failure("The table has no memo file");
            auto appended = memo_->Append(bytes, BlockTypeFor(info.Kind()));
            // On failure the state stays Edit or Insert and the record is not written.
            if (!appended) return appended.Status();
            block = *appended;
        }
        SetFieldMemoBlock(info, edit_buffer_.data(), block);
    }
    pending_memos_.clear();

    if (state_ == EditState::kEdit) {
        // On failure the lock is kept and the state stays Edit, so the caller can retry Post or
        // Cancel.
        if (TableStatus status = WriteRecord(current_, edit_buffer_.data()); !status) return status;
        ReleaseRecordLock();
        state_ = EditState::kBrowse;
        for (TableObserver* observer : observers_) observer->RecordChanged(current_);
        return {};
    }
    // The new record's number comes from AppendRecord, so in shared use it may be higher than the
    // count this object last saw.
    auto record = AppendRecord(edit_buffer_.data());
    if (!record) return record.Status();
    state_ = EditState::kBrowse;
    current_ = *record;
    bof_ = eof_ = false;
    for (TableObserver* observer : observers_) observer->RecordAppended(current_);
    return {};
}

TableStatus Table::WriteRecord(std::uint32_t record, const char* bytes) {
    // Byte 0 of every record is its deletion flag, so only the bytes after it are written, here
    // and in the appended buffer.
    dirty_ = true;
    // The deletion flag is left alone: another user may have set it meanwhile.
    if (record > flushed_count_) {
        // Records above flushed_count_ are still in appended_. For example, with 10 flushed,
        // record 12 and a length of 50, the offset is (12-10-1)*50 = 50, and bytes 51..99 are
        // replaced.
        std::size_t offset =
            static_cast<std::size_t>(record - flushed_count_ - 1) * layout_.record_length;
        appended_.replace(offset + 1, layout_.record_length - 1U, bytes + 1,
                          layout_.record_length - 1U);
        return {};
    }
    return WriteAt(descriptor_, RecordOffset(record) + 1, bytes + 1, layout_.record_length - 1U,
                   path_);
}

TableResult<std::uint32_t> Table::AppendRecord(const char* bytes) {
    dirty_ = true;
    if (mode_ != OpenMode::kShared) {
        // Record numbers are 32-bit, so 0xFFFFFFFF is the last one that can exist.
        if (physical_count_ == 0xFFFFFFFFU) return TableStatus::Failure("The table is full");
        appended_.append(bytes, layout_.record_length);
        ++physical_count_;
        // 4 << 20 is 4,194,304 bytes; crossing it writes the buffered records and the header count
        // at once.
        if (appended_.size() >= kAppendBatchBytes) {
            if (TableStatus status = FlushAppended(); !status) return status;
        }
        return physical_count_;
    }
    // Shared use: the header lock makes reading the count, writing the record and
    // raising the count one step for every user.
    if (!LockRange(descriptor_, 0, kHeaderPrefixSize, true)) return SystemFailure("lock", path_);
    // Releases the header lock on every return below, whether it fails or succeeds.
    struct Unlock {
        int descriptor;
        ~Unlock() { UnlockRange(descriptor, 0, kHeaderPrefixSize); }
    } unlock{descriptor_};
    if (TableStatus status = ReadAt(descriptor_, 0, header_.data(), kHeaderPrefixSize, path_);
        !status) {
        return status;
    }
    std::uint32_t record = LoadLittle32(header_.data() + 4) + 1;
    // The end-of-file mark follows the record, so the file stays terminated after each shared
    // append.
    std::string bytes_with_end(bytes, layout_.record_length);
    bytes_with_end.push_back(kEndOfFileMark);
    if (TableStatus status = WriteAt(descriptor_, RecordOffset(record), bytes_with_end.data(),
                                     bytes_with_end.size(), path_);
        !status) {
        return status;
    }
    flushed_count_ = physical_count_ = record;
    if (TableStatus status = WriteHeaderPrefix(); !status) return status;
    return record;
}

// An empty buffer writes nothing, and so it does not touch the header either.
TableStatus Table::FlushAppended() {
    if (appended_.empty()) return {};
    // The mark is added only for the write and removed before the status is checked, so appended_
    // keeps whole records for the offset arithmetic in WriteRecord and Delete, and a failed write
    // can be retried.
    appended_.push_back(kEndOfFileMark);
    TableStatus status = WriteAt(descriptor_, RecordOffset(flushed_count_ + 1), appended_.data(),
                                 appended_.size(), path_);
    appended_.pop_back();
    if (!status) return status;
    // Records first, then the count that makes them part of the table.
    flushed_count_ = physical_count_;
    appended_.clear();
    return WriteHeaderPrefix();
}

TableStatus Table::WriteHeaderPrefix() {
    // Inside an append batch the count on disk stays the old one until the commit.
    if (batch_start_) return {};
    // StampHeader takes the flushed count, not the physical one, so records still buffered are
    // never counted on disk.
    StampHeader(std::span<char>(header_.data(), kHeaderPrefixSize), flushed_count_);
    // Only date and count: the rest of the header never changes.
    return WriteAt(descriptor_, 1, header_.data() + 1, 7, path_);
}

TableStatus Table::BeginAppendBatch() {
    if (TableStatus status = CheckWritable(); !status) return status;
    if (mode_ == OpenMode::kShared) {
        return TableStatus::Failure("Appending in one step needs exclusive use of the table");
    }
    if (TableStatus status = PostIfEditing(); !status) return status;
    // Flushing first makes the on-disk count equal flushed_count_, which is the count an abandon
    // restores.
    if (TableStatus status = Flush(); !status) return status;
    batch_start_ = flushed_count_;
    return {};
}

TableStatus Table::CommitAppendBatch() {
    if (!batch_start_) return {};
    TableStatus status = PostIfEditing();
    // Inside the batch, FlushAppended writes the records but skips the header, because
    // batch_start_ is still set.
    if (status) status = FlushAppended();
    // Records reach the disk before the count that makes them part of the table.
    if (status && ::fdatasync(descriptor_) != 0) status = SystemFailure("write", path_);
    // Any failure up to here abandons the whole batch, leaving the table at its old count.
    if (!status) {
        AbandonAppendBatch();
        return status;
    }
    batch_start_.reset();
    // The batch is closed first so that WriteHeaderPrefix actually writes the new count.
    return WriteHeaderPrefix();
}

void Table::AbandonAppendBatch() {
    if (!batch_start_) return;
    // Drops an unposted Insert of the batch, so it is never appended.
    Cancel();
    std::uint32_t start = *batch_start_;
    batch_start_.reset();
    appended_.clear();
    // The mapping is released before truncating, since it may cover the bytes being cut off.
    Unmap();
    // What was written beyond the old count is not part of the table; cut it off so the
    // file ends where it did.
    if (::ftruncate(descriptor_, static_cast<off_t>(RecordOffset(start + 1))) == 0) {
        const char end = kEndOfFileMark;
        (void)WriteAt(descriptor_, RecordOffset(start + 1), &end, 1, path_);
    }
    flushed_count_ = physical_count_ = start;
    // A current record that no longer exists becomes none.
    if (current_ > start) current_ = 0;
    Remap();
    for (TableObserver* observer : observers_) observer->RecordsRenumbered();
}

TableStatus Table::SetText(int field, std::string_view text) {
    if (TableStatus status = CheckEditing(field); !status) return status;
    // Memo text is refused if it has characters outside the code page, then stored as Windows-1252
    // bytes pending until Post.
    if (IsMemoKind(Field(field).Kind())) {
        if (TableStatus status = RefuseOutsideCodePage(Field(field), text); !status) return status;
        return SetBytes(field, Utf8ToWindows1252(text));
    }
    return EncodeText(Field(field), edit_buffer_.data(), text);
}

TableStatus Table::SetDouble(int field, double value) {
    if (TableStatus status = CheckEditing(field); !status) return status;
    // A memo field stores the number as text, so 2.5 becomes "2.5".
    if (IsMemoKind(Field(field).Kind())) return SetText(field, fmt::format("{}", value));
    return EncodeDouble(Field(field), edit_buffer_.data(), value);
}

TableStatus Table::SetInteger(int field, std::int64_t value) {
    if (TableStatus status = CheckEditing(field); !status) return status;
    if (IsMemoKind(Field(field).Kind())) return SetText(field, fmt::format("{}", value));
    return EncodeInteger(Field(field), edit_buffer_.data(), value);
}

TableStatus Table::SetBoolean(int field, bool value) {
    if (TableStatus status = CheckEditing(field); !status) return status;
    // A memo field stores a boolean as the text "T" or "F".
    if (IsMemoKind(Field(field).Kind())) return SetText(field, value ? "T" : "F");
    return EncodeBoolean(Field(field), edit_buffer_.data(), value);
}

TableStatus Table::SetBytes(int field, std::string_view bytes) {
    if (TableStatus status = CheckEditing(field); !status) return status;
    if (!IsMemoKind(Field(field).Kind())) {
        return TableStatus::Failure(
            fmt::format("Field {} is not a memo field", Field(field).Name()));
    }
    // Only FPT memo files are written; any other memo format is refused here.
    if (!memo_ || memo_->Format() != MemoFormat::kFpt || mode_ == OpenMode::kReadOnly) {
        return TableStatus::Failure(fmt::format(
            "Field {}: the memo file of this table cannot be written", Field(field).Name()));
    }
    // Setting the same memo field twice keeps only the latest bytes, so Post writes one block per
    // field.
    for (auto& [index, pending] : pending_memos_) {
        if (index == field) {
            pending.assign(bytes);
            return {};
        }
    }
    pending_memos_.emplace_back(field, std::string(bytes));
    return {};
}

TableStatus Table::SetEmpty(int field) {
    if (TableStatus status = CheckEditing(field); !status) return status;
    // Empty bytes make Post store block 0 in the field.
    if (IsMemoKind(Field(field).Kind())) return SetBytes(field, {});
    return EncodeEmpty(Field(field), edit_buffer_.data());
}

TableStatus Table::Delete() {
    if (TableStatus status = CheckWritable(); !status) return status;
    // A new record not yet posted exists nowhere else, so deleting it just discards it, and the
    // cursor stays.
    if (state_ == EditState::kInsert) {
        Cancel();
        return {};
    }
    // An edit of the current record is discarded, not posted, before the record is deleted.
    Cancel();
    if (current_ == 0) return TableStatus::Failure("There is no current record to delete");
    std::uint32_t record = current_;
    // Neighbours are found before the flag is set, because a deleted record stops being visible.
    std::uint32_t next = Neighbour(record, true);
    std::uint32_t prior = Neighbour(record, false);

    if (record > flushed_count_) {
        // A record still buffered has its flag set in appended_ at its first byte.
        appended_[static_cast<std::size_t>(record - flushed_count_ - 1) * layout_.record_length] =
            kDeletedMark;
    } else {
        std::uint64_t offset = RecordOffset(record);
        bool shared = mode_ == OpenMode::kShared;
        if (shared && !LockRange(descriptor_, offset, layout_.record_length, false)) {
            return TableStatus::Failure(
                fmt::format("Record {} is being edited by another user", record));
        }
        // Only the flag byte is written; in shared use it is written under the record's lock, so
        // it cannot happen inside another user's edit.
        TableStatus status = WriteAt(descriptor_, offset, &kDeletedMark, 1, path_);
        if (shared) UnlockRange(descriptor_, offset, layout_.record_length);
        if (!status) return status;
    }
    dirty_ = true;
    // A negative count means it has not been counted yet, and it stays that way until it is.
    if (deleted_count_ >= 0) ++deleted_count_;
    for (TableObserver* observer : observers_) observer->RecordDeleted(record);

    // The cursor moves to the next visible record, or the prior one at the end; with neither,
    // current_ is 0 and both Bof and Eof hold.
    current_ = next != 0 ? next : prior;
    bof_ = eof_ = current_ == 0;
    return {};
}

TableStatus Table::Pack(const ProgressCallback& progress) {
    auto keep_live = [](std::uint32_t, std::string& bytes) -> TableResult<bool> {
        return bytes[0] != kDeletedMark;
    };
    if (TableStatus status = ReplaceRecords(keep_live, progress, "packing"); !status) return status;
    // Packing changes record numbers, so the order is dropped and navigation returns to file order
    // at record 1.
    order_ = nullptr;
    for (TableObserver* observer : observers_) observer->RecordsRenumbered();
    First();
    return {};
}

TableStatus Table::RewriteRecords(const RecordEditor& edit, const ProgressCallback& progress) {
    std::vector<std::uint32_t> changed;
    std::string before;
    // Every record is kept; `before` is reused across calls, and a record counts as changed only
    // if its bytes differ after the edit.
    auto edit_each = [&](std::uint32_t record, std::string& bytes) -> TableResult<bool> {
        before = bytes;
        if (TableStatus status = edit(record, bytes.data()); !status) return status;
        if (bytes != before) changed.push_back(record);
        return true;
    };
    std::uint32_t current = current_;
    if (TableStatus status = ReplaceRecords(edit_each, progress, "rewriting"); !status) {
        return status;
    }
    // Observers hear of changes only once the new file is in place, so a failed or cancelled
    // rewrite sends no notices.
    for (std::uint32_t record : changed) {
        for (TableObserver* observer : observers_) observer->RecordChanged(record);
    }
    // Record numbers stay the same in a rewrite, so the same record becomes current again; GoTo's
    // result is ignored.
    if (current != 0) (void)GoTo(current);
    return {};
}

TableStatus Table::ReplaceRecords(
    const std::function<TableResult<bool>(std::uint32_t, std::string&)>& keep,
    const ProgressCallback& progress, std::string_view operation) {
    if (TableStatus status = CheckWritable(); !status) return status;
    if (mode_ != OpenMode::kExclusive) {
        return TableStatus::Failure(
            fmt::format("The {} needs exclusive use of the table", operation));
    }
    if (state_ != EditState::kBrowse) {
        return TableStatus::Failure(fmt::format("Post or cancel the edit before {}", operation));
    }
    // Buffered records are written first, so the loop below reads every record through
    // RecordBytes.
    if (TableStatus status = FlushAppended(); !status) return status;

    auto writer = TableWriter::BeginWithHeader(path_, header_, layout_.record_length);
    if (!writer) return writer.Status();
    std::string record;
    // Deleted records are also passed to `keep`, which decides for each record.
    for (std::uint32_t number = 1; number <= physical_count_; ++number) {
        const char* bytes = RecordBytes(number);
        if (bytes == nullptr)
            return TableStatus::Failure(fmt::format("Record {} cannot be read", number));
        record.assign(bytes, layout_.record_length);
        TableResult<bool> kept = keep(number, record);
        if (!kept) return kept.Status();
        if (*kept) {
            if (TableStatus status = (*writer)->AddRecord(record.data()); !status) return status;
        }
        // Progress is reported every 4096 records; a cancel, like any failure before Commit,
        // leaves the old file in place.
        if (progress && number % 4096 == 0 && !progress(number, physical_count_)) {
            return TableStatus::Failure(
                fmt::format("The {} was cancelled; the table is unchanged", operation));
        }
    }
    std::uint32_t kept = (*writer)->RecordCount();
    if (TableStatus status = (*writer)->Commit(ReplaceOrder::kTableFirst); !status) return status;
    if (progress) progress(physical_count_, physical_count_);

    // The new file already holds our exclusive lock; the old one goes with its descriptor.
    Unmap();
    ::close(descriptor_);
    // The table now works on the new file's descriptor; the in-memory header gets the count of
    // records kept.
    descriptor_ = (*writer)->ReleaseDescriptor();
    StoreLittle32(header_.data() + 4, kept);
    // A pack that drops records drops every deleted one, so the count becomes 0; if none were
    // dropped, it stays as it was. For example, 100 records with 7 deleted give kept = 93 and a
    // count of 0.
    deleted_count_ = kept == physical_count_ ? deleted_count_ : 0;
    flushed_count_ = physical_count_ = kept;
    dirty_ = false;
    Remap();
    return {};
}

}  // namespace vorlant
