/*
 * Reads the fields of the record that the table walk is on and turns them into numbers for the
 * analyses, together with the case weight and missing-value checks. SetCurrent fixes the record
 * and its weight, Value decodes a field, and the validity checks count missing values and cases in
 * the shared analysis context. BeginWalk and EndWalk bracket a walk; outside one, every value
 * reads as system-missing.
 */
#include "analysis/reading/case_reader.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "core/dictionary/dictionary.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/text/code_page.h"
#include "platform/text/locale.h"

namespace vorlant {
namespace {

// No case may count for more than the case matrix has rows.
constexpr double kLargestWeight = std::numeric_limits<int>::max();

}  // namespace

CaseReader::CaseReader(Table& table, const Dictionary& dictionary, AnalysisContext& context,
                       UserInterface& ui)
    : table_(table), context_(context), ui_(ui) {
    // One slot per table field. Fields beyond the dictionary keep a default rule and no decimals.
    access_.resize(static_cast<std::size_t>(table.FieldCount()));
    decimals_.resize(access_.size(), 0);
    for (int i = 0; i < table.FieldCount(); ++i) {
        auto slot = static_cast<std::size_t>(i);
        access_[slot].field = &table.Field(i);
        if (i < dictionary.size()) {
            access_[slot].rule = MissingRule::From(dictionary.variables[slot]);
            decimals_[slot] = dictionary.variables[slot].decimals;
        }
    }
}

void CaseReader::BeginWalk() {
    (void)table_.First();  // posts a pending edit, so the walk reads what the user typed
}

void CaseReader::EndWalk() {
    // With no record bytes, Value returns SYSMIS until the next SetCurrent.
    record_ = 0;
    bytes_ = nullptr;
    weight_ = 1;
    (void)table_.First();
}

void CaseReader::SetCurrent(std::uint32_t record, const char* bytes) {
    record_ = record;
    bytes_ = bytes;
    // Without a weight variable, every case counts once.
    if (context_.weight_variable < 0) {
        weight_ = 1;
        return;
    }
    // A missing or non-positive weight makes the case count zero times, and a weight of 2.7 counts
    // 3.
    double value = Value(context_.weight_variable);
    // The default rounding mode sends halves to the even neighbour: 2.5 -> 2, 3.5 -> 4.
    weight_ = value == SYSMIS || !(value > 0)
                  ? 0
                  : static_cast<std::int64_t>(std::nearbyint(std::min(value, kLargestWeight)));
}

double CaseReader::Value(int variable) {
    if (bytes_ == nullptr || variable < 0 || variable >= static_cast<int>(access_.size())) {
        return SYSMIS;
    }
    const FieldInfo& field = *access_[static_cast<std::size_t>(variable)].field;
    switch (field.type) {
        case FieldType::kFloat:
        case FieldType::kDate:
        case FieldType::kTime: return FieldDouble(field, bytes_);
        case FieldType::kSmallint:
        case FieldType::kInteger:
        case FieldType::kWord:
        case FieldType::kCurrency:
        case FieldType::kBcd: {
            double value = FieldDouble(field, bytes_);
            // The table's empty-integer marker reads as system-missing.
            return value == kEmptyInteger ? SYSMIS : value;
        }
        case FieldType::kBoolean: return FieldBoolean(field, bytes_) ? 1.0 : 0.0;
        case FieldType::kString: return StringValue(field);
        // Memos and binary fields have no number.
        default: return SYSMIS;
    }
}

double CaseReader::StringValue(const FieldInfo& field) {
    std::string_view text = FieldTrimmedChars(field, bytes_);
    if (text.empty()) return SYSMIS;
    // With string collection on, each distinct text gets a number for this analysis. Otherwise a
    // string counts only if it parses as a number in the program's locale.
    if (context_.collect_strings) {
        return context_.distinct_strings.Number(Windows1252ToUtf8(text));
    }
    if (context_.read_numeric_text) return ProgramLocale().ParseNumber(text).value_or(SYSMIS);
    return SYSMIS;
}

bool CaseReader::IsValid(int variable, double value) {
    // A variable outside the field range is invalid without being counted.
    if (variable < 0 || variable >= static_cast<int>(access_.size())) return false;
    MissingKind kind = access_[static_cast<std::size_t>(variable)].rule.Classify(value);
    if (kind == MissingKind::kValid) return true;
    // Missing values are counted by kind, weighted by the case's weight.
    context_.missing_counts.Add(kind, weight_);
    return false;
}

bool CaseReader::AllXValid() {
    for (int variable : context_.x_positions) {
        if (!IsValid(variable, Value(variable))) {
            // The case counts once as missing, at its first invalid X; later variables are not
            // checked.
            ++context_.missing_cases;
            return false;
        }
    }
    return true;
}

bool CaseReader::AllYValid() {
    for (int variable : context_.y_positions) {
        if (!IsValid(variable, Value(variable))) {
            ++context_.missing_cases;
            return false;
        }
    }
    return true;
}

bool CaseReader::AllValid() {
    // If X fails, Y is not checked, so Y's missing values go uncounted.
    return AllXValid() && AllYValid();
}

bool CaseReader::OtherYValid(int first, int second) {
    for (int variable : context_.y_positions) {
        // The two named variables are skipped. Missing values of the others are still counted by
        // kind, but the case is not added to missing_cases.
        if (variable == first || variable == second) continue;
        if (!IsValid(variable, Value(variable))) return false;
    }
    return true;
}

void CaseReader::ShowCount(std::int64_t count) {
    ui_.SetProgressCount(count);
    // Events are processed here, so a stop request from the user sets the interrupted flag.
    if (ui_.ProcessEvents()) context_.interrupted = true;
}

}  // namespace vorlant
