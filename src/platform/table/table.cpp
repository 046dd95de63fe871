/*
 * Implements the open table: loading and checking its files, mapping records into memory, counting
 * and navigating the visible records, and reading the current record's fields. Load opens and
 * locks the file, parses the header into layout_, opens any memo companion, maps the file and
 * moves to the first record. Records up to flushed_count_ are read through a read-only shared
 * mapping; later records come from the appended_ buffer. In shared modes RefreshCount rereads the
 * stored record count, so records other users append become reachable. Navigation follows file
 * order or an attached RecordOrder and skips deleted records. While a record is being edited, the
 * getters read from the edit buffer and from any pending memos.
 */
#include "platform/table/table.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/base/missing_values.h"
#include "platform/table/byte_order.h"
#include "platform/table/field_codec.h"
#include "platform/table/table_files.h"
#include "platform/table/table_writer.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// Names compare case-insensitively through std::toupper, so "name" finds the field "NAME".
bool SameName(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) {
               return std::toupper(static_cast<unsigned char>(a)) ==
                      std::toupper(static_cast<unsigned char>(b));
           });
}

}  // namespace

TableResult<std::unique_ptr<Table>> Table::Open(const std::filesystem::path& path, OpenMode mode) {
    std::unique_ptr<Table> table(new Table());
    // When loading fails, the table object is destroyed here, and its destructor's Close releases
    // any descriptor that Load opened.
    if (TableStatus status = table->Load(path, mode); !status) return status;
    return table;
}

Table::~Table() {
    (void)Close();
}

TableStatus Table::Load(const std::filesystem::path& path, OpenMode mode) {
    path_ = path;
    mode_ = mode;
    descriptor_ =
        ::open(path.c_str(), (mode == OpenMode::kReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (descriptor_ < 0) return SystemFailure("open the table", path);
    // The second argument asks for exclusive use; a failure means another program holds a lock
    // that conflicts with the mode asked for, and the message names that case.
    if (!TryLockFile(descriptor_, mode == OpenMode::kExclusive)) {
        return TableStatus::Failure(
            fmt::format("The table {} is {} by another program", path.string(),
                        mode == OpenMode::kExclusive ? "in use" : "opened exclusively"));
    }
    // Only exclusive use knows that no other program is rewriting this table's files;
    // the writers' own locks keep even this process's writes in flight safe.
    if (mode == OpenMode::kExclusive) {
        (void)RemoveStaleTemporaries(path.parent_path(), path.stem().string());
    }
    std::uint64_t size = DescriptorSize(descriptor_);
    std::string prefix(kHeaderPrefixSize, '\0');
    // The fixed prefix must be present before the header length it stores can be read.
    if (size < kHeaderPrefixSize) {
        return TableStatus::Failure(
            fmt::format("{}: the file is too short to be a table", path.string()));
    }
    if (TableStatus status = ReadAt(descriptor_, 0, prefix.data(), prefix.size(), path); !status) {
        return status;
    }
    // The prefix yields the full header length; only then is the whole header read and parsed
    // against the file size.
    auto header_length = ReadHeaderLength(prefix, size);
    if (!header_length)
        return TableStatus::Failure(path.string() + ": " + header_length.ErrorText());
    header_.assign(*header_length, '\0');
    if (TableStatus status = ReadAt(descriptor_, 0, header_.data(), header_.size(), path);
        !status) {
        return status;
    }
    auto layout = ParseTableHeader(header_, size);
    if (!layout) return TableStatus::Failure(path.string() + ": " + layout.ErrorText());
    layout_ = std::move(layout).Value();
    // Both counts start at the header's count, since nothing has been appended yet.
    physical_count_ = flushed_count_ = layout_.record_count;

    if (layout_.memo_format != MemoFormat::kNone) {
        MemoFormat format = layout_.memo_format;
        std::filesystem::path memo_path =
            CompanionPath(path, format == MemoFormat::kFpt ? "FPT" : "DBT");
        std::error_code error;
        // A table marked for FPT memos whose .FPT file is absent falls back to a .DBT companion if
        // one exists, and layout_ then records DBT.
        if (!std::filesystem::exists(memo_path, error) && format == MemoFormat::kFpt &&
            std::filesystem::exists(CompanionPath(path, "DBT"), error)) {
            format = MemoFormat::kDbt;
            memo_path = CompanionPath(path, "DBT");
        }
        if (!std::filesystem::exists(memo_path, error)) {
            return TableStatus::Failure(
                fmt::format("The memo file {} of the table is missing", memo_path.string()));
        }
        layout_.memo_format = format;
        // A read-only table opens its memo file read only as well; MemoFile itself also refuses
        // writes to DBT files.
        auto memo = MemoFile::Open(memo_path, format, mode != OpenMode::kReadOnly);
        if (!memo) return memo.Status();
        memo_ = std::move(memo).Value();
    }
    // The blank record is built from the final layout, after the memo format may have changed to
    // DBT.
    blank_record_ = BlankRecordFor(layout_);
    // The file is mapped before First, because finding the first record means reading deletion
    // marks.
    Remap();
    First();
    return {};
}

TableStatus Table::Close() {
    if (descriptor_ < 0) return {};
    Cancel();
    AbandonAppendBatch();  // an uncommitted batch never joins the table
    TableStatus status = Flush();
    // A Flush error is kept first; a failed sync is reported only when Flush succeeded, and the
    // memo file's sync error only when both did.
    if (dirty_ && ::fdatasync(descriptor_) != 0 && status) status = SystemFailure("write", path_);
    if (memo_) {
        if (TableStatus memo_status = memo_->Sync(); !memo_status && status) status = memo_status;
        memo_.reset();
    }
    Unmap();
    ::close(descriptor_);
    descriptor_ = -1;
    current_ = 0;
    // A closed table has no current record and reads as both before the start and past the end.
    bof_ = eof_ = true;
    return status;
}

TableStatus Table::Flush() {
    if (descriptor_ < 0) return {};
    if (TableStatus status = FlushAppended(); !status) return status;
    // Shared users write the header with each append, under its lock; a header written
    // here could carry a count that another user has since raised.
    return dirty_ && mode_ == OpenMode::kExclusive ? WriteHeaderPrefix() : TableStatus();
}

int Table::FieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layout_.fields.size(); ++i) {
        if (SameName(layout_.fields[i].Name(), name)) return static_cast<int>(i);
    }
    return -1;
}

