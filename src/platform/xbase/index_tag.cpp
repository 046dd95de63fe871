/*
 * Keeps a sorted view of a table's records, ordered by a compiled key expression and filtered by
 * an optional logical condition, and updates it as the table reports changes. Per-record vectors
 * indexed by record number hold membership and the stored key: numeric keys as doubles, string
 * keys as slices into one shared arena string. Rebuild scans every physical record and sorts once.
 * After that, the observer callbacks only update membership and keys and mark records in touched_.
 * The next Count, RecordAt or PositionOf calls Settle to move those records into place. Before
 * gives a total order, ties broken by record number, and the binary searches and merges rely on
 * it.
 */
#include "platform/xbase/index_tag.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/xbase/expression_values.h"

namespace vorlant {
namespace {

// Progress is reported, and cancellation checked, at record 65536, 131072 and every further
// multiple.
constexpr std::uint32_t kProgressStep = 1 << 16;
// The string-key arena is compacted when this much of it, and half of it, is garbage.
constexpr std::size_t kArenaSlack = 1 << 20;

// Numbers in order, with NaN (0/0 in a key) after every number so the order is total.
int CompareNumbers(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // Reached only when a NaN is involved: CompareNumbers(NaN, 5) gives a_nan true and b_nan false
    // and returns 1, while two NaNs compare equal.
    bool a_nan = std::isnan(a);
    bool b_nan = std::isnan(b);
    return a_nan == b_nan ? 0 : (a_nan ? 1 : -1);
}

// A null pointer means the record does not exist; a first byte equal to kDeletedMark means it is
// deleted.
bool IsLive(const char* bytes) {
    return bytes != nullptr && bytes[0] != kDeletedMark;
}

}  // namespace

IndexTag::IndexTag(Table& table, IndexTagDefinition definition, Expression key,
                   std::optional<Expression> condition, bool custom)
    : table_(&table),
      definition_(std::move(definition)),
      key_(std::move(key)),
      condition_(std::move(condition)),
      custom_(custom) {}

// Unhooks itself from the table and clears the table's order if that order is this tag, so the
// table keeps no pointer to a destroyed tag.
IndexTag::~IndexTag() {
    table_->RemoveObserver(this);
    if (table_->Order() == this) table_->SetOrder(nullptr);
}

TableResult<Expression> IndexTag::CompileKey(const Table& table, const std::string& key) {
    CompiledExpression compiled = Expression::Compile(key, table);
    if (!compiled.Ok()) {
        return TableStatus::Failure("The key expression is not valid: " + compiled.error.Text());
    }
    // A key of type kOther cannot be ordered, so it is refused here for both ordinary and custom
    // tags.
    if (compiled.expression->Type() == ExpressionType::kOther) {
        return TableStatus::Failure("The key expression cannot be a memo field");
    }
    return std::move(*compiled.expression);
}

TableResult<std::unique_ptr<IndexTag>> IndexTag::Build(Table& table, IndexTagDefinition definition,
                                                       const ProgressCallback& progress) {
    // A key that is empty or all blanks becomes RECNO(), that is record order; likewise a blank
    // condition means no condition.
    if (definition.key.find_first_not_of(" ") == std::string::npos) definition.key = "RECNO()";
    TableResult<Expression> key = CompileKey(table, definition.key);
    if (!key) return key.Status();
    std::optional<Expression> condition;
    if (definition.condition.find_first_not_of(" ") != std::string::npos) {
        CompiledExpression compiled = Expression::Compile(definition.condition, table);
        if (!compiled.Ok()) {
            return TableStatus::Failure("The condition is not valid: " + compiled.error.Text());
        }
        if (compiled.expression->Type() != ExpressionType::kLogical) {
            return TableStatus::Failure(
                fmt::format("The condition must be logical, not {}",
                            ExpressionTypeName(compiled.expression->Type())));
        }
        condition = std::move(compiled.expression);
    }
    std::unique_ptr<IndexTag> tag(new IndexTag(table, std::move(definition), std::move(key).Value(),
                                               std::move(condition), false));
    // The tag observes the table only after a successful build, so a cancelled build leaves
    // nothing registered and the unique_ptr frees the tag.
    if (TableStatus status = tag->Rebuild(progress); !status) return status;
    table.AddObserver(tag.get());
    return tag;
}

TableResult<std::unique_ptr<IndexTag>> IndexTag::BuildCustom(Table& table, std::string name,
                                                             std::string key, bool descending) {
    TableResult<Expression> compiled = CompileKey(table, key);
    if (!compiled) return compiled.Status();
    IndexTagDefinition definition{std::move(name), std::move(key), {}, descending};
    std::unique_ptr<IndexTag> tag(new IndexTag(table, std::move(definition),
                                               std::move(compiled).Value(), std::nullopt, true));
    (void)tag->Rebuild({});
    table.AddObserver(tag.get());
    return tag;
}

// Sizes the per-record vectors so `record` is a valid index, growing by at least half to keep
// repeated appends cheap: with 10 slots, record 12 gives max(13, 15) = 15 slots. Only the key
// vector that matches the key type is grown.
void IndexTag::Grow(std::uint32_t record) {
    std::size_t size = static_cast<std::size_t>(record) + 1;
    if (member_.size() >= size) return;
    std::size_t capacity = std::max(size, member_.size() + member_.size() / 2);
    member_.resize(capacity, 0);
    touched_mark_.resize(capacity, 0);
    if (StringKeyed()) {
        string_keys_.resize(capacity);
    } else {
        numeric_keys_.resize(capacity, 0);
    }
}

bool IndexTag::Meets(std::uint32_t record, const char* bytes) {
    return !condition_ || condition_->LogicalOf(record, bytes);
}

bool IndexTag::StoreKey(std::uint32_t record, const char* bytes) {
    if (!StringKeyed()) {
        double key = key_.NumericOf(record, bytes);
        double& stored = numeric_keys_[record];
        // CompareNumbers treats two NaNs as equal, so a key that stays NaN does not count as a
        // change.
        bool changed = CompareNumbers(stored, key) != 0;
        stored = key;
        return changed;
    }
    std::string_view key = key_.BytesOf(record, bytes);
    KeySlice& slice = string_keys_[record];
    // An unchanged string keeps its slice. Otherwise the old bytes stay in the arena as garbage,
    // counted for CompactArena, and the new key is appended. A fresh slice of length 0 equals an
    // empty key.
    if (slice.length == key.size() &&
        std::memcmp(arena_.data() + slice.offset, key.data(), key.size()) == 0) {
        return false;
    }
    arena_garbage_ += slice.length;
    slice = {static_cast<std::uint32_t>(arena_.size()), static_cast<std::uint32_t>(key.size())};
    arena_.append(key);
    return true;
}

std::string_view IndexTag::StoredString(std::uint32_t record) const {
    const KeySlice& slice = string_keys_[record];
    return {arena_.data() + slice.offset, slice.length};
}

bool IndexTag::Before(std::uint32_t a, std::uint32_t b) const {
    int order = StringKeyed() ? CompareBlankPadded(StoredString(a), StoredString(b))
                              : CompareNumbers(numeric_keys_[a], numeric_keys_[b]);
    // Equal keys fall back to ascending record number even in a descending tag, so no two records
    // tie and lower_bound finds exactly one place.
    if (order != 0) return definition_.descending ? order > 0 : order < 0;
    return a < b;
}

// Eight characters at a time, as numbers: keys that agree in those characters are
// sorted again by the next eight, so keys sharing a long beginning cost no more than a
// few passes.
void IndexTag::SortStringKeys(std::vector<KeyPiece>& pieces, std::size_t first, std::size_t last,
                              std::size_t offset) const {
    // Computes, for each record in the range, the piece of its key that starts at `offset`; the
    // sort then orders by that piece and then by record number.
    for (std::size_t i = first; i < last; ++i) {
        pieces[i].piece = BlankPaddedPiece(StoredString(pieces[i].record), offset);
    }
    bool descending = definition_.descending;
    auto begin = pieces.begin();
    std::sort(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(last),
              [descending](const KeyPiece& a, const KeyPiece& b) {
                  if (a.piece != b.piece) return descending ? a.piece > b.piece : a.piece < b.piece;
                  return a.record < b.record;
              });
    std::size_t next_offset = offset + 8;
    for (std::size_t run = first; run < last;) {
        std::size_t end = run + 1;
        // goes_on is gathered over the whole run of equal pieces: one key longer than next_offset
        // after trimming blanks is enough to send the run into another pass. With SMITH and SMITH
        // padded with blanks, both trim to 5 characters, and 5 is not more than 8.
        bool goes_on = WithoutTrailingBlanks(StoredString(pieces[run].record)).size() > next_offset;
        while (end < last && pieces[end].piece == pieces[run].piece) {
            goes_on = goes_on ||
                      WithoutTrailingBlanks(StoredString(pieces[end].record)).size() > next_offset;
            ++end;
        }
        // Keys that end within these characters are equal and stay in record order.
        if (end - run > 1 && goes_on) SortStringKeys(pieces, run, end, next_offset);
        run = end;
    }
}

TableStatus IndexTag::Rebuild(const ProgressCallback& progress) {
    // Everything is cleared first, including pending touched records, because positions in order_
    // and stored keys may all be stale.
    member_.clear();
    numeric_keys_.clear();
    string_keys_.clear();
    arena_.clear();
    arena_garbage_ = 0;
    order_.clear();
    touched_.clear();
    touched_mark_.clear();
    std::uint32_t total = table_->PhysicalRecordCount();
    // Grow(total) makes records 1 to total valid indexes; index 0 stays unused.
    Grow(total);
    // A custom tag stops here, empty; it is filled only through AddKey.
    if (custom_) return {};

    bool descending = definition_.descending;
    auto cancelled = [&](std::uint32_t record) {
        // The callback gets the record number and the total; returning false cancels the build.
        return progress && record % kProgressStep == 0 && !progress(record, total);
    };
    if (!StringKeyed()) {
        std::vector<std::pair<double, std::uint32_t>> entries;
        for (std::uint32_t record = 1; record <= total; ++record) {
            if (cancelled(record)) return TableStatus::Failure("Building the index was cancelled");
            const char* bytes = table_->RecordBytes(record);
            // Deleted records and records failing the condition are skipped and keep member_ at 0.
            if (!IsLive(bytes) || !Meets(record, bytes)) continue;
            member_[record] = 1;
            StoreKey(record, bytes);
            entries.emplace_back(numeric_keys_[record], record);
        }
        // Same order as Before, applied to pairs copied out of numeric_keys_.
        std::sort(entries.begin(), entries.end(), [descending](const auto& a, const auto& b) {
            int order = CompareNumbers(a.first, b.first);
            if (order != 0) return descending ? order > 0 : order < 0;
            return a.second < b.second;
        });
        order_.reserve(entries.size());
        for (const auto& entry : entries) order_.push_back(entry.second);
    } else {
        std::vector<KeyPiece> pieces;
        for (std::uint32_t record = 1; record <= total; ++record) {
            if (cancelled(record)) return TableStatus::Failure("Building the index was cancelled");
            const char* bytes = table_->RecordBytes(record);
            if (!IsLive(bytes) || !Meets(record, bytes)) continue;
            member_[record] = 1;
            StoreKey(record, bytes);
            pieces.push_back({0, record});
        }
        SortStringKeys(pieces, 0, pieces.size(), 0);
        order_.reserve(pieces.size());
        for (const KeyPiece& entry : pieces) order_.push_back(entry.record);
    }
    // A final report with record equal to total, whatever the step.
    if (progress) progress(total, total);
    return {};
}

void IndexTag::Touch(std::uint32_t record) {
    // touched_mark_ keeps each record in touched_ at most once, however often it changes before
    // Settle.
    if (touched_mark_[record] != 0) return;
    touched_mark_[record] = 1;
    touched_.push_back(record);
}

void IndexTag::Settle() const {
    if (touched_.empty()) return;
    // A single touched record takes the cheaper SettleOne path.
    if (touched_.size() == 1) {
        std::uint32_t record = touched_.front();
        touched_.clear();
        touched_mark_[record] = 0;
        SettleOne(record);
        return;
    }
    // With several touched records, all of them leave order_. Untouched records stay sorted
    // because their keys did not change. The touched records that are still members are sorted and
    // merged back, so n members and k changes cost one pass plus sorting k records.
    std::erase_if(order_, [this](std::uint32_t record) { return touched_mark_[record] != 0; });
    std::vector<std::uint32_t> placed;
    for (std::uint32_t record : touched_) {
        touched_mark_[record] = 0;
        if (member_[record] != 0) placed.push_back(record);
    }
    touched_.clear();
    auto before = [this](std::uint32_t a, std::uint32_t b) { return Before(a, b); };
    std::sort(placed.begin(), placed.end(), before);
    auto middle = static_cast<std::ptrdiff_t>(order_.size());
    order_.insert(order_.end(), placed.begin(), placed.end());
    std::inplace_merge(order_.begin(), order_.begin() + middle, order_.end(), before);
}

// One changed record (an edit in the data window, an append) moves by a rotation over
// the distance it travels; it is looked for first where navigation last was.
void IndexTag::SettleOne(std::uint32_t record) const {
    auto before = [this](std::uint32_t a, std::uint32_t b) { return Before(a, b); };
    // The hinted slot is tried first because navigation usually edits the record it stands on;
    // otherwise a linear search is used.
    auto old = hint_ < order_.size() && order_[hint_] == record
                   ? order_.begin() + static_cast<std::ptrdiff_t>(hint_)
                   : std::find(order_.begin(), order_.end(), record);
    bool member = member_[record] != 0;
    // A record missing from order_ is inserted at its lower_bound if it is now a member, as after
    // an append.
    if (old == order_.end()) {
        if (member)
            order_.insert(std::lower_bound(order_.begin(), order_.end(), record, before), record);
        return;
    }
    if (!member) {
        order_.erase(old);
        return;
    }
    // Moves the record left or right only as far as needed. With order 5,2,9 and record 9 now
    // belonging before 2, lower_bound over 5,2 finds the slot of 2, and the rotate gives 5,9,2.
    if (old != order_.begin() && Before(record, *(old - 1))) {
        auto place = std::lower_bound(order_.begin(), old, record, before);
        std::rotate(place, old, old + 1);
    } else if (old + 1 != order_.end() && Before(*(old + 1), record)) {
        auto place = std::lower_bound(old + 1, order_.end(), record, before);
        std::rotate(old, old + 1, place);
    }
}

void IndexTag::CompactArena() {
    // Compacts only when garbage is at least kArenaSlack bytes and at least half the arena, e.g.
    // 1.5 MiB of garbage in a 2 MiB arena.
    if (arena_garbage_ < kArenaSlack || arena_garbage_ * 2 < arena_.size()) return;
    std::string compact;
    compact.reserve(arena_.size() - arena_garbage_);
    for (std::size_t record = 0; record < string_keys_.size(); ++record) {
        KeySlice& slice = string_keys_[record];
        // Slices of non-members are dropped; if such a record joins again, StoreKey finds an empty
        // slice and appends its key afresh.
        if (member_[record] == 0 || slice.length == 0) {
            slice = {};
            continue;
        }
        std::uint32_t offset = static_cast<std::uint32_t>(compact.size());
        compact.append(arena_, slice.offset, slice.length);
        slice.offset = offset;
    }
    arena_ = std::move(compact);
    arena_garbage_ = 0;
}

TableStatus IndexTag::AddKey(std::uint32_t record) {
    // Works only on a custom tag. A deleted or absent record is refused, and adding a current
    // member again succeeds without change.
    if (!custom_) return TableStatus::Failure("Keys are added one by one to a custom index only");
    const char* bytes = table_->RecordBytes(record);
    if (!IsLive(bytes)) {
        return TableStatus::Failure(fmt::format("Record {} is deleted or does not exist", record));
    }
    Grow(record);
    if (member_[record] != 0) return {};
    member_[record] = 1;
    StoreKey(record, bytes);
    Touch(record);
    return {};
}

std::size_t IndexTag::Count() const {
    // Pending changes are settled before any answer about the order, which is why these const
    // methods change the mutable fields.
    Settle();
    return order_.size();
}

std::uint32_t IndexTag::RecordAt(std::size_t position) const {
    Settle();
    // position must be below Count(); storing it as the hint makes a later PositionOf or SettleOne
    // of this record cheap.
    hint_ = position;
    return order_[position];
}

std::optional<std::size_t> IndexTag::PositionOf(std::uint32_t record) const {
    // A record past member_ or not a member returns nothing, before any settling is done.
    if (record >= member_.size() || member_[record] == 0) return std::nullopt;
    Settle();
    // Navigation usually asks for the hinted record or the next one, so those two slots are tried
    // before the binary search.
    for (std::size_t near = hint_; near < order_.size() && near <= hint_ + 1; ++near) {
        if (order_[near] == record) return hint_ = near;
    }
    auto found =
        std::lower_bound(order_.begin(), order_.end(), record,
                         [this](std::uint32_t a, std::uint32_t b) { return Before(a, b); });
    // lower_bound can find the record because Before is a total order and order_ is sorted by it.
    if (found == order_.end() || *found != record) return std::nullopt;
    hint_ = static_cast<std::size_t>(found - order_.begin());
    return hint_;
}

void IndexTag::RecordAppended(std::uint32_t record) {
    // Grown even for a custom tag, so a later AddKey or RecordChanged can index the new record; a
    // custom tag never takes appends by itself.
    Grow(record);
    if (custom_) return;
    const char* bytes = table_->RecordBytes(record);
    if (!IsLive(bytes) || !Meets(record, bytes)) return;
    member_[record] = 1;
    StoreKey(record, bytes);
    Touch(record);
}

void IndexTag::RecordChanged(std::uint32_t record) {
    Grow(record);
    const char* bytes = table_->RecordBytes(record);
    bool was_member = member_[record] != 0;
    // A custom tag keeps its members through an edit but never gains one this way; an ordinary tag
    // tests the condition again.
    bool is_member = IsLive(bytes) && (custom_ ? was_member : Meets(record, bytes));
    if (!is_member) {
        if (was_member) {
            member_[record] = 0;
            Touch(record);
        }
        return;
    }
    // Only a new member or a changed key needs a new place; an edit that leaves the key alone
    // touches nothing.
    bool key_changed = StoreKey(record, bytes);
    if (!was_member || key_changed) {
        member_[record] = 1;
        Touch(record);
    }
    if (StringKeyed()) CompactArena();
}

void IndexTag::RecordDeleted(std::uint32_t record) {
    // A record past member_ was never seen by this tag, so there is nothing to remove.
    if (record >= member_.size() || member_[record] == 0) return;
    member_[record] = 0;
    Touch(record);
}

void IndexTag::RecordsRenumbered() {
    (void)Rebuild({});
}

}  // namespace vorlant
