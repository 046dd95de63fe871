/*
 * Runs the correlation-family procedures: CORRELATION, NPAR MATRIX, partial correlation, repeated
 * measure ANOVA and reliability. Each entry point reads its options and checks its variable lists,
 * refusing with a command error before any data is read. It then gives RunOwnAnalysis a reading
 * step and a listing step, and the listing step uses what the reading stored in shared locals.
 * Pearson runs accumulate in one pass into a PearsonMatrix. Rank measures keep every column in
 * memory, because each cell needs its own pairs. Reliability reads listwise into a
 * ReliabilityScale. The three readers here reset the context counts, skip cases of zero or
 * negative weight and show a count every 10 cases.
 */
#include "stats/correlation/correlation_procedures.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/command_error.h"
#include "analysis/context/listing_checks.h"
#include "analysis/frame/analysis_page.h"
#include "analysis/reading/case_reader.h"
#include "core/dictionary/dictionary.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "stats/correlation/correlation_listing.h"
#include "stats/correlation/correlation_options.h"
#include "stats/correlation/partial_correlation.h"
#include "stats/correlation/pearson_matrix.h"
#include "stats/correlation/rank_listing.h"
#include "stats/correlation/rank_measures.h"
#include "stats/correlation/reliability_listing.h"
#include "stats/correlation/reliability_scale.h"
#include "stats/correlation/repeated_measure.h"