// ---- Storage

std::uint64_t Table::RecordOffset(std::uint32_t record) const {
    // Records are numbered from 1, and record 1 starts right after the header. With a 257-byte
    // header and 30-byte records, record 3 starts at 257 + 2 * 30 = 317.
    return layout_.header_length + static_cast<std::uint64_t>(record - 1) * layout_.record_length;
}

void Table::Unmap() const {
    // map_ is a const pointer for reading, but munmap takes a non-const one.
    if (map_ != nullptr) ::munmap(const_cast<char*>(map_), map_size_);
    map_ = nullptr;
    map_size_ = 0;
    mapped_records_ = 0;
}

void Table::Remap() const {
    Unmap();
    std::uint64_t size = DescriptorSize(descriptor_);
    // A file with no bytes past the header is not mapped, and map_ stays null.
    if (size <= layout_.header_length) return;
    void* address = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor_, 0);
    // A failed mapping leaves no records mapped, so RecordBytesBeyondMap finds nothing there.
    if (address == MAP_FAILED) return;
    map_ = static_cast<const char*>(address);
    map_size_ = size;
    std::uint64_t records = (size - layout_.header_length) / layout_.record_length;
    // Mapped records are capped at flushed_count_, so bytes in the file past the records the table
    // counts are never reached through the map.
    mapped_records_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(records, flushed_count_));
}

void Table::RefreshCount() const {
    // In exclusive use the table alone changes the count, so there is nothing to reread.
    if (mode_ == OpenMode::kExclusive || descriptor_ < 0) return;
    char bytes[4];
    // Header bytes 4 to 7 hold the record count, little-endian; if the read fails, the old count
    // is kept.
    if (!ReadAt(descriptor_, 4, bytes, 4, path_)) return;
    std::uint32_t count = LoadLittle32(bytes);
    // The count only ever grows here; a smaller stored count is ignored.
    if (count <= flushed_count_) return;
    // Another user appended; believe only what the file really holds.
    std::uint64_t size = DescriptorSize(descriptor_);
    std::uint64_t fitting =
        size > layout_.header_length ? (size - layout_.header_length) / layout_.record_length : 0;
    // A header that claims 100 records over a file holding 98 whole records gives 98.
    count = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, fitting));
    if (count > flushed_count_) flushed_count_ = physical_count_ = count;
}

const char* Table::RecordBytesBeyondMap(std::uint32_t record) const {
    if (record == 0) return nullptr;
    // A record past the known count may have been appended by another user, so the count is
    // refreshed once before giving up.
    if (record > physical_count_) RefreshCount();
    if (record > physical_count_) return nullptr;
    // Appended records that are not yet flushed lie in appended_ in order, with record
    // flushed_count_ + 1 in its first slot.
    if (record > flushed_count_) {
        return appended_.data() +
               static_cast<std::size_t>(record - flushed_count_ - 1) * layout_.record_length;
    }
    // The file may have grown since it was mapped; remapping brings newly counted records into
    // view.
    Remap();
    // Because record is not 0, this one unsigned comparison checks 1 <= record <= mapped_records_.
    if (record - 1U < mapped_records_) return RecordBytes(record);
    return nullptr;
}

