/*
 * Runs the residual part shared by both regressions: the caseplot listing, the residual charts and
 * the saving of predicted values and residuals as new variables. AnalyseResiduals picks the parts
 * to run from the options and the residual standard deviation. It hands saving to
 * SaveFittedValues, which takes free PRED and RESID names from a counter kept across calls and
 * fills the new variables by record number.
 */
#include "stats/regression/residual_analysis.h"

#include <string>
#include <unordered_map>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing.h"
#include "analysis/frame/procedure.h"
#include "core/datafile/data_file.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_text.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "stats/regression/regression_charts.h"

namespace vorlant {
namespace {

constexpr int kPredictedSaved = 425;  // "†  Predicted values saved in "
constexpr int kResidualSaved = 426;   // " Residual values saved in "
constexpr std::size_t kNameLength = 9;
constexpr int kResidualPass = 871;  // "residual analysis"

// Pads the number with zeros to a 9-character name: PRED with 1 gives PRED00001, and RESID with 12
// gives RESID0012. Names of 9 characters or more get no padding.
std::string Numbered(const std::string& stem, int number) {
    std::string digits = std::to_string(number);
    if (stem.size() + digits.size() < kNameLength) {
        digits.insert(0, kNameLength - stem.size() - digits.size(), '0');
    }
    return stem + digits;
}

}  // namespace

void SaveFittedValues(DataFile& file, const std::vector<FittedValue>& values, Listing& listing) {
    // The counter lasts for the process and advances on every call, even when adding fails. It
    // skips any number whose PRED or RESID name is taken, so both names share one number.
    static int saves = 0;  // the session's saves so far
    int number = ++saves;
    while (file.dictionary().Find(Numbered("PRED", number)) >= 0 ||
           file.dictionary().Find(Numbered("RESID", number)) >= 0) {
        number = ++saves;
    }
    const std::string predicted = Numbered("PRED", number);
    const std::string residual = Numbered("RESID", number);
    std::unordered_map<std::int64_t, const FittedValue*> by_record;
    // A record listed twice keeps its last values.
    for (const FittedValue& value : values) by_record[value.record] = &value;
    FieldValuesFiller fill = [&by_record](std::uint32_t record, FilledRecord& filled) {
        const auto found = by_record.find(record);
        // A record without a fitted value gets a default status, and this filler sets no field for
        // it.
        if (found == by_record.end()) return TableStatus();
        TableStatus status = filled.SetDouble(0, found->second->predicted);
        if (!status.Ok()) return status;
        // Fields 0 and 1 follow the order of `rows` below: predicted first, then residual.
        return filled.SetDouble(1, found->second->residual);
    };
    const std::vector<DefinitionRow> rows = {{predicted, "F", "10", "4", ""},
                                             {residual, "F", "10", "4", ""}};
    // Nothing is listed unless the variables were added.
    if (AddVariables(file, rows, "", fill) != AddResult::kAdded) return;
    listing.Add(CatalogueText(kPredictedSaved) + predicted + CatalogueText(kResidualSaved) +
                residual);
}

void AnalyseResiduals(ProcedureRun& run, const std::vector<ResidualCase>& cases, double residual_sd,
                      const ResidualOptions& options) {
    // Weighted runs get no residual analysis. The Durbin option is not in AnyWanted, so it cannot
    // start this pass on its own.
    if (run.context().weight_variable >= 0 || !options.AnyWanted()) return;
    run.ui().ShowStatus(CatalogueText(kResidualPass));
    const int decimals =
        run.dictionary().variables.at(static_cast<std::size_t>(run.y_variable)).decimals;
    // A zero deviation forces the listing part even without the caseplot, because that part prints
    // the no-residual notice. The return that follows keeps the charts and saving from scaling by
    // 0.
    if (residual_sd <= 0 || options.caseplot) {
        AddResidualAnalysis(run.listing(), cases, residual_sd, decimals, options);
    }
    if (residual_sd <= 0) return;
    if (options.residual_chart) {
        AddChartPage(run.services.charts, ResidualScatterPage(cases, residual_sd));
    }
    if (options.normal_plot) {
        AddChartPage(
            run.services.charts,
            ResidualNormalPlotPage(cases, VariableDisplayName(run.dictionary(), run.y_variable)));
    }
    if (!options.save) return;
    std::vector<FittedValue> values;
    values.reserve(cases.size());
    for (const ResidualCase& c : cases) {
        // The residual is observed minus predicted, so 10 observed and 8.5 predicted gives 1.5.
        values.push_back({c.number, c.predicted, c.observed - c.predicted});
    }
    SaveFittedValues(run.services.data_file, values, run.listing());
}

}  // namespace vorlant
