#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/table/dbf_header.h"
#include "platform/table/field_types.h"
#include "platform/table/memo_file.h"
#include "platform/table/record_order.h"
#include "platform/table/table_status.h"

namespace vorlant {

// How a table is opened. Exclusive use keeps every other opener out; shared use lets
// several processes read and write, each header update and record edit under a lock;
// read-only use shares with other readers and shared writers.
enum class OpenMode : std::uint8_t { kExclusive, kShared, kReadOnly };

// Browse: reading; Edit: the current record is being changed; Insert: a new record is
// being filled and will be appended by Post.
enum class EditState : std::uint8_t { kBrowse, kEdit, kInsert };

// Reports how far a long operation has come; returning false cancels it, leaving every
// file as it was.
using ProgressCallback = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// An open dBase table (.DBF with its .FPT or .DBT memo file) with a cursor over its
// records. Record numbers count from 1 in file order; records marked deleted are never
// visible and never counted. Reading is served from a mapping of the file, so reading a
// field costs a decode, not a system call.
class Table {
public:
    static TableResult<std::unique_ptr<Table>> Open(const std::filesystem::path& path,
                                                    OpenMode mode);
    // Closes the table; an unposted edit is cancelled.
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Writes what is pending, updates the header and releases the file; the object
    // must not be used afterwards except to be destroyed.
    TableStatus Close();
    // Writes appended records and the header now (they are otherwise batched).
    TableStatus Flush();

    const std::filesystem::path& Path() const { return path_; }
    OpenMode Mode() const { return mode_; }
    std::uint8_t Version() const { return layout_.version; }
    MemoFormat MemoKind() const { return layout_.memo_format; }
    // Block size of the memo file, 0 without one.
    std::uint32_t MemoBlockSize() const { return memo_ ? memo_->BlockSize() : 0; }

    // ---- Fields
    int FieldCount() const { return static_cast<int>(layout_.fields.size()); }
    const FieldInfo& Field(int index) const {
        return layout_.fields[static_cast<std::size_t>(index)];
    }
    std::span<const FieldInfo> Fields() const { return layout_.fields; }
    // Bytes of one record, its deletion flag included.
    std::size_t RecordLength() const { return layout_.record_length; }
    // Position of the field named `name` in any letter case, or -1.
    int FieldIndex(std::string_view name) const;

    // ---- Counting and navigation
    // Visible records: live records in file order, or the members of the order.
    std::uint32_t RecordCount() const;
    // Records in the file, deleted ones included; the highest record number.
    std::uint32_t PhysicalRecordCount() const { return physical_count_; }
    // Navigation follows `order` (not owned; nullptr for file order) and starts at its
    // first record.
    void SetOrder(const RecordOrder* order);
    const RecordOrder* Order() const { return order_; }

    // First and Last return whether a record is current; Next and Prior whether the
    // cursor moved. Bof is set by First and by Prior at the start, Eof by Last and by
    // Next at the end; both hold on an empty table. A pending edit is posted first; if
    // that fails the cursor stays and Post tells why.
    bool First();
    bool Last();
    bool Next();
    bool Prior();
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    // Makes a visible record current.
    TableStatus GoTo(std::uint32_t record);
    // Current record number; 0 when there is none.
    std::uint32_t RecordNumber() const { return current_; }
    bool IsDeleted(std::uint32_t record) const;

    void AddObserver(TableObserver* observer);
    void RemoveObserver(TableObserver* observer);

    // ---- The current record's fields (what is being edited, while editing). Without a
    // current record every field reads as empty.
    bool IsEmpty(int field) const;
    double GetDouble(int field) const;
    std::int64_t GetInteger(int field) const;
    bool GetBoolean(int field) const;
    // UTF-8 text; memo and blob contents are converted from Windows-1252 (a memo that
    // cannot be read gives an empty text: GetMemo tells why).
    std::string GetText(int field) const;
    // The stored bytes of a memo or blob field.
    TableResult<std::string> GetMemo(int field) const;

