/*
 * Builds whole tables with TableWriter and renames them into place. CreateTable writes an empty
 * table, RestructureTable rewrites a table with a new field list, and CopyTable writes an open
 * table's visible records to another path. PlanFields turns a RestructurePlan into the ordered new
 * field list with each field's source index. FieldTransfer moves each kept value into the new
 * layout, converting it or emptying it, and RecordFill lets the plan's filler set the added
 * fields. CreateTable and CopyTable hold an exclusive flock on an existing target through
 * ReplaceLock until the commit, while RestructureTable opens its source in exclusive mode instead.
 */
#include "platform/table/table_operations.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/table/field_codec.h"
#include "platform/table/table_files.h"
#include "platform/table/table_writer.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

// Progress is reported after every 4096th record (4096, 8192, …) and once more with the total
// after the commit.
constexpr std::uint32_t kProgressStep = 4096;

// Holds an exclusive lock on a table about to be replaced, so that nobody opens it
// between the check and the rename.
class ReplaceLock {
public:
    ReplaceLock() = default;
    explicit ReplaceLock(int descriptor) : descriptor_(descriptor) {}
    ReplaceLock(ReplaceLock&& other) noexcept : descriptor_(other.descriptor_) {
        other.descriptor_ = -1;
    }
    ReplaceLock& operator=(ReplaceLock&&) = delete;
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;
    ~ReplaceLock() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

private:
    int descriptor_ = -1;
};

TableResult<ReplaceLock> LockForReplacing(const std::filesystem::path& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Any open failure, a missing file among them, yields an empty lock, and the caller goes on to
    // write the table.
    if (descriptor < 0) return ReplaceLock();  // nothing to replace
    // The descriptor is wrapped before the lock attempt, so it is closed when the attempt fails
    // and the failure is returned.
    ReplaceLock lock(descriptor);
    if (!TryLockFile(descriptor, true)) {
        return TableStatus::Failure(
            fmt::format("The table {} is in use by another program", path.string()));
    }
    return lock;
}

// Fields equal in kind, length, decimals and raw letter hold their values in identical bytes, so
// Move can copy them without decoding.
bool SameStorage(const FieldDefinition& left, const FieldDefinition& right) {
    return left.kind == right.kind && left.length == right.length &&
           left.decimals == right.decimals && left.raw_letter == right.raw_letter;
}

bool IsTextKind(FieldKind kind) {
    return kind == FieldKind::kCharacter || kind == FieldKind::kRaw || IsMemoKind(kind);
}

// Moves field values from records of one table into records of a new one, converting
// where the storage differs.
class FieldTransfer {
public:
    FieldTransfer(const Table& source, TableWriter& writer, bool share_memo_blocks)
        : source_(source), writer_(writer), share_memo_blocks_(share_memo_blocks) {}

    // Checks in this order: a memo target, an empty source value, storage equal to the source,
    // then conversion through memo text, plain text or a double. A read or write of memo contents
    // can fail the operation. A failed conversion never does.
    TableStatus Move(const FieldInfo& from, const char* source_record, const FieldInfo& to,
                     char* target_record, std::uint32_t record_number) {
        if (IsMemoKind(to.Kind()))
            return MoveIntoMemo(from, source_record, to, target_record, record_number);
        // An empty source value gives an empty target of any kind, so no conversion is tried.
        if (FieldIsEmpty(from, source_record)) return EncodeEmpty(to, target_record);
        if (SameStorage(from.definition, to.definition)) {
            std::memcpy(target_record + to.offset, source_record + from.offset,
                        static_cast<std::size_t>(to.Length()));
            return {};
        }
        TableStatus status;
        if (IsMemoKind(from.Kind())) {
            auto memo = ReadMemo(from, source_record, record_number);
            if (!memo) return memo.Status();
            status = EncodeText(to, target_record, Windows1252ToUtf8(*memo));
        } else if (IsTextKind(to.Kind()) || IsTextKind(from.Kind())) {
            status = EncodeText(to, target_record, FieldText(from, source_record));
        } else {
            status = EncodeDouble(to, target_record, FieldDouble(from, source_record));
        }
        // A value whose conversion fails is replaced by the field's empty value and counted in the
        // report, and the rest of the record carries on.
        if (!status) {
            (void)EncodeEmpty(to, target_record);
            ++values_emptied_;
        }
        return {};
    }