namespace vorlant {
namespace {

constexpr int kReadingDataStatus = 567;  // "reading data"
constexpr int kTooManyVariables = 838;   // "Too many variables - Maximum 200"
// Checked only when AcceptLists is called with `limited`, which only ComputeCorrelation does.
constexpr int kMaximumVariables = 200;
constexpr std::int64_t kCountEvery = 10;
constexpr const char* kPartialTitle = "PARTIAL CORRELATION";
constexpr const char* kRepeatedMeasureTitle = "REPEATED MEASURE ANOVA";
constexpr int kComputingStatus = 786;  // "computing correlations"
// A reliability scale takes 2 to 90 items; outside that range the run still reads the data but
// lists a message instead.
constexpr std::size_t kMaximumItems = 90;
// Our own texts: a scale of one item has no inter-item statistics to divide by.
constexpr const char* kTooFewItems = "*** A scale needs at least two items ***";
constexpr const char* kTooManyItems = "*** Too many items - Maximum 90 ***";

// Rows and columns: X against Y, or the X list followed by the Y list on both sides.
struct MatrixLists {
    std::vector<int> rows;
    std::vector<int> columns;
};

// In square mode every variable meets every other variable and itself, in both orders.
MatrixLists ChooseLists(const AnalysisContext& context, bool square) {
    if (square) return {context.CombinedPositions(), context.CombinedPositions()};
    return {context.x_positions, context.y_positions};
}

// The list test of the dialog's OK, which a script meets as a command error.
bool AcceptLists(ProcedureRun& run, bool square, bool limited) {
    AnalysisContext& context = run.context();
    // The check counts the context's variables, not the lists later built by ChooseLists. Square
    // mode needs at least one variable; X vs Y needs at least one in each list.
    if (square ? context.VariableCount() == 0 : context.XCount() == 0 || context.YCount() == 0) {
        CommandError(run.ui(), context, CatalogueText(catalogue::kVariableDefinitionMissing));
        return false;
    }
    if (limited && context.VariableCount() > kMaximumVariables) {
        CommandError(run.ui(), context, CatalogueText(kTooManyVariables));
        return false;
    }
    return true;
}

// The names come out in the order of `positions`, so they match the matrix rows or columns built
// from the same list.
std::vector<std::string> Names(const Dictionary& dictionary, const std::vector<int>& positions) {
    std::vector<std::string> names;
    names.reserve(positions.size());
    for (int position : positions) {
        names.push_back(dictionary.variables.at(static_cast<std::size_t>(position)).name);
    }
    return names;
}

// One pass: every case of nonzero weight feeds every pair it has both values of, or,
// listwise, only a case valid on every variable of both lists.
void ReadPearsonMatrix(ProcedureRun& run, PearsonMatrix& matrix, bool listwise) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    const std::vector<int>& variables = matrix.Variables();
    std::vector<double> values(variables.size());
    std::vector<char> valid(variables.size());
    run.ui().ShowStatus(CatalogueText(kReadingDataStatus));
    context.ResetCounts();
    std::int64_t cases = 0;
    reader.ForEachCase([&] {
        if (++cases % kCountEvery == 0) reader.ShowCount(cases);
        const auto weight = static_cast<double>(reader.Weight());
        // Cases of zero or negative weight are counted neither as valid nor as missing.
        if (weight <= 0) return;
        bool any = false;
        bool all = true;
        for (std::size_t i = 0; i < variables.size(); ++i) {
            values[i] = reader.Value(variables[i]);
            valid[i] = reader.IsValid(variables[i], values[i]) ? 1 : 0;
            any = any || valid[i];
            all = all && valid[i];
        }
        // Pairwise mode keeps a case with any valid value and leaves it to AddCase to use the
        // `valid` flags pair by pair.
        if (listwise ? !all : !any) {
            ++context.missing_cases;
            return;
        }
        // Missing cases are counted once each, while valid cases are counted by weight; the cast
        // drops any fraction, so a weight of 2.7 adds 2.
        context.valid_cases += static_cast<std::int64_t>(weight);
        matrix.AddCase(values, valid, weight);
    });
    reader.ShowCount(cases);
    if (context.interrupted) context.listing.Add(CatalogueText(catalogue::kUserInterrupted));
}

// Listwise over the items; `scale` is nullptr when only the cases are counted.
void ReadScale(ProcedureRun& run, const std::vector<int>& items, ReliabilityScale* scale) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    std::vector<double> values(items.size());
    run.ui().ShowStatus(CatalogueText(kComputingStatus));
    context.ResetCounts();
    std::int64_t cases = 0;
    reader.ForEachCase([&] {
        if (++cases % kCountEvery == 0) reader.ShowCount(cases);
        const auto weight = static_cast<double>(reader.Weight());
        if (weight <= 0) return;
        for (std::size_t i = 0; i < items.size(); ++i) {
            values[i] = reader.Value(items[i]);
            if (!reader.IsValid(items[i], values[i])) {
                ++context.missing_cases;
                return;
            }
        }
        context.valid_cases += static_cast<std::int64_t>(weight);
        // With no scale the cases are still counted, so a refused scale still gets a correct
        // case-count line.
        if (scale != nullptr) scale->AddCase(values, weight);
    });
    reader.ShowCount(cases);
    if (context.interrupted) {
        context.listing.Add(CatalogueText(catalogue::kUserInterrupted));
        AddCaseCountLine(context, context.valid_cases);
    }
}

// The values of every chosen variable, case by case, with validity and weight.
struct ReadColumns {
    std::vector<int> variables;
    std::vector<std::vector<double>> values;  // per variable
    std::vector<std::vector<char>> valid;
    std::vector<std::int64_t> weights;
    std::vector<char> all_valid;
};

// Stores every case of positive weight, even one with no valid value, so that row r means the same
// case in every column. MeasureCell does the pair filtering later. Here a case is counted valid,
// by weight, when any variable is valid.
void ReadAllColumns(ProcedureRun& run, ReadColumns& columns) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    const std::size_t count = columns.variables.size();
    columns.values.assign(count, {});
    columns.valid.assign(count, {});
    run.ui().ShowStatus(CatalogueText(kReadingDataStatus));
    context.ResetCounts();
    std::int64_t cases = 0;
    reader.ForEachCase([&] {
        if (++cases % kCountEvery == 0) reader.ShowCount(cases);
        const std::int64_t weight = reader.Weight();
        if (weight <= 0) return;
        bool any = false;
        bool all = true;
        for (std::size_t i = 0; i < count; ++i) {
            const double value = reader.Value(columns.variables[i]);
            const bool valid = reader.IsValid(columns.variables[i], value);
            columns.values[i].push_back(value);
            columns.valid[i].push_back(valid ? 1 : 0);
            any = any || valid;
            all = all && valid;
        }
        columns.weights.push_back(weight);
        columns.all_valid.push_back(all ? 1 : 0);
        if (any) {
            context.valid_cases += weight;
        } else {
            ++context.missing_cases;
        }
    });
    reader.ShowCount(cases);
}

