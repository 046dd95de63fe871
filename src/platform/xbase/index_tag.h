#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/record_order.h"
#include "platform/table/table.h"
#include "platform/table/table_status.h"
#include "platform/xbase/expression.h"

namespace vorlant {

// What an index tag is made of; the index file keeps it.
struct IndexTagDefinition {
    std::string name = "MAIN";
    std::string key = "RECNO()";  // record order
    std::string condition;        // empty: every record
    bool descending = false;

    bool operator==(const IndexTagDefinition&) const = default;
};

// A view of a table: the live records that meet the tag's condition, in the order of its
// key (descending when asked), records with equal keys in record order, so a view is
// always the same for the same data. Set as the table's order, it is what navigation and
// RecordCount follow. The tag hears of every append, edit, delete and pack of the table
// and keeps in step; it must be destroyed before the table.
//
// A custom index has a key but no condition: its only members are the records added to
// it one by one with AddKey.
class IndexTag final : public RecordOrder, public TableObserver {
public:
    // Builds the tag over `table`. Fails, saying where and why, for a key or condition
    // that is not a valid expression, a condition that is not logical and a key of a type
    // that cannot be ordered (a memo field); `progress` may cancel a long build.
    static TableResult<std::unique_ptr<IndexTag>> Build(Table& table, IndexTagDefinition definition,
                                                        const ProgressCallback& progress = {});
    // An empty custom index ordered by `key`.
    static TableResult<std::unique_ptr<IndexTag>> BuildCustom(Table& table, std::string name,
                                                              std::string key,
                                                              bool descending = false);
    ~IndexTag() override;
    IndexTag(const IndexTag&) = delete;
    IndexTag& operator=(const IndexTag&) = delete;

    const IndexTagDefinition& Definition() const { return definition_; }
    bool IsCustom() const { return custom_; }

    // Adds a live record to a custom index (again adding it changes nothing).
    TableStatus AddKey(std::uint32_t record);

    // ---- RecordOrder: the view's count, its records and a record's place in it.
    std::size_t Count() const override;
    std::uint32_t RecordAt(std::size_t position) const override;
    std::optional<std::size_t> PositionOf(std::uint32_t record) const override;

    // ---- TableObserver
    void RecordAppended(std::uint32_t record) override;
    void RecordChanged(std::uint32_t record) override;
    void RecordDeleted(std::uint32_t record) override;
    // Record numbers changed: the view is built again (a custom index ends up empty);
    // the table has dropped its order, so its owner sets it again.
    void RecordsRenumbered() override;

private:
    struct KeySlice {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    // A record and eight characters of its string key, sorted as one number.
    struct KeyPiece {
        std::uint64_t piece;
        std::uint32_t record;
    };

    IndexTag(Table& table, IndexTagDefinition definition, Expression key,
             std::optional<Expression> condition, bool custom);
    static TableResult<Expression> CompileKey(const Table& table, const std::string& key);

    TableStatus Rebuild(const ProgressCallback& progress);
    void Grow(std::uint32_t record);
    bool StringKeyed() const { return key_.Type() == ExpressionType::kString; }
    bool Meets(std::uint32_t record, const char* bytes);
    // Stores the record's key; true when it differs from the one stored before.
    bool StoreKey(std::uint32_t record, const char* bytes);
    std::string_view StoredString(std::uint32_t record) const;
    bool Before(std::uint32_t a, std::uint32_t b) const;
    // Sorts pieces[first, last), whose keys agree in their first `offset` characters.
    void SortStringKeys(std::vector<KeyPiece>& pieces, std::size_t first, std::size_t last,
                        std::size_t offset) const;
    void Touch(std::uint32_t record);
    // Puts touched records back in their places (or leaves them out).
    void Settle() const;
    void SettleOne(std::uint32_t record) const;
    void CompactArena();

    Table* table_;
    IndexTagDefinition definition_;
    Expression key_;
    std::optional<Expression> condition_;
    bool custom_;

    // By record number (index 0 unused): membership and key.
    std::vector<std::uint8_t> member_;
    std::vector<double> numeric_keys_;
    std::vector<KeySlice> string_keys_;
    std::string arena_;  // the bytes of the string keys
    std::size_t arena_garbage_ = 0;

    // The members in view order. Records whose place changed wait in touched_ until the
    // next question about the order, so a run of changes costs one pass.
    mutable std::vector<std::uint32_t> order_;
    mutable std::vector<std::uint32_t> touched_;
    mutable std::vector<std::uint8_t> touched_mark_;
    // Where the last record was asked for or found: navigation asks for its neighbours.
    mutable std::size_t hint_ = 0;
};

}  // namespace vorlant