    std::uint64_t ValuesEmptied() const { return values_emptied_; }

private:
    TableResult<std::string> ReadMemo(const FieldInfo& from, const char* source_record,
                                      std::uint32_t record_number) {
        auto memo = source_.ReadMemo(FieldMemoBlock(from, source_record));
        if (!memo) {
            // Prefixes the memo error with the record number and field name, so the user can find
            // the damaged value.
            return TableStatus::Failure(fmt::format("Record {}, field {}: {}", record_number,
                                                    from.Name(), memo.ErrorText()));
        }
        return memo;
    }

    TableStatus MoveIntoMemo(const FieldInfo& from, const char* source_record, const FieldInfo& to,
                             char* target_record, std::uint32_t record_number) {
        std::string bytes;
        if (IsMemoKind(from.Kind())) {
            std::uint32_t block = FieldMemoBlock(from, source_record);
            // The new table writes into the same memo file, so the old block number still names
            // the same contents and nothing is copied.
            if (share_memo_blocks_) {
                SetFieldMemoBlock(to, target_record, block);
                return {};
            }
            auto memo = ReadMemo(from, source_record, record_number);
            if (!memo) return memo.Status();
            bytes = std::move(memo).Value();
        } else if (!FieldIsEmpty(from, source_record)) {
            // Field text is UTF-8 while memo contents are stored as Windows-1252. An empty text
            // field leaves bytes empty, and that empty string still goes to AddMemo.
            bytes = Utf8ToWindows1252(FieldText(from, source_record));
        }
        auto block = writer_.AddMemo(bytes, BlockTypeFor(to.Kind()));
        if (!block) return block.Status();
        SetFieldMemoBlock(to, target_record, *block);
        return {};
    }

    const Table& source_;
    TableWriter& writer_;
    bool share_memo_blocks_;
    std::uint64_t values_emptied_ = 0;
};

// The field list after a restructuring, each with the source field it comes from (-1
// for a new field).
struct PlannedFields {
    std::vector<FieldDefinition> definitions;
    std::vector<int> sources;
};

// Example: fields A, B, C; drop B; change C to position 1; add D. The kept list is A(0), C(2). The
// change gives C position 1, and D is appended, so the list is A, C, D with positions 0, 1, 0. C
// takes slot 0, then A and D fill slots 1 and 2, giving C, A, D.
TableResult<PlannedFields> PlanFields(const Table& table, const RestructurePlan& plan) {
    // Every dropped name is checked first, so an unknown name fails before any planning.
    for (const std::string& name : plan.dropped) {
        if (table.FieldIndex(name) < 0) {
            return TableStatus::Failure(fmt::format("There is no field {} to drop", name));
        }
    }
    PlannedFields planned;
    std::vector<int> positions;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const FieldInfo& field = table.Field(i);
        bool dropped = false;
        for (const std::string& name : plan.dropped)
            dropped = dropped || table.FieldIndex(name) == i;
        if (dropped) continue;
        planned.definitions.push_back(field.definition);
        planned.sources.push_back(i);
        positions.push_back(0);
    }
    for (const FieldChange& change : plan.changed) {
        int source = table.FieldIndex(change.old_name);
        auto kept = std::find(planned.sources.begin(), planned.sources.end(), source);
        // A change that names a dropped field also fails here, because that field's index is no
        // longer among the sources. A second change to one field replaces the first.
        if (source < 0 || kept == planned.sources.end()) {
            return TableStatus::Failure(
                fmt::format("There is no field {} to change", change.old_name));
        }
        auto index = static_cast<std::size_t>(kept - planned.sources.begin());
        planned.definitions[index] = change.definition;
        positions[index] = change.position;
    }
    for (const FieldDefinition& added : plan.added) {
        planned.definitions.push_back(added);
        planned.sources.push_back(-1);
        positions.push_back(0);
    }
    // Fields with a position take it; the others fill the free places in their order.
    std::size_t count = planned.definitions.size();
    // slots maps each final place to an index in planned, and -1 marks a free place. Position 0
    // means no place was asked.
    std::vector<int> slots(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
        if (positions[i] == 0) continue;
        auto slot = static_cast<std::size_t>(positions[i] - 1);
        // With 3 fields, position 4 gives slot 3 and fails. A negative position wraps to a huge
        // slot and fails too, as does a second claim on one place.
        if (slot >= count || slots[slot] >= 0) {
            return TableStatus::Failure(fmt::format("Field {} cannot take position {}",
                                                    planned.definitions[i].name, positions[i]));
        }
        slots[slot] = static_cast<int>(i);
    }
    std::size_t next_free = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (positions[i] != 0) continue;
        while (slots[next_free] >= 0) ++next_free;
        slots[next_free] = static_cast<int>(i);
    }
    PlannedFields ordered;
    for (int slot : slots) {
        ordered.definitions.push_back(planned.definitions[static_cast<std::size_t>(slot)]);
        ordered.sources.push_back(planned.sources[static_cast<std::size_t>(slot)]);
    }
    // The definitions are checked after ordering, so the rules see the final list.
    if (TableStatus status = CheckTableDefinitions(ordered.definitions); !status) return status;
    return ordered;
}