TableResult<std::string> Table::ReadMemo(std::uint32_t block) const {
    if (block == 0) return std::string();
    if (!memo_) return TableStatus::Failure("The table has no memo file");
    return memo_->Read(block);
}

// ---- Counting and navigation

bool Table::IsDeleted(std::uint32_t record) const {
    const char* bytes = RecordBytes(record);
    // A record that cannot be read counts as deleted, so counting and navigation skip it.
    return bytes == nullptr || bytes[0] == kDeletedMark;
}

std::uint32_t Table::RecordCount() const {
    // With an order set, the view's own count is returned, without checking deletion marks.
    if (order_ != nullptr) return static_cast<std::uint32_t>(order_->Count());
    RefreshCount();
    // Other users may delete records at any time, so shared use counts afresh.
    if (deleted_count_ < 0 || mode_ != OpenMode::kExclusive) {
        std::int64_t deleted = 0;
        for (std::uint32_t record = 1; record <= physical_count_; ++record) {
            if (IsDeleted(record)) ++deleted;
        }
        deleted_count_ = deleted;
    }
    return physical_count_ - static_cast<std::uint32_t>(deleted_count_);
}

std::vector<std::uint32_t> Table::VisibleRecords() const {
    std::vector<std::uint32_t> records;
    // Unlike RecordCount, the ordered case here drops records marked deleted.
    if (order_ != nullptr) {
        for (std::size_t position = 0; position < order_->Count(); ++position) {
            std::uint32_t record = order_->RecordAt(position);
            if (!IsDeleted(record)) records.push_back(record);
        }
        return records;
    }
    RefreshCount();
    for (std::uint32_t record = 1; record <= physical_count_; ++record) {
        if (!IsDeleted(record)) records.push_back(record);
    }
    return records;
}

void Table::SetOrder(const RecordOrder* order) {
    order_ = order;
    First();
}

void Table::AddObserver(TableObserver* observer) {
    // Adding the same observer twice registers it only once.
    if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end()) {
        observers_.push_back(observer);
    }
}

