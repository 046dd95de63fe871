/*
 * Applies one of eight in-place transforms to a numeric variable and builds the COMPUTE line
 * recorded for it. ApplyQuickTransform reads the stored values of the pass's records and feeds the
 * non-missing ones into ValidSummary. It then works out each new value with NewValue from that
 * finished summary and writes the whole column in one WriteColumns call. Because the summary is
 * complete before any value changes, mean, variance and range always describe the old values.
 */
#include "transform/recode/quick_transform.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/datafile/data_file.h"
#include "core/dictionary/missing_rules.h"
#include "platform/base/missing_values.h"
#include "transform/compute/in_place_pass.h"
#include "transform/recode/column_writer.h"
#include "transform/recode/pass_values.h"
#include "transform/recode/recode_labels.h"

namespace vorlant {
namespace {

// Mean, variance and range of the valid values, by provisional means.
struct ValidSummary {
    long double count = 0;
    long double mean = 0;
    long double squares = 0;
    double minimum = 0;
    double maximum = 0;

    void Add(double x) {
        // The first value sets both ends; otherwise the zero defaults would act as a value.
        if (count == 0) minimum = maximum = x;
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
        // The update uses the mean before x is added, so the order of these lines matters. For
        // example, after 2 and 4 (mean 3, squares 2), adding 6 adds 2*9/3 = 6, giving squares 8
        // and variance 8/2 = 4.
        squares += count * (x - mean) * (x - mean) / (count + 1);
        mean = (x + count * mean) / (count + 1);
        count += 1;
    }
    double Variance() const {
        // Sample variance with divisor n - 1. Fewer than two values, or no spread, give 0.
        return squares == 0 || count < 2 ? 0 : static_cast<double>(squares / (count - 1));
    }
};

double NewValue(QuickTransform transform, double x, const ValidSummary& summary, double constant) {
    auto mean = static_cast<double>(summary.mean);
    switch (transform) {
        case QuickTransform::kRemoveMean: return x - mean;
        case QuickTransform::kStudentize: {
            double variance = summary.Variance();
            // Without spread, every valid value becomes 0 instead of being divided by zero.
            return variance == 0 ? 0 : (x - mean) / std::sqrt(variance);
        }
        case QuickTransform::kAddConstant: return x + constant;
        case QuickTransform::kNaturalLog: return x > 0 ? std::log(x) : SYSMIS;
        case QuickTransform::kSquareRoot: return x >= 0 ? std::sqrt(x) : SYSMIS;
        case QuickTransform::kInverse: return x != 0 ? 1 / x : SYSMIS;
        case QuickTransform::kExponential: return std::exp(x);
        // Mirrors x inside the observed range: with minimum 1 and maximum 5, a 2 becomes 4.
        case QuickTransform::kReverse: return summary.minimum + summary.maximum - x;
    }
    return SYSMIS;
}

}  // namespace

std::string QuickTransformLine(QuickTransform transform, std::string_view variable,
                               double constant) {
    std::string v(variable);
    std::string head = "COMPUTE " + v + " = ";
    switch (transform) {
        case QuickTransform::kRemoveMean: return head + v + " - VMEAN(" + v + ");";
        case QuickTransform::kStudentize: return head + "ZSCORE(" + v + ");";
        // ShortestDecimal keeps the recorded constant exact: 2.5 gives "COMPUTE X = X+2.5;".
        case QuickTransform::kAddConstant: return head + v + "+" + ShortestDecimal(constant) + ";";
        case QuickTransform::kNaturalLog: return head + "LN(" + v + ");";
        case QuickTransform::kSquareRoot: return head + "SQRT(" + v + ");";
        case QuickTransform::kInverse: return head + "1/" + v + ";";
        case QuickTransform::kExponential: return head + "EXP(" + v + ");";
        case QuickTransform::kReverse: return head + "VMAX(" + v + ")-" + v + "+1;";
    }
    return {};
}

ComputeResult ApplyQuickTransform(ComputeServices& services, std::string_view variable_name,
                                  QuickTransform transform, double constant) {
    DataFile& file = services.data_file;
    if (!file.IsOpen() || !file.Require(Right::kModifyData)) return {};
    int variable = FindNamedVariable(file, variable_name);
    if (variable < 0 || !RequireNumeric(file, variable)) return {};
    const VariableInfo& info = file.dictionary().variables[static_cast<std::size_t>(variable)];
    // The line is recorded before the filter check below, so it is recorded even when the pass
    // then stops.
    if (services.record) services.record(QuickTransformLine(transform, info.name, constant));

    InPlacePass pass(file, services.ui, services.context);
    if (!pass.FilterAllows(info.name)) return {};
    pass.SwitchSortOff(info.name);
    std::vector<std::uint32_t> records = pass.Records();
    std::vector<double> stored = StoredValues(file.table(), variable, records);
    MissingRule rule = MissingRule::From(info);
    ValidSummary summary;
    for (double x : stored) {
        if (!rule.IsMissing(x)) summary.Add(x);
    }
    // Slots of missing values stay nullopt; only valid values receive a number.
    ColumnValues column{variable, std::vector<std::optional<double>>(records.size())};
    for (std::size_t position = 0; position < records.size(); ++position) {
        double x = stored[position];
        if (!rule.IsMissing(x)) {
            double value = NewValue(transform, x, summary, constant);
            // Results that are not finite, such as exp of a very large x, are stored as SYSMIS.
            column.values[position] = std::isfinite(value) ? value : SYSMIS;
        }
        // An interruption returns before WriteColumns, so no value of the column is written.
        if (!pass.Progress(position + 1, records.size())) return {ComputeStatus::kInterrupted};
    }
    if (!WriteColumns(file, records, {column})) return {ComputeStatus::kFailed, variable};
    return {ComputeStatus::kDone, variable};
}

}  // namespace vorlant