// Returns `variables.size()` when the variable is absent, and callers use that value to mean "not
// read yet".
std::size_t ColumnOf(const ReadColumns& columns, int variable) {
    return static_cast<std::size_t>(
        std::find(columns.variables.begin(), columns.variables.end(), variable) -
        columns.variables.begin());
}

// The pairs of one cell, a case of weight w giving w rows.
RankCell MeasureCell(const ReadColumns& columns, std::size_t first, std::size_t second,
                     bool listwise, RankMeasure measure) {
    std::vector<double> x;
    std::vector<double> y;
    for (std::size_t row = 0; row < columns.weights.size(); ++row) {
        // Listwise mode requires every read variable to be valid, not just these two.
        const bool taken = listwise ? columns.all_valid[row] != 0
                                    : columns.valid[first][row] && columns.valid[second][row];
        if (!taken) continue;
        // A weight of 3 pushes the pair three times, so memory grows with the total weight.
        for (std::int64_t copy = 0; copy < columns.weights[row]; ++copy) {
            x.push_back(columns.values[first][row]);
            y.push_back(columns.values[second][row]);
        }
    }
    return MeasureRankCell(x, y, measure);
}

}  // namespace

void ComputeNparMatrix(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const MatrixOptions options = MatrixOptions::FromNparForm(run.options);
    if (!AcceptLists(run, options.square, false)) return;
    const MatrixLists lists = ChooseLists(context, options.square);
    RankMatrix matrix;
    // A negative index falls back to the first measure.
    matrix.measure = static_cast<RankMeasure>(std::max(0, options.measure));
    matrix.row_names = Names(run.dictionary(), lists.rows);
    matrix.column_names = Names(run.dictionary(), lists.columns);
    ReadColumns columns;
    // Removes duplicates, so a variable that appears in both lists is read once.
    for (int variable : context.CombinedPositions()) {
        if (ColumnOf(columns, variable) == columns.variables.size()) {
            columns.variables.push_back(variable);
        }
    }
    RunOwnAnalysis(
        run.services,
        EnteteRequest::Titled(CatalogueText(run.row.title) + RankMeasureName(matrix.measure)),
        [&] {
            ReadAllColumns(run, columns);
            // Leaves a blank line after an interrupted read.
            if (context.interrupted) context.listing.Add("");
        },
        [&] {
            // Cells are added row by row, and `same_variable` runs in step with `cells`, flagging
            // diagonal cells.
            for (int row : lists.rows) {
                for (int column : lists.columns) {
                    matrix.cells.push_back(MeasureCell(columns, ColumnOf(columns, row),
                                                       ColumnOf(columns, column), options.listwise,
                                                       matrix.measure));
                    matrix.same_variable.push_back(row == column ? 1 : 0);
                }
            }
            AddRankListing(run.listing(), matrix, options, run.services.preferences.Largeur());
        });
}