    // ---- Editing
    EditState State() const { return state_; }
    TableStatus Edit();
    // Starts a new record: text-coded fields blank, double fields SYSMIS, integer fields
    // the integer mark. Post appends it.
    TableStatus Append();
    TableStatus Post();
    void Cancel();
    // Setters need Edit or Append first. Empty texts and SYSMIS store the empty state.
    TableStatus SetText(int field, std::string_view text);
    TableStatus SetDouble(int field, double value);
    TableStatus SetInteger(int field, std::int64_t value);
    TableStatus SetBoolean(int field, bool value);
    // Raw bytes of a memo or blob field (no code-page conversion).
    TableStatus SetBytes(int field, std::string_view bytes);
    TableStatus SetEmpty(int field);
    // Marks the current record deleted and moves to the next visible one (or the prior
    // one at the end).
    TableStatus Delete();
    // Removes deleted records from the file (exclusive use only). Memo contents stay
    // where they are; the file is replaced in one rename.
    TableStatus Pack(const ProgressCallback& progress = {});
    // Changes records in place in a copy of the file (`edit` gets each record's number and
    // bytes, deleted ones included) and renames the copy over the table, so a failure, a
    // cancel or a kill leaves the table as it was. Exclusive use only; record numbers, the
    // order and the current record stay, and observers hear of each changed record.
    using RecordEditor = std::function<TableStatus(std::uint32_t record, char* bytes)>;
    TableStatus RewriteRecords(const RecordEditor& edit, const ProgressCallback& progress = {});

    // Appends between BeginAppendBatch and CommitAppendBatch join the table together: the
    // records are written as they come, but the header count that makes them part of the
    // table is raised only by the commit, so a failure, a kill or AbandonAppendBatch
    // leaves the table as it was (memo blocks written meanwhile stay unused). Not in
    // shared use, where every append must raise the count under the header lock.
    TableStatus BeginAppendBatch();
    TableStatus CommitAppendBatch();
    void AbandonAppendBatch();

    // ---- Raw access for fast passes over many records
    // Bytes of a record as stored (deletion flag first), or nullptr for a number outside
    // the file. Valid until the next append, flush or pack. Decode with field_codec.h.
    const char* RecordBytes(std::uint32_t record) const {
        if (record - 1U < mapped_records_) {
            return map_ + layout_.header_length +
                   static_cast<std::size_t>(record - 1) * layout_.record_length;
        }
        return RecordBytesBeyondMap(record);
    }
    // Bytes of the current record as the field getters see them (the edit buffer while
    // editing); nullptr without a current record.
    const char* CurrentRecordBytes() const;
    // The visible records in navigation order, without moving the cursor.
    std::vector<std::uint32_t> VisibleRecords() const;
    // Reads memo `block` of the table's memo file.
    TableResult<std::string> ReadMemo(std::uint32_t block) const;

private:
    Table() = default;
    TableStatus Load(const std::filesystem::path& path, OpenMode mode);
    const char* RecordBytesBeyondMap(std::uint32_t record) const;
    void Remap() const;
    void Unmap() const;
    void RefreshCount() const;
    std::uint64_t RecordOffset(std::uint32_t record) const;
    TableStatus CheckWritable() const;
    TableStatus CheckEditing(int field) const;
    TableStatus PostIfEditing();
    TableStatus WriteRecord(std::uint32_t record, const char* bytes);
    TableResult<std::uint32_t> AppendRecord(const char* bytes);
    TableStatus FlushAppended();
    TableStatus WriteHeaderPrefix();
    // Writes the records `keep` passes (it may change their bytes) into a new file that
    // replaces this one; `operation` names what is done in error texts.
    TableStatus ReplaceRecords(
        const std::function<TableResult<bool>(std::uint32_t, std::string&)>& keep,
        const ProgressCallback& progress, std::string_view operation);
    void ReleaseRecordLock();
    bool ValidField(int field) const { return field >= 0 && field < FieldCount(); }
    const std::string* PendingMemo(int field) const;
    std::uint32_t Neighbour(std::uint32_t from, bool forward) const;
    std::uint32_t NextLive(std::uint32_t after) const;
    std::uint32_t PriorLive(std::uint32_t before) const;
    std::size_t PositionInOrder(std::uint32_t record) const;

    std::filesystem::path path_;
    OpenMode mode_ = OpenMode::kReadOnly;
    int descriptor_ = -1;
    std::string header_;  // the header as read, updated in place
    TableLayout layout_;
    std::unique_ptr<MemoFile> memo_;

    // Records 1..flushed_count_ are in the file; the rest wait in appended_.
    mutable const char* map_ = nullptr;
    mutable std::size_t map_size_ = 0;
    mutable std::uint32_t mapped_records_ = 0;
    mutable std::uint32_t flushed_count_ = 0;
    mutable std::uint32_t physical_count_ = 0;
    mutable std::int64_t deleted_count_ = -1;  // -1 until counted
    std::string appended_;
    bool dirty_ = false;

    std::uint32_t current_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    const RecordOrder* order_ = nullptr;
    std::vector<TableObserver*> observers_;

    EditState state_ = EditState::kBrowse;
    std::string edit_buffer_;
    std::string blank_record_;
    std::vector<std::pair<int, std::string>> pending_memos_;
    bool record_locked_ = false;
    std::optional<std::uint32_t> batch_start_;  // record count when an append batch began
};

}  // namespace vorlant
