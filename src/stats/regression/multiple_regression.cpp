#include <cmath>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing.h"
#include "analysis/context/listing_checks.h"
#include "analysis/reading/case_reader.h"
#include "core/dictionary/dictionary.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "stats/regression/regression_model.h"
#include "stats/regression/regression_options.h"
#include "stats/regression/regression_procedures.h"

namespace vorlant {
namespace {

constexpr int kStep = 312;          // " STEP "
constexpr int kVariables = 313;     // " Variable(s) "
constexpr int kEntered = 315;       // "entered"
constexpr int kOnStepOne = 316;     // " on Step 1"
constexpr int kReadingCases = 868;  // "correlation matrix"
constexpr int kFittingModel = 870;  // "fitting model"
constexpr int kResidualPass = 871;  // "residual analysis"

// The cases of the run: the X variables then Y, valid on every variable of the run.
struct ReadCases {
    RegressionData data;
    std::vector<std::int64_t> records;  // per row of the data
};

ReadCases ReadMultipleRegressionCases(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    const std::vector<int>& predictors = context.x_positions;
    ReadCases cases{RegressionData(static_cast<int>(predictors.size())), {}};
    std::vector<long double> values(predictors.size() + 1);
    context.ResetCounts();
    run.ui().ShowStatus(CatalogueText(kReadingCases));
    std::int64_t seen = 0;
    reader.ForEachCase([&] {
        if (++seen % 50 == 0) reader.ShowCount(seen);
        if (!reader.AllValid()) return;
        for (std::size_t i = 0; i < predictors.size(); ++i) values[i] = reader.Value(predictors[i]);
        values.back() = reader.Value(run.y_variable);
        if (reader.Weight() <= 0) return;
        cases.data.AddCase(values, reader.Weight());
        cases.records.push_back(reader.RecordNumber());
        context.valid_cases += reader.Weight();
    });
    reader.ShowCount(seen);
    return cases;
}

std::string Stars() {
    return std::string(35, '*');
}

void AddEnteredAll(Listing& listing, const Dictionary& dictionary,
                   const std::vector<int>& predictors, bool show_steps) {
    listing.Add("");
    if (show_steps) {
        listing.Add(" " + Stars() + CatalogueText(kStep) + "1 " + Stars());
        listing.Add("");
    }
    listing.Add(CatalogueText(kVariables) + CatalogueText(kEntered) + CatalogueText(kOnStepOne));
    for (int position : predictors) {
        const VariableInfo& info = dictionary.variables.at(static_cast<std::size_t>(position));
        listing.Add(PadLeft(info.name, 11) + "  " + info.description);
    }
}

std::vector<EquationTerm> EquationTerms(const CoefficientTable& table) {
    std::vector<EquationTerm> terms;
    for (const CoefficientRow& row : table.rows) terms.push_back({row.b, row.name, false});
    return terms;
}

void AddResiduals(ProcedureRun& run, const ReadCases& cases, const LeastSquaresFit& fit,
                  const ResidualOptions& options) {
    if (run.context().weight_variable >= 0 || !options.caseplot) return;
    run.ui().ShowStatus(CatalogueText(kResidualPass));
    const RegressionData& data = cases.data;
    std::vector<ResidualCase> rows;
    rows.reserve(static_cast<std::size_t>(data.rows()));
    std::vector<long double> values(static_cast<std::size_t>(data.predictors()));
    for (int row = 0; row < data.rows(); ++row) {
        for (int c = 1; c <= data.predictors(); ++c) {
            values[static_cast<std::size_t>(c - 1)] = data.Value(row, c);
        }
        rows.push_back({cases.records[static_cast<std::size_t>(row)],
                        static_cast<double>(fit.Predict(values)),
                        static_cast<double>(data.Value(row, data.response()))});
    }
    const double sd = std::sqrt(static_cast<double>(fit.ResidualMeanSquare()));
    const int decimals =
        run.dictionary().variables.at(static_cast<std::size_t>(run.y_variable)).decimals;
    AddResidualAnalysis(run.listing(), rows, sd, decimals, options);
}

}  // namespace

void ComputeMultipleRegression(ProcedureRun& run) {
    const MultipleRegressionOptions options = MultipleRegressionOptions::FromForm(run.options);
    AnalysisContext& context = run.context();
    Listing& listing = run.listing();
    const Dictionary& dictionary = run.dictionary();
    const ReadCases cases = ReadMultipleRegressionCases(run);
    if (context.interrupted) return;
    const RegressionData& data = cases.data;
    run.ui().ShowStatus(CatalogueText(kFittingModel));
    const CrossProducts products = ComputeCrossProducts(data);
    const ColumnCheck check = CheckColumns(data, products);
    if (check != ColumnCheck::kUsable) {
        AddCheckMessage(listing, check);
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    std::vector<std::string> names;
    std::vector<int> columns;
    for (std::size_t i = 0; i < context.x_positions.size(); ++i) {
        names.push_back(
            dictionary.variables.at(static_cast<std::size_t>(context.x_positions[i])).name);
        columns.push_back(static_cast<int>(i) + 1);
    }
    const LeastSquaresFit fit = FitLeastSquares(data, columns);
    const StepStatistics step = StatisticsOf(fit);
    AddEnteredAll(listing, dictionary, context.x_positions, options.show_steps);
    AddMultipleR(listing, step);
    if (options.anova) AddRegressionAnova(listing, step);
    if (options.equation) {
        const CoefficientTable table =
            DescribeCoefficients(fit, products, names, options.confidence);
        AddEquation(listing, dictionary.variables.at(static_cast<std::size_t>(run.y_variable)).name,
                    table.intercept, EquationTerms(table), run.services.preferences.Largeur());
        AddVariablesInEquation(listing, table);
    }
    if (options.summary_anova) {
        AddSummaryAnova(listing, {SummaryBlock{1, names, step.regression_ss}}, step);
    }
    if (options.history) {
        AddHistory(listing, {HistoryRow{1, false, names, step.RSquare(), step.RSquare(), step.F(),
                                        step.predictors, step.ResidualDf(), step.Probability()}});
    }
    AddResiduals(run, cases, fit, options.residuals);
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