void Table::RemoveObserver(TableObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

std::size_t Table::PositionInOrder(std::uint32_t record) const {
    std::optional<std::size_t> position = order_->PositionOf(record);
    // kNoPosition, with all bits set, stands for a record the view leaves out.
    return position ? *position : kNoPosition;
}

std::uint32_t Table::NextLive(std::uint32_t after) const {
    // The loop ends at the first live record, or when even a refreshed count gives no record past
    // the last one checked.
    for (std::uint32_t record = after + 1;; ++record) {
        if (record > physical_count_) RefreshCount();
        if (record > physical_count_) return 0;
        if (!IsDeleted(record)) return record;
    }
}

std::uint32_t Table::PriorLive(std::uint32_t before) const {
    // The start is clamped to one past the last record, so the first record checked is at most the
    // last one.
    for (std::uint32_t record = std::min(before, physical_count_ + 1); record > 1;) {
        --record;
        if (!IsDeleted(record)) return record;
    }
    return 0;
}

// The visible neighbour of `from` (0: before the start or after the end) in navigation
// order, or 0 when there is none.
std::uint32_t Table::Neighbour(std::uint32_t from, bool forward) const {
    if (order_ == nullptr) {
        if (forward) return NextLive(from);
        // Going backward from 0 means going from the end: physical_count_ + 1 makes PriorLive
        // start with the last record.
        return PriorLive(from == 0 ? physical_count_ + 1 : from);
    }
    std::size_t count = order_->Count();
    // A record the view leaves out gives kNoPosition, which starts the walk at the view's ends,
    // just as 0 does.
    std::size_t position = from == 0 ? kNoPosition : PositionInOrder(from);
    if (forward) {
        for (std::size_t p = position == kNoPosition ? 0 : position + 1; p < count; ++p) {
            if (!IsDeleted(order_->RecordAt(p))) return order_->RecordAt(p);
        }
    } else {
        // Testing p > 0 and then decrementing keeps the unsigned position from wrapping below
        // zero.
        for (std::size_t p = position == kNoPosition ? count : position; p > 0;) {
            --p;
            if (!IsDeleted(order_->RecordAt(p))) return order_->RecordAt(p);
        }
    }
    return 0;
}

bool Table::First() {
    // Each move first posts a record that is being edited; if posting fails, the cursor stays
    // where it was.
    if (!PostIfEditing()) return false;
    current_ = Neighbour(0, true);
    // bof_ is set even when a record is found; eof_ is set only when no record is visible.
    bof_ = true;
    eof_ = current_ == 0;
    return current_ != 0;
}

bool Table::Last() {
    if (!PostIfEditing()) return false;
    current_ = Neighbour(0, false);
    eof_ = true;
    bof_ = current_ == 0;
    return current_ != 0;
}

bool Table::Next() {
    if (!PostIfEditing()) return false;
    // With no current record there is no neighbour, so Next only sets eof_ and leaves current_ as
    // it is.
    std::uint32_t next = current_ == 0 ? 0 : Neighbour(current_, true);
    if (next == 0) {
        eof_ = true;
        return false;
    }
    current_ = next;
    bof_ = eof_ = false;
    return true;
}

bool Table::Prior() {
    if (!PostIfEditing()) return false;
    std::uint32_t prior = current_ == 0 ? 0 : Neighbour(current_, false);
    if (prior == 0) {
        bof_ = true;
        return false;
    }
    current_ = prior;
    bof_ = eof_ = false;
    return true;
}

TableStatus Table::GoTo(std::uint32_t record) {
    if (TableStatus status = PostIfEditing(); !status) return status;
    // An unknown number may belong to another user's append, so the count is refreshed before the
    // number is rejected.
    if (record == 0 || record > physical_count_) RefreshCount();
    if (record == 0 || record > physical_count_) {
        return TableStatus::Failure(fmt::format("There is no record {}", record));
    }
    if (IsDeleted(record)) return TableStatus::Failure(fmt::format("Record {} is deleted", record));
    // With an order set, a live record that the view leaves out cannot become current.
    if (order_ != nullptr && PositionInOrder(record) == kNoPosition) {
        return TableStatus::Failure(fmt::format("Record {} is outside the current view", record));
    }
    current_ = record;
    bof_ = eof_ = false;
    return {};
}

// ---- Reading the current record

const char* Table::CurrentRecordBytes() const {
    // While editing, fields are read from the edit buffer rather than the file, so the getters see
    // unsaved values.
    if (state_ != EditState::kBrowse) return edit_buffer_.data();
    return current_ == 0 ? nullptr : RecordBytes(current_);
}

const std::string* Table::PendingMemo(int field) const {
    // Memos assigned during editing are held here by field index until they are posted, and they
    // take the place of the stored block.
    for (const auto& [index, bytes] : pending_memos_) {
        if (index == field) return &bytes;
    }
    return nullptr;
}

bool Table::IsEmpty(int field) const {
    const char* record = CurrentRecordBytes();
    if (record == nullptr || !ValidField(field)) return true;
    if (IsMemoKind(Field(field).Kind())) {
        // Some writers give an empty memo a block of its own.
        if (FieldIsEmpty(Field(field), record) && PendingMemo(field) == nullptr) return true;
        TableResult<std::string> memo = GetMemo(field);
        return !memo || memo->empty();
    }
    return FieldIsEmpty(Field(field), record);
}

double Table::GetDouble(int field) const {
    const char* record = CurrentRecordBytes();
    // With no current record or a bad field index, the missing value SYSMIS is returned.
    return record == nullptr || !ValidField(field) ? SYSMIS : FieldDouble(Field(field), record);
}

std::int64_t Table::GetInteger(int field) const {
    const char* record = CurrentRecordBytes();
    // Bad input gives kEmptyInteger, just as GetDouble gives SYSMIS.
    return record == nullptr || !ValidField(field) ? kEmptyInteger
                                                   : FieldInteger(Field(field), record);
}

bool Table::GetBoolean(int field) const {
    const char* record = CurrentRecordBytes();
    return record != nullptr && ValidField(field) && FieldBoolean(Field(field), record);
}

std::string Table::GetText(int field) const {
    const char* record = CurrentRecordBytes();
    if (record == nullptr || !ValidField(field)) return {};
    if (IsMemoKind(Field(field).Kind())) {
        TableResult<std::string> memo = GetMemo(field);
        // Memo text is held as Windows-1252 and returned as UTF-8; a memo that cannot be read
        // gives an empty string.
        return memo ? Windows1252ToUtf8(*memo) : std::string();
    }
    return FieldText(Field(field), record);
}

TableResult<std::string> Table::GetMemo(int field) const {
    if (!ValidField(field) || !IsMemoKind(Field(field).Kind())) {
        return TableStatus::Failure(fmt::format("Field {} is not a memo field", field + 1));
    }
    // A pending memo takes precedence over the block in the record, so reads during editing see
    // the new text.
    if (const std::string* pending = PendingMemo(field)) return *pending;
    const char* record = CurrentRecordBytes();
    if (record == nullptr) return std::string();
    // The block number comes from the record's memo field; block 0 reads as an empty memo.
    return ReadMemo(FieldMemoBlock(Field(field), record));
}

}  // namespace vorlant
