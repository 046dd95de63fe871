// The reading routines of CaseReader: how each shape of analysis fills the case matrix.
#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "analysis/reading/case_reader.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Rows added to the case matrix at each growth step; it is also the number of rows the matrix
// starts with.
constexpr int kGrowthRows = 100;
// A progress count is shown each time the row count reaches a multiple of this.
constexpr int kCountInterval = 50;
// Rows are counted in int; the last growth step must still fit.
constexpr std::int64_t kMostRows = std::numeric_limits<int>::max() - kGrowthRows;

}  // namespace

// Called before each walk: the counters are reset and a fresh matrix of 100 rows replaces any
// earlier one, so nothing from a previous reading survives into this one.
void CaseReader::StartReading(int columns, double fill) {
    ui_.ShowStatus(CatalogueText(catalogue::kReadingData) + "...");
    context_.ResetCounts();
    context_.cases.emplace(kGrowthRows, columns, fill);
    // Unweighted, a reading never holds more rows than the table has records.
    context_.cases->Reserve(static_cast<int>(
        std::min<std::int64_t>(table().PhysicalRecordCount() + kGrowthRows, kMostRows)));
    // AppendRow uses the column count to decide how many of its three values it stores.
    columns_ = columns;
    fill_ = SYSMIS;
}

// Row numbers start at 1 and follow valid_cases, so the rows written and the counter always agree.
// The matrix keeps at least one spare row because it grows as soon as a multiple of 100 is filled;
// for example, filling row 100 adds rows 101 to 200.
void CaseReader::AppendRow(double first, double second, double third) {
    // A matrix beyond the row count is memory no machine has; the run frame reports it.
    if (context_.valid_cases >= kMostRows) throw std::bad_alloc();
    auto row = static_cast<int>(++context_.valid_cases);
    CaseMatrix& cases = *context_.cases;
    cases.Set(row, 1, first);
    if (columns_ > 1) cases.Set(row, 2, second);
    if (columns_ > 2) cases.Set(row, 3, third);
    if (row % kCountInterval == 0) ShowCount(row);
    if (row % kGrowthRows == 0) cases.AppendRows(kGrowthRows, fill_);
}

// Leaves the final row count in the progress window, since ShowCount only ran at multiples of 50
// (a reading of 137 rows last showed 100).
void CaseReader::FinishReading() {
    ui_.SetProgressCount(context_.valid_cases);
}

// A valid case with weight 0 adds no row and is not counted as missing.
void CaseReader::ReadOneVariable(int variable) {
    // A position out of range leaves the listing decimals unchanged.
    if (variable >= 0 && variable < static_cast<int>(decimals_.size())) {
        context_.decimals = decimals_[static_cast<std::size_t>(variable)];
    }
    StartReading(2, 0.0);
    ForEachCase([&] {
        double value = Value(variable);
        if (!IsValid(variable, value)) {
            ++context_.missing_cases;
            return;
        }
        for (std::int64_t copy = Weight(); copy > 0; --copy) AppendRow(value);
    });
    FinishReading();
}

// The listing decimals come from the second variable, not the first.
void CaseReader::ReadPair(int first, int second) {
    if (second >= 0 && second < static_cast<int>(decimals_.size())) {
        context_.decimals = decimals_[static_cast<std::size_t>(second)];
    }
    StartReading(context_.store_record_number ? 3 : 2, SYSMIS);
    ForEachCase([&] {
        double x = Value(first);
        double y = Value(second);
        // The && stops at the first failing test, so the listwise check runs only when both values
        // are valid, and IsValid raises its counters only for the values actually tested.
        bool taken = IsValid(first, x) && IsValid(second, y) &&
                     (!context_.listwise || OtherYValid(first, second));
        if (!taken) {
            ++context_.missing_cases;
            return;
        }
        // This is the record number from the walk, so under a sort order each row still carries
        // its case's own record.
        auto record = static_cast<double>(RecordNumber());
        for (std::int64_t copy = Weight(); copy > 0; --copy) AppendRow(x, y, record);
    });
    // Cleared so that the next reading stores no record numbers unless it is asked again.
    context_.store_record_number = false;
    FinishReading();
}

// A case is missing only when none of its variables gives a valid value; with weight 2 and valid
// values 3 and 5 it adds the rows 3, 5, 3, 5.
void CaseReader::ReadListRange(std::span<const int> variables) {
    StartReading(2, SYSMIS);
    std::vector<double> values;
    ForEachCase([&] {
        values.clear();
        for (int variable : variables) {
            double value = Value(variable);
            if (IsValid(variable, value)) values.push_back(value);
        }
        if (values.empty()) {
            ++context_.missing_cases;
            return;
        }
        context_.cases_with_valid_value += Weight();
        for (std::int64_t copy = Weight(); copy > 0; --copy) {
            for (double value : values) AppendRow(value);
        }
    });
    FinishReading();
}

// Each case gives every pairing of its valid X and valid Y values, repeated for its weight: 2
// valid X, 3 valid Y and weight 2 make 12 rows.
void CaseReader::ReadRanges(std::span<const int> x_variables, std::span<const int> y_variables) {
    StartReading(2, SYSMIS);
    std::vector<double> x_values;
    std::vector<double> y_values;
    auto valid_values = [&](std::span<const int> variables, std::vector<double>& values) {
        values.clear();
        for (int variable : variables) {
            double value = Value(variable);
            if (IsValid(variable, value)) values.push_back(value);
        }
    };
    ForEachCase([&] {
        valid_values(x_variables, x_values);
        valid_values(y_variables, y_values);
        // If either side has no valid value, the case is rejected even when the other side has
        // some.
        if (x_values.empty() || y_values.empty()) {
            ++context_.missing_cases;
            return;
        }
        context_.cases_with_valid_value += Weight();
        for (std::int64_t copy = Weight(); copy > 0; --copy) {
            for (double x : x_values) {
                for (double y : y_values) AppendRow(x, y);
            }
        }
    });
    FinishReading();
    ui_.ShowStatus(CatalogueText(catalogue::kComputing));
}

}  // namespace vorlant