// The filler refers to added fields by their index among the added fields, in the new table's
// order. SetRecord must point it at the current record before it is called.
class RecordFill final : public FilledRecord {
public:
    RecordFill(std::vector<FieldInfo> fields, TableWriter& writer)
        : fields_(std::move(fields)), writer_(writer) {}

    void SetRecord(char* record) { record_ = record; }

    const FieldInfo& Field(std::size_t filled) const override { return fields_.at(filled); }

    TableStatus SetDouble(std::size_t filled, double value) override {
        return EncodeDouble(Field(filled), record_, value);
    }

    TableStatus SetText(std::size_t filled, std::string_view text) override {
        const FieldInfo& field = Field(filled);
        if (!IsMemoKind(field.Kind())) return EncodeText(field, record_, text);
        auto block = writer_.AddMemo(Utf8ToWindows1252(text), BlockTypeFor(field.Kind()));
        if (!block) return block.Status();
        SetFieldMemoBlock(field, record_, *block);
        return {};
    }

private:
    std::vector<FieldInfo> fields_;
    TableWriter& writer_;
    char* record_ = nullptr;
};

// The fields a plan's filler writes: the added ones, as the new table lays them out.
std::vector<FieldInfo> AddedFields(const PlannedFields& planned, const TableLayout& layout) {
    std::vector<FieldInfo> added;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        if (planned.sources[i] < 0) added.push_back(layout.fields[i]);
    }
    return added;
}

}  // namespace

TableStatus CreateTable(const std::filesystem::path& path,
                        std::span<const FieldDefinition> fields) {
    // Invalid definitions fail before any lock or file is taken, so an existing table stays
    // untouched.
    if (TableStatus status = CheckTableDefinitions(fields); !status) return status;
    // The lock lives until this function returns, past the Commit, so nobody opens the old table
    // while it is being replaced.
    auto lock = LockForReplacing(path);
    if (!lock) return lock.Status();
    auto writer = TableWriter::Begin(path, fields, nullptr);
    if (!writer) return writer.Status();
    // The new table is empty, so it may stand beside the old memo file for a moment.
    return (*writer)->Commit(ReplaceOrder::kTableFirst);
}

TableStatus CreateTable(const std::filesystem::path& path, std::string_view definitions) {
    auto fields = ParseFieldDefinitions(definitions);
    if (!fields) return fields.Status();
    return CreateTable(path, *fields);
}

