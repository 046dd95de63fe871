/*
 * Runs GLMANOVA for one Y variable. It reads the valid weighted cases and gives each X a kind and
 * entry order, then collects the factor levels the design needs before the design is built. Each
 * case becomes a design row, and the cross products are computed and checked for degenerate data
 * before FitGlm runs. The listed steps, the optional history and the residual analysis of the last
 * step's equation follow. The refusal and no-model exits still add the case-count line.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing.h"
#include "analysis/context/listing_checks.h"
#include "analysis/reading/case_reader.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_text.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "stats/glm/glm_design.h"
#include "stats/glm/glm_listing.h"
#include "stats/glm/glm_model.h"
#include "stats/glm/glm_options.h"
#include "stats/glm/glm_procedures.h"
#include "stats/regression/least_squares.h"
#include "stats/regression/regression_model.h"
#include "stats/regression/residual_analysis.h"

namespace vorlant {
namespace {

constexpr int kPerfectCorrelation = 266;  // "† *** Perfect correlation between two variables ***"
constexpr int kUnableToCompute = 295;   // "† *** Unable to compute analysis of variance because"
constexpr int kNoVariance = 296;        // "    at least one variable has no variance ***"
constexpr int kTooManyDf = 297;         // "    there are too much degrees of freedom ***"
constexpr int kNoVariable = 308;        // "†  *** No variable in the model ***"
constexpr int kComputingCssp = 872;     // "computing CSSP"
constexpr int kNotEnoughCases = 875;    // "*** Not enough cases ***"
constexpr int kQuantitativeRole = 100;  // the role byte of a covariate starts here

// The valid cases of the run: the X values then Y, with weights and record numbers.
struct ReadCases {
    std::vector<std::vector<double>> values;
    std::vector<std::int64_t> weights;
    std::vector<std::int64_t> records;
    std::int64_t cases = 0;
};

// Each kept case holds the X values in list order with Y last; FitRow-style use later relies on Y
// being the last entry.
ReadCases ReadGlmCases(ProcedureRun& run, int independents) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    ReadCases cases;
    context.ResetCounts();
    run.ui().ShowStatus(CatalogueText(kComputingCssp));
    std::int64_t seen = 0;
    reader.ForEachCase([&] {
        // Progress is shown every 50 cases read, valid or not.
        if (++seen % 50 == 0) reader.ShowCount(seen);
        // A case is dropped when any value is invalid or its weight is zero or less.
        if (!reader.AllValid() || reader.Weight() <= 0) return;
        std::vector<double> values;
        for (int i = 0; i < independents; ++i) {
            values.push_back(reader.Value(context.x_positions[static_cast<std::size_t>(i)]));
        }
        values.push_back(reader.Value(run.y_variable));
        cases.values.push_back(std::move(values));
        cases.weights.push_back(reader.Weight());
        cases.records.push_back(reader.RecordNumber());
        // Counts weights, not rows; two rows weighted 3 and 2 count as 5 cases.
        cases.cases += reader.Weight();
        context.valid_cases += reader.Weight();
    });
    reader.ShowCount(seen);
    return cases;
}

// Each variable's kind and entry order: from the ROLES text when it names the variable
// ("N" or "Q" and an order), else from the role byte of its dictionary entry.
std::vector<GlmVariable> Roles(const ProcedureRun& run, const GlmOptions& options,
                               int independents) {
    // One word is taken per variable in list order, so the first word always goes to the first
    // independent, whether or not it is well formed.
    std::istringstream words(options.roles);
    std::vector<GlmVariable> variables;
    for (int i = 0; i < independents; ++i) {
        const int position = run.context().x_positions[static_cast<std::size_t>(i)];
        const VariableInfo& info =
            run.dictionary().variables.at(static_cast<std::size_t>(position));
        GlmVariable variable;
        variable.name = info.name;
        // A role byte below kQuantitativeRole marks a factor whose order is the byte itself; a
        // larger byte marks a covariate, so 103 means a covariate of order 3.
        int order = info.reserved;
        variable.nominal = info.reserved < kQuantitativeRole;
        if (!variable.nominal) order -= kQuantitativeRole;
        std::string word;
        // Any word not starting with Q or q makes a factor. "Q2" gives a covariate of order 2, and
        // a bare "N" gives order 0, which then falls back.
        if (words >> word) {
            variable.nominal = std::toupper(static_cast<unsigned char>(word[0])) != 'Q';
            order = word.size() > 1 ? std::atoi(word.c_str() + 1) : 0;
        }
        // An order out of range falls back to the variable's list position.
        if (order < 1 || order > kFinalOrder) order = i + 1;
        // Regression enters all variables together at the last order. The non-experimental method
        // enters covariates first and factors second, and only the hierarchical method uses the
        // orders found above.
        switch (options.method) {
            case GlmMethod::kRegression: variable.order = kFinalOrder; break;
            case GlmMethod::kNonExperimental: variable.order = variable.nominal ? 2 : 1; break;
            case GlmMethod::kHierarchical: variable.order = order; break;
        }
        variables.push_back(std::move(variable));
    }
    return variables;
}

// Collects each factor's levels; false when one has more than the design allows.
bool FindLevels(std::vector<GlmVariable>& variables, const ReadCases& cases) {
    // Levels are kept sorted and unique by inserting at the binary-search position; values 2, 1, 2
    // give {1, 2}. Equality is exact on doubles.
    for (std::size_t v = 0; v < variables.size(); ++v) {
        if (!variables[v].nominal) continue;
        std::vector<double>& levels = variables[v].levels;
        for (const std::vector<double>& values : cases.values) {
            const double value = values[v];
            const auto at = std::lower_bound(levels.begin(), levels.end(), value);
            if (at != levels.end() && *at == value) continue;
            // Fails only when a new value arrives with kMostLevels already collected.
            if (levels.size() == static_cast<std::size_t>(kMostLevels)) return false;
            levels.insert(at, value);
        }
    }
    return true;
}

// The columns the model may enter: every variable's, and the terms' unless cells are empty.
std::vector<int> ModelColumns(const GlmDesign& design, bool empty_cells) {
    // With empty cells the columns stop just before the first term's first column, which takes
    // term columns to follow all variable columns.
    const int last = empty_cells && !design.terms().empty()
                         ? design.terms().front().first_column - 1
                         : design.columns();
    std::vector<int> columns;
    for (int c = 1; c <= last; ++c) columns.push_back(c);
    columns.push_back(design.response());
    return columns;
}

// The checks before the fit; the message that ends the run, 0 when there is none.
bool Refused(Listing& listing, const GlmDesign& design, const CrossProducts& products,
             std::int64_t cases, bool empty_cells) {
    const CaseMatrix& c = products.cssp;
    const std::vector<int> columns = ModelColumns(design, empty_cells);
    // Any pair, the response included, whose correlation passes the bound stops the run. Pairs
    // where either column has no spread are left to the no-variance check below.
    for (std::size_t a = 0; a < columns.size(); ++a) {
        for (std::size_t b = a + 1; b < columns.size(); ++b) {
            const double saa = c.Get(columns[a], columns[a]);
            const double sbb = c.Get(columns[b], columns[b]);
            if (saa <= 0 || sbb <= 0) continue;
            // An exact relation either way leaves nothing to estimate.
            if (std::fabs(c.Get(columns[a], columns[b]) / std::sqrt(saa * sbb)) >
                kPerfectCorrelationBound) {
                listing.Add(CatalogueText(kPerfectCorrelation));
                return true;
            }
        }
    }
    for (int column : columns) {
        if (c.Get(column, column) <= 0) {
            listing.Add(CatalogueText(kUnableToCompute));
            listing.Add(CatalogueText(kNoVariance));
            return true;
        }
    }
    // For example, 5 design columns need more than 8 cases: with 8 cases, 6 is at least 6 and the
    // run is refused.
    if (design.columns() + 1 >= cases - 2) {
        listing.Add(CatalogueText(kUnableToCompute));
        listing.Add(CatalogueText(kTooManyDf));
        return true;
    }
    return false;
}

void AnalyseGlmResiduals(ProcedureRun& run, const ReadCases& cases, const RegressionData& data,
                         const GlmAnalysis& analysis) {
    // The last step is the one after the interaction pass, so its equation holds every column that
    // was entered.
    const GlmStep& last = analysis.fit.steps.back();
    const GlmEquation equation = EquationOf(last, analysis.products, data.response());
    std::vector<ResidualCase> rows;
    rows.reserve(cases.records.size());
    // Data rows and `cases.records` share an index because both were filled in the same order from
    // `cases.values`.
    for (int row = 0; row < data.rows(); ++row) {
        double predicted = equation.intercept;
        for (std::size_t i = 0; i < equation.columns.size(); ++i) {
            predicted += equation.coefficients[i] *
                         static_cast<double>(data.Value(row, equation.columns[i]));
        }
        rows.push_back({cases.records[static_cast<std::size_t>(row)], predicted,
                        static_cast<double>(data.Value(row, data.response()))});
    }
    const double mean_square =
        last.error_df > 0 ? last.residual_ss / static_cast<double>(last.error_df) : 0;
    // The residual standard deviation is the square root of the mean square, floored at 0.
    AnalyseResiduals(run, rows, std::sqrt(std::max(mean_square, 0.0)), analysis.options.residuals);
}

}  // namespace

void ComputeGlmAnova(ProcedureRun& run) {
    const GlmOptions options = GlmOptions::FromForm(run.options);
    AnalysisContext& context = run.context();
    Listing& listing = run.listing();
    const Dictionary& dictionary = run.dictionary();
    const auto independents = static_cast<int>(context.x_positions.size());
    const ReadCases cases = ReadGlmCases(run, independents);
    // An interrupted read ends the run with nothing listed.
    if (context.interrupted) return;
    std::vector<GlmVariable> variables = Roles(run, options, independents);
    if (!FindLevels(variables, cases)) {
        listing.Add(CatalogueText(kNoVariable));
        return;
    }
    // The count is of weights, so a single case with weight 1 is not enough.
    if (cases.cases <= 1) {
        listing.Add("");
        listing.Add(CatalogueText(kNotEnoughCases));
        return;
    }
    // The design is built after FindLevels because the factors' levels decide its columns.
    const GlmDesign design(variables, ParseInteractions(options.interactions, independents));
    const VariableInfo& y = dictionary.variables.at(static_cast<std::size_t>(run.y_variable));
    AddGlmHeader(listing, y.name, y.description,
                 run.options.Control("Method").items.at(static_cast<std::size_t>(options.method)));
    // This check comes after the header, so the message appears under it.
    if (design.response() > kMostColumns) {
        listing.Add("");
        listing.Add("Too many cells.  Maximum allowed " + std::to_string(kMostColumns));
        return;
    }

    RegressionData data(design.columns());
    data.Reserve(cases.values.size());
    // The row is sized to the response column; FillRow fills the design columns, and the last slot
    // is then overwritten with Y.
    std::vector<long double> row(static_cast<std::size_t>(design.response()));
    for (std::size_t i = 0; i < cases.values.size(); ++i) {
        design.FillRow(cases.values[i], row);
        row.back() = cases.values[i].back();
        data.AddCase(row, cases.weights[i]);
    }
    const CrossProducts products = ComputeCrossProducts(data);
    // With an empty cell the interaction terms are neither checked nor entered.
    const bool empty_cells = design.HasEmptyCell(cases.values);
    if (Refused(listing, design, products, data.cases(), empty_cells)) {
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    const GlmFit fit = FitGlm(design, products, data.cases(), empty_cells);
    GlmAnalysis analysis{design, fit, products, options, {}, empty_cells};
    // Covariates have no levels, so their text list stays empty while keeping the variable indexes
    // aligned.
    for (int v = 0; v < independents; ++v) {
        std::vector<std::string> texts;
        for (double level : design.variables()[static_cast<std::size_t>(v)].levels) {
            texts.push_back(
                ValueText(dictionary, context.x_positions[static_cast<std::size_t>(v)], level));
        }
        analysis.level_texts.push_back(std::move(texts));
    }
    // The last step's model degrees of freedom count every usable column entered, so below 1 there
    // is nothing to test.
    if (fit.steps.back().model_df < 1) {
        listing.Add(CatalogueText(kNoVariable));
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    int listed = 0;
    // `listed` numbers only the steps actually listed, so skipped orders leave no gaps.
    for (int order = 1; order <= kFinalOrder + 1; ++order) {
        if (IsListedStep(analysis, order)) AddGlmStep(listing, analysis, order, ++listed);
    }
    if (options.test_of_change) AddGlmHistory(listing, analysis);
    AnalyseGlmResiduals(run, cases, data, analysis);
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
