#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "core/dictionary/missing_rules.h"
#include "platform/table/table.h"

namespace vorlant {

struct Dictionary;
class UserInterface;

// Reads the cases of the open data file for an analysis: it walks the visible records in
// the view's order (the filter and sort in force), gives the value of a variable in the
// current case by its type, the case's weight and the validity of a value under the
// variable's missing-value rules, and fills the context's case matrix by the reading
// routines of the procedures. Everything it finds is counted in the analysis context.
class CaseReader {
public:
    CaseReader(Table& table, const Dictionary& dictionary, AnalysisContext& context,
               UserInterface& ui);

    // ---- The walk over the cases
    // Calls `visit()` once for every visible record in navigation order, with that record
    // current, until the last one or until the interrupted flag is set (tested before
    // each record); a `visit` that returns bool ends the walk by returning false. A
    // pending edit is posted first; afterwards the table stands on its first record.
    template <typename Visit>
    void ForEachCase(Visit&& visit);

    // ---- The current case
    std::uint32_t RecordNumber() const { return record_; }
    // The record's bytes as stored (for field_codec.h); nullptr outside a walk.
    const char* RecordBytes() const { return bytes_; }
    const Table& table() const { return table_; }

    // The value of `variable` (a field position) by its type:
    //   String     SYSMIS when empty after trimming; with collect strings the text's
    //              number among the distinct strings; else with read numeric text the
    //              text as a number (SYSMIS when it is none); else SYSMIS
    //   Boolean    1 for true, 0 for false
    //   Float, Date, Time                         SYSMIS when empty, else the number
    //   Smallint, Integer, Word, Currency, BCD    SYSMIS for the integer mark or empty
    //   DateTime and every other type             SYSMIS
    double Value(int variable);
    // The weight of the current case: 1 without a weight variable, else the weight's
    // value rounded to the nearest whole number (halves to even), 0 when it is missing
    // and 0 for a negative value.
    std::int64_t Weight() const { return weight_; }
    // Whether `value` of `variable` is valid under its missing-value rules; a rejected
    // value adds the case's weight to the counter of its kind.
    bool IsValid(int variable, double value);
    // The listwise tests over the run's lists; each failing test adds one to the missing
    // cases.
    bool AllXValid();
    bool AllYValid();
    bool AllValid();

    // Shows `count` in the progress window and lets pending input through; a Cancel
    // there sets the interrupted flag.
    void ShowCount(std::int64_t count);

    // ---- The reading routines. Each resets the valid and missing counters, creates the
    // case matrix of the context, shows the count every 50 rows and grows the matrix by
    // 100 rows every 100 rows. A case of weight w gives w identical rows.

    // One variable into column 1 (matrix of 2 columns, 100 rows of zeros at first); the
    // variable's decimals become the listing decimals.
    void ReadOneVariable(int variable);
    // Two variables: the first's value in column 1, the second's in column 2 and, with
    // store record number set, the record number in column 3 (which is cleared at the
    // end). A case is taken when both values are valid and, with listwise set, every
    // variable of the Y list too; a rejected case adds one to the missing cases.
    void ReadPair(int first, int second);
    // Multiple responses: every valid value of `variables` in the case becomes a row of
    // its own in column 1; a case that gives any counts, with its weight, in the cases
    // with a valid value.
    void ReadListRange(std::span<const int> variables);
    // Multiple-response tables: every pair of one X and one Y variable whose values are
    // both valid becomes a row (X in column 1, Y in column 2); counted as above.
    void ReadRanges(std::span<const int> x_variables, std::span<const int> y_variables);

private:
    struct Access {
        const FieldInfo* field = nullptr;
        MissingRule rule;
    };

    void BeginWalk();
    void EndWalk();
    void SetCurrent(std::uint32_t record, const char* bytes);
    double StringValue(const FieldInfo& field);
    bool OtherYValid(int first, int second);
    void StartReading(int columns, double fill);
    void AppendRow(double first, double second = 0, double third = 0);
    void FinishReading();

    Table& table_;
    AnalysisContext& context_;
    UserInterface& ui_;
    std::vector<Access> access_;
    std::vector<int> decimals_;
    std::uint32_t record_ = 0;
    const char* bytes_ = nullptr;
    std::int64_t weight_ = 1;
    int columns_ = 1;
    double fill_ = 0;
};

template <typename Visit>
void CaseReader::ForEachCase(Visit&& visit) {
    BeginWalk();
    const RecordOrder* order = table_.Order();
    std::size_t count = order != nullptr ? order->Count() : table_.PhysicalRecordCount();
    for (std::size_t position = 0; position < count && !context_.interrupted; ++position) {
        auto record =
            order != nullptr ? order->RecordAt(position) : static_cast<std::uint32_t>(position + 1);
        const char* bytes = table_.RecordBytes(record);
        if (bytes == nullptr || bytes[0] == kDeletedMark) continue;
        SetCurrent(record, bytes);
        if constexpr (std::is_same_v<decltype(visit()), bool>) {
            if (!visit()) break;
        } else {
            visit();
        }
    }
    EndWalk();
}

}  // namespace vorlant