TableResult<RestructureReport> RestructureTable(const std::filesystem::path& path,
                                                const RestructurePlan& plan,
                                                const ProgressCallback& progress) {
    auto opened = Table::Open(path, OpenMode::kExclusive);
    if (!opened) return opened.Status();
    Table& source = **opened;
    auto planned = PlanFields(source, plan);
    if (!planned) return planned.Status();

    // Kept memos stay in the table's own memo file; new ones are added at its end.
    std::unique_ptr<MemoFile> shared_memo;
    // Only FPT memos are shared. For other memo kinds, share_memo_blocks is false, so each memo is
    // read and added again through the writer.
    if (source.MemoKind() == MemoFormat::kFpt) {
        auto memo = MemoFile::Open(CompanionPath(path, "FPT"), MemoFormat::kFpt, true);
        if (!memo) return memo.Status();
        shared_memo = std::move(memo).Value();
    }
    auto writer = TableWriter::Begin(path, planned->definitions, shared_memo.get());
    if (!writer) return writer.Status();
    FieldTransfer transfer(source, **writer, shared_memo != nullptr);
    const TableLayout& layout = (*writer)->Layout();
    RecordFill fill(AddedFields(*planned, layout), **writer);
    std::string record;
    std::uint32_t total = source.PhysicalRecordCount();
    // Walks the physical records 1..total, deleted ones included, so record numbers stay the same
    // in the new table.
    for (std::uint32_t number = 1; number <= total; ++number) {
        const char* bytes = source.RecordBytes(number);
        if (bytes == nullptr)
            return TableStatus::Failure(fmt::format("Record {} cannot be read", number));
        // A fresh blank record on each pass gives added fields their blank values when the filler
        // leaves them, and keeps bytes from the previous record out.
        record = (*writer)->BlankRecord();
        record[0] = bytes[0];  // deletion flags are kept
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            int from = planned->sources[i];
            if (from < 0) continue;
            if (TableStatus status = transfer.Move(source.Field(from), bytes, layout.fields[i],
                                                   record.data(), number);
                !status) {
                return status;
            }
        }
        if (plan.fill) {
            fill.SetRecord(record.data());
            // A filler failure returns before Commit, so the old table stays as it was.
            if (TableStatus status = plan.fill(number, fill); !status) {
                return status;
            }
        }
        if (TableStatus status = (*writer)->AddRecord(record.data()); !status) return status;
        if (progress && number % kProgressStep == 0 && !progress(number, total)) {
            return TableStatus::Failure("Restructuring was cancelled; the table is unchanged");
        }
    }
    // The old table never points into a memo file the writer creates, so it can go first.
    if (TableStatus status = (*writer)->Commit(ReplaceOrder::kMemoFirst); !status) return status;
    // The cancel result is ignored here, because the new table is already in place.
    if (progress) progress(total, total);
    return RestructureReport{transfer.ValuesEmptied()};
}

TableStatus CopyTable(const Table& source, const std::filesystem::path& path,
                      const ProgressCallback& progress) {
    std::error_code error;
    // When the target does not exist yet, equivalent sets the error code and returns false, so a
    // new path passes this check.
    if (std::filesystem::equivalent(source.Path(), path, error)) {
        return TableStatus::Failure("A table cannot be copied onto itself");
    }
    auto lock = LockForReplacing(path);
    if (!lock) return lock.Status();
    std::vector<FieldDefinition> fields;
    // The field definitions are the same, so Move mostly copies bytes. Memo fields go through
    // MoveIntoMemo with sharing off, so their contents are copied into the new memo file.
    for (const FieldInfo& field : source.Fields()) fields.push_back(field.definition);
    auto writer = TableWriter::Begin(path, fields, nullptr);
    if (!writer) return writer.Status();
    FieldTransfer transfer(source, **writer, false);
    const TableLayout& layout = (*writer)->Layout();
    std::vector<std::uint32_t> records = source.VisibleRecords();
    std::string record;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const char* bytes = source.RecordBytes(records[i]);
        if (bytes == nullptr) {
            return TableStatus::Failure(fmt::format("Record {} cannot be read", records[i]));
        }
        // The deletion flag byte is left as BlankRecord sets it, and the copy renumbers records
        // from 1, while error texts use the source's record numbers.
        record = (*writer)->BlankRecord();
        for (std::size_t f = 0; f < layout.fields.size(); ++f) {
            if (TableStatus status = transfer.Move(source.Field(static_cast<int>(f)), bytes,
                                                   layout.fields[f], record.data(), records[i]);
                !status) {
                return status;
            }
        }
        if (TableStatus status = (*writer)->AddRecord(record.data()); !status) return status;
        // i + 1 is the number of records written so far, set against the number of records to
        // copy.
        if (progress && (i + 1) % kProgressStep == 0 && !progress(i + 1, records.size())) {
            return TableStatus::Failure("Copying was cancelled; nothing was written");
        }
    }
    // The source stays intact, so a copy interrupted between the two renames can be
    // made again.
    if (TableStatus status = (*writer)->Commit(ReplaceOrder::kTableFirst); !status) return status;
    if (progress) progress(records.size(), records.size());
    return {};
}

}  // namespace vorlant