void ComputePartialCorrelation(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    // Partial correlation always works on the square matrix of all variables and always reads
    // listwise.
    if (!AcceptLists(run, true, false)) return;
    const std::vector<int> variables = context.CombinedPositions();
    const std::vector<std::string> names = Names(run.dictionary(), variables);
    const std::vector<std::string> control_names = ControlNames(run.options.Text("ControlS"));
    std::vector<std::size_t> controls;
    // Each control must be one of the analysed variables; an unknown name stops the run before any
    // data is read. `controls` holds the controls' indices in `names`.
    for (const std::string& control : control_names) {
        const auto found = std::find(names.begin(), names.end(), control);
        if (found == names.end()) {
            CommandError(run.ui(), context,
                         CatalogueText(catalogue::kVariableUpperLead) + control +
                             CatalogueText(catalogue::kNotFound));
            return;
        }
        controls.push_back(static_cast<std::size_t>(found - names.begin()));
    }
    PearsonMatrix matrix(variables, variables);
    RunOwnAnalysis(
        run.services, EnteteRequest::Titled(kPartialTitle),
        [&] { ReadPearsonMatrix(run, matrix, true); },
        [&] {
            // An n-by-n grid of the zero-order r values, filled row by row.
            CorrelationGrid zero_order{variables.size(), {}};
            for (std::size_t i = 0; i < variables.size(); ++i) {
                for (std::size_t j = 0; j < variables.size(); ++j) {
                    zero_order.values.push_back(matrix.Cell(i, j).R());
                }
            }
            AddPartialListing(run.listing(), ComputePartial(zero_order, controls), names,
                              control_names, static_cast<double>(context.valid_cases),
                              PartialDisplayFromForm(run.options));
        });
}

void ComputeRepeatedMeasure(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    // Only the first X and the first Y variable are used.
    if (context.XCount() == 0 || context.YCount() == 0) {
        CommandError(run.ui(), context, CatalogueText(catalogue::kVariableDefinitionMissing));
        return;
    }
    RunOwnAnalysis(
        run.services, EnteteRequest::Titled(kRepeatedMeasureTitle),
        [&] { run.reader.ReadPair(context.x_positions.front(), context.y_positions.front()); },
        [&] {
            std::vector<double> first;
            std::vector<double> second;
            // The stored pairs are read from row 1 to valid_cases.
            for (int row = 1; row <= static_cast<int>(context.valid_cases); ++row) {
                const auto [x, y] = context.cases->GetPair(row);
                first.push_back(x);
                second.push_back(y);
            }
            AddRepeatedMeasureListing(run.listing(), RepeatedMeasureAnova(first, second));
        });
}

void ComputeReliability(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const std::vector<int> items = context.CombinedPositions();
    const bool refused = items.size() < 2 || items.size() > kMaximumItems;
    std::optional<ReliabilityScale> scale;
    // The scale is built from the item count and the X count, and only when it is not refused.
    if (!refused) scale.emplace(items.size(), static_cast<std::size_t>(context.XCount()));
    RunOwnAnalysis(
        run.services, EnteteRequest::Titled(CatalogueText(run.row.title)),
        [&] { ReadScale(run, items, scale ? &*scale : nullptr); },
        [&] {
            if (refused) {
                run.listing().Add("");
                run.listing().Add(items.size() < 2 ? kTooFewItems : kTooManyItems);
            } else {
                AddReliabilityListing(run.listing(), *scale, Names(run.dictionary(), items),
                                      ReliabilityOptions::FromForm(run.options),
                                      run.services.preferences.Largeur());
            }
            // The case-count line is added whether or not the scale was refused.
            AddCaseCountLine(context, context.valid_cases);
        });
}

void ComputeCorrelation(ProcedureRun& run) {
    const MatrixOptions options = MatrixOptions::FromCorrelationForm(run.options);
    if (!AcceptLists(run, options.square, true)) return;
    MatrixLists lists = ChooseLists(run.context(), options.square);
    // The names are taken before the lists are moved into the matrix, because the moved-from lists
    // must not be read afterwards.
    const std::vector<std::string> row_names = Names(run.dictionary(), lists.rows);
    const std::vector<std::string> column_names = Names(run.dictionary(), lists.columns);
    PearsonMatrix matrix(std::move(lists.rows), std::move(lists.columns));
    RunOwnAnalysis(
        run.services, EnteteRequest::Titled(CatalogueText(run.row.title)),
        [&] { ReadPearsonMatrix(run, matrix, options.listwise); },
        [&] {
            AddPearsonListing(run.listing(), matrix, row_names, column_names, options,
                              run.services.preferences.Largeur());
        });
}

}  // namespace vorlant
