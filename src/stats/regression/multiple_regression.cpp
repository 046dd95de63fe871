/*
 * Runs the multiple regression procedure. It reads the run's valid, positively weighted cases once
 * into cross products, checks the columns, lets SelectVariables choose the steps, then lists each
 * step's fit, tests and tables, followed by an optional summary analysis of variance, history and
 * residual analysis. A Run bundles what the listing helpers share: the options, the cross
 * products, the 1-based column names and a KeptCases. KeptCases reads the raw cases a second time,
 * only on first demand, when a fit cannot come from the cross products or residuals are wanted.
 * Columns 1..predictors are the X variables in x_positions order, and the response is the last
 * column.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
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
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/regression/regression_model.h"
#include "stats/regression/regression_options.h"
#include "stats/regression/regression_procedures.h"
#include "stats/regression/residual_analysis.h"
#include "stats/regression/variable_selection.h"

namespace vorlant {
namespace {

constexpr int kStep = 312;          // " STEP "
constexpr int kVariables = 313;     // " Variable(s) "
constexpr int kEntered = 315;       // "entered"
constexpr int kOnStepOne = 316;     // " on Step 1"
constexpr int kReadingCases = 868;  // "correlation matrix"
constexpr int kFittingModel = 870;  // "fitting model"

// Hands `keep` the values of every case of the run (the X variables then Y, valid on
// every variable of the run) with its weight.
template <typename Keep>
void ReadRunCases(ProcedureRun& run, Keep&& keep) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    const std::vector<int>& predictors = context.x_positions;
    // One slot per predictor plus a last one for Y. The same buffer is refilled for every case, so
    // `keep` must copy what it needs before returning.
    std::vector<long double> values(predictors.size() + 1);
    // Counts are reset on every read, including the second read KeptCases may make.
    context.ResetCounts();
    run.ui().ShowStatus(CatalogueText(kReadingCases));
    std::int64_t seen = 0;
    reader.ForEachCase([&] {
        // The progress count is refreshed every 50 cases read, used or not, and once more after
        // the loop for the exact total.
        if (++seen % 50 == 0) reader.ShowCount(seen);
        if (!reader.AllValid()) return;
        for (std::size_t i = 0; i < predictors.size(); ++i) values[i] = reader.Value(predictors[i]);
        values.back() = reader.Value(run.y_variable);
        // Cases with zero or negative weight are dropped after the values are filled, so they
        // never reach `keep` and add nothing to valid_cases.
        if (reader.Weight() <= 0) return;
        keep(values, reader.Weight());
        // valid_cases sums weights rather than counting cases: a case weighted 3 adds 3.
        context.valid_cases += reader.Weight();
    });
    reader.ShowCount(seen);
}

// The cross products of the run's cases, which are not kept.
CrossProducts AccumulateCrossProducts(ProcedureRun& run) {
    // Sized predictors + 1 so that Y sits in the last column, matching the order ReadRunCases
    // fills.
    CrossProductAccumulator sums(static_cast<int>(run.context().x_positions.size()) + 1);
    ReadRunCases(run, [&](std::span<const long double> values, std::int64_t weight) {
        sums.Add(values, weight);
    });
    return sums.Result();
}

// The raw data kept for refitting and residuals. records[i] is the reader's record number for data
// row i, so residual listings can identify each case.
struct ReadCases {
    RegressionData data;
    std::vector<std::int64_t> records;  // per row of the data
};

// The cases themselves, read again only when a fit the cross products cannot give or the
// residual analysis needs them.
class KeptCases {
public:
    explicit KeptCases(ProcedureRun& run) : run_(run) {}

    // The first call reads all cases and caches them. Later calls return the cache without
    // touching the reader.
    const ReadCases& Get() {
        if (cases_) return *cases_;
        cases_.emplace(
            ReadCases{RegressionData(static_cast<int>(run_.context().x_positions.size())), {}});
        // The physical record count bounds the number of kept rows, so reserving it avoids
        // regrowth. Rows dropped as invalid or unweighted leave part of the reservation unused.
        const std::size_t records = run_.reader.table().PhysicalRecordCount();
        cases_->data.Reserve(records);
        cases_->records.reserve(records);
        ReadRunCases(run_, [&](std::span<const long double> values, std::int64_t weight) {
            cases_->data.AddCase(values, weight);
            // Taken while the reader is still on the case, so each record number lines up with the
            // row AddCase just appended.
            cases_->records.push_back(run_.reader.RecordNumber());
        });
        return *cases_;
    }

private:
    ProcedureRun& run_;
    std::optional<ReadCases> cases_;
};

constexpr int kRemoved = 314;           // "removed"
constexpr int kOnStep = 317;            // " on Step "
constexpr int kNoVariable = 308;        // "†  *** No variable in the model ***"
constexpr int kToleranceReached = 343;  // "†  *** Unable to proceed - tolerance level reached ***"
constexpr int kRemovedForTolerance = 344;  // " removed due to tolerance level"
constexpr int kMethod = 339;               // " Method: "
constexpr int kCriterion = 340;            // "† Criterion:"
constexpr int kPToEnter = 341;             // "    P to Enter  = "
constexpr int kPToRemove = 342;            // "              P to Remove ="
constexpr int kChangeHeading = 323;        // "†  Significance test for change†"
constexpr int kChangeRule = 324;           // "                                   Sum of ..."
constexpr int kChangeColumns = 325;        // "       Source           D.F.      Squares ..."
constexpr int kNewVariables = 326;         // "       New variable(s)"
constexpr int kRegressionRow = 327;        // "       Regression"
constexpr int kResidualRow = 321;          // "       Residual"

std::string Stars() {
    return std::string(35, '*');
}

// What one run of MULTREG knows while it lists its steps.
struct Run {
    ProcedureRun& procedure;
    const MultipleRegressionOptions& options;
    const CrossProducts& products;
    KeptCases& kept;
    // Number of X columns; the response is column predictors + 1.
    int predictors = 0;
    std::int64_t cases = 0;
    std::vector<std::string> names;         // per column
    std::vector<std::string> descriptions;  // per column

    Listing& listing() const { return procedure.listing(); }
    // Uses the cross products when FitFromCrossProducts can give the fit. Otherwise it falls back
    // to least squares on the raw cases, which triggers the one-time case read in KeptCases.
    LeastSquaresFit Fit(const std::vector<int>& columns) const {
        if (auto fit = FitFromCrossProducts(products, columns)) return *fit;
        return FitLeastSquares(kept.Get().data, columns);
    }
    std::vector<std::string> NamesOf(const std::vector<int>& columns) const {
        std::vector<std::string> result;
        // Columns are 1-based, so column 1 maps to names[0]. at() throws for the response column
        // or any out-of-range column.
        for (int column : columns) result.push_back(names.at(static_cast<std::size_t>(column - 1)));
        return result;
    }
};

// Enter-all lists no header and hierarchical entry lists only the method name. Backward shows only
// P to remove, forward only P to enter, and every other method shows both.
void AddMethodHeader(const Run& run, const SelectionCriteria& criteria) {
    const EntryMethod method = run.options.method;
    if (method == EntryMethod::kEnterAll) return;
    const OptionControl& control = run.procedure.options.Control("Method");
    Listing& listing = run.listing();
    // The method's enum value indexes the form control's item list, so the enum order must match
    // the control's items.
    listing.Add(CatalogueText(kMethod) + control.items.at(static_cast<std::size_t>(method)));
    if (method == EntryMethod::kHierarchical) return;
    std::string criterion = CatalogueText(kCriterion);
    if (method != EntryMethod::kBackward) {
        criterion += CatalogueText(kPToEnter) + FormatNumber(criteria.p_to_enter, 7, 4);
    }
    if (method != EntryMethod::kForward) {
        criterion += CatalogueText(kPToRemove) + FormatNumber(criteria.p_to_remove, 7, 4);
    }
    listing.Add(criterion);
}

void AddStepLine(const Run& run, const SelectionStep& step, int number) {
    Listing& listing = run.listing();
    // With show_steps each step gets a starred banner; without it, only step 1 is preceded by a
    // blank line.
    if (run.options.show_steps) {
        listing.Add("");
        listing.Add(" " + Stars() + CatalogueText(kStep) + std::to_string(number) + " " + Stars());
        listing.Add("");
    } else if (number == 1) {
        listing.Add("");
    }
    auto name_line = [&](int column) {
        return PadLeft(run.names.at(static_cast<std::size_t>(column - 1)), 11) + "  " +
               run.descriptions.at(static_cast<std::size_t>(column - 1));
    };
    // A removal for tolerance names only the first changed column and skips the entered/removed
    // heading.
    if (step.for_tolerance) {
        listing.Add("\r\n  " + run.names.at(static_cast<std::size_t>(step.changed.front() - 1)) +
                    CatalogueText(kRemovedForTolerance));
        return;
    }
    const std::string lead =
        CatalogueText(kVariables) + CatalogueText(step.removed ? kRemoved : kEntered);
    const EntryMethod method = run.options.method;
    // On step 1 of enter-all or backward elimination, every predictor goes in at once. The heading
    // then uses the fixed step-1 text, and each column gets its own line even when only one
    // entered.
    const bool all_entered =
        number == 1 && (method == EntryMethod::kEnterAll || method == EntryMethod::kBackward);
    if (step.changed.size() == 1 && !all_entered) {
        listing.Add(lead + CatalogueText(kOnStep) + std::to_string(number) +
                    name_line(step.changed.front()));
        return;
    }
    listing.Add(lead + (all_entered ? CatalogueText(kOnStepOne)
                                    : CatalogueText(kOnStep) + std::to_string(number)));
    for (int column : step.changed) listing.Add(name_line(column));
}

void AddTestOfChange(const Run& run, const StepStatistics& before, const StepStatistics& now,
                     int changed) {
    Listing& listing = run.listing();
    // Absolute values make the table read the same for entries and removals.
    const double r2_change = std::fabs(now.RSquare() - before.RSquare());
    // The error mean square comes from the model with more predictors: the new one after an entry,
    // the previous one after a removal.
    const StepStatistics& larger = now.predictors > before.predictors ? now : before;
    const double error = larger.residual_ss / static_cast<double>(larger.ResidualDf());
    const double ss_change = std::fabs(now.regression_ss - before.regression_ss);
    // Example: regression SS going from 40 to 55 with one changed column, and the larger model's
    // residual SS of 90 on 30 df, give error 3 and F = 15 / 1 / 3 = 5. A zero error gives SYSMIS
    // and no probability.
    const double f = error > 0 ? ss_change / changed / error : SYSMIS;
    const double p =
        f == SYSMIS ? SYSMIS : FProbability(f, changed, static_cast<double>(larger.ResidualDf()));
    listing.Add(CatalogueText(kChangeHeading));
    listing.Add(CatalogueText(kChangeRule));
    listing.Add(CatalogueText(kChangeColumns));
    listing.Add(PadRight(CatalogueText(kNewVariables), 22) + IntText(changed, 5) +
                FormatNumber(ss_change, 15, 4) + FormatNumber(r2_change, 13, 4) +
                FormatNumber(f, 12, 3) + FormatNumber(p, 7, 4));
    listing.Add(PadRight(CatalogueText(kRegressionRow), 17) + IntText(now.predictors, 10) +
                FormatNumber(now.regression_ss, 15, 4));
    listing.Add(PadRight(CatalogueText(kResidualRow), 17) + IntText(now.ResidualDf(), 10) +
                FormatNumber(now.residual_ss, 15, 4));
}

// Sweeps the equation's columns into a fresh SweptEquation and reports an F to enter, with its
// probability, for each predictor left out.
std::vector<OutsideRow> Outside(const Run& run, const std::vector<int>& equation) {
    SweptEquation swept(run.products, run.cases);
    for (int column : equation) swept.Enter(column);
    std::vector<OutsideRow> rows;
    // Residual df if the candidate were added: cases minus the equation's columns, the candidate
    // and the intercept. For example, 20 cases with 3 in the equation give 15; with no positive df
    // the probability is SYSMIS.
    const double df = static_cast<double>(run.cases) - static_cast<double>(equation.size()) - 2;
    for (int column = 1; column <= run.predictors; ++column) {
        if (swept.Contains(column)) continue;
        const double f = swept.FToEnter(column);
        rows.push_back({run.names.at(static_cast<std::size_t>(column - 1)), f,
                        df > 0 ? FProbability(f, 1, df) : SYSMIS});
    }
    return rows;
}

void AddStep(const Run& run, const std::vector<int>& equation, const StepStatistics& step,
             const LeastSquaresFit& fit) {
    Listing& listing = run.listing();
    // Multiple R is always listed. The ANOVA table, the equation with its coefficient tables, and
    // the list of outside variables each follow their own option, the last only while some
    // predictor is still out.
    AddMultipleR(listing, step);
    if (run.options.anova) AddRegressionAnova(listing, step);
    if (run.options.equation) {
        const CoefficientTable table =
            DescribeCoefficients(fit, run.products, run.names, run.options.confidence);
        std::vector<EquationTerm> terms;
        // Every term is a plain multiplication (divides is false), in the coefficient table's row
        // order.
        for (const CoefficientRow& row : table.rows) terms.push_back({row.b, row.name, false});
        AddEquation(listing,
                    run.procedure.dictionary()
                        .variables.at(static_cast<std::size_t>(run.procedure.y_variable))
                        .name,
                    table.intercept, terms, run.procedure.services.preferences.Largeur());
        AddVariablesInEquation(listing, table);
    }
    if (run.options.variables_out && static_cast<int>(equation.size()) < run.predictors) {
        AddVariablesNotInEquation(listing, Outside(run, equation));
    }
}

// The blocks of the summary: the entry orders of hierarchical entry, else each step that
// entered columns still in the final equation (a column counted at its last entry).
std::vector<SummaryBlock> SummaryBlocks(const Run& run, const std::vector<SelectionStep>& steps) {
    // Needs a non-empty step list; ComputeMultipleRegression returns before calling this when
    // there are no steps.
    const std::vector<int>& final_columns = steps.back().equation;
    // Indexed directly by 1-based column, so slot 0 is unused; -1 marks a column never entered.
    std::vector<int> last_entry(static_cast<std::size_t>(run.predictors + 1), -1);
    // Example: step 0 enters 2, step 1 enters 3, step 2 removes 2 and step 3 enters 2 again. This
    // leaves last_entry[2] = 3 and last_entry[3] = 1, so the blocks are {3} from step 1 and {2}
    // from step 3.
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].removed) continue;
        for (int column : steps[s].changed)
            last_entry[static_cast<std::size_t>(column)] = static_cast<int>(s);
    }
    // The block sums of squares all come from the final equation, swept once.
    SweptEquation swept(run.products, run.cases);
    for (int column : final_columns) swept.Enter(column);
    std::vector<SummaryBlock> blocks;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        std::vector<int> block;
        for (int column : steps[s].changed) {
            const bool in_final = std::find(final_columns.begin(), final_columns.end(), column) !=
                                  final_columns.end();
            if (!steps[s].removed && in_final &&
                last_entry[static_cast<std::size_t>(column)] == static_cast<int>(s)) {
                block.push_back(column);
            }
        }
        // A step whose entries were all removed or re-entered later gives no block. Block numbers
        // stay consecutive, so they need not match step numbers.
        if (block.empty()) continue;
        blocks.push_back(
            {static_cast<int>(blocks.size()) + 1, run.NamesOf(block), swept.BlockSs(block)});
    }
    return blocks;
}

void AddResiduals(ProcedureRun& run, KeptCases& kept, const LeastSquaresFit& fit,
                  const ResidualOptions& options) {
    // Nothing is done for weighted runs or when no residual output is asked for, so the raw cases
    // are read only when they will be used.
    if (run.context().weight_variable >= 0 || !options.AnyWanted()) return;
    // This may start the second pass over the data, which is why the interruption check comes
    // after it.
    const ReadCases& cases = kept.Get();
    if (run.context().interrupted) return;
    const RegressionData& data = cases.data;
    std::vector<ResidualCase> rows;
    rows.reserve(static_cast<std::size_t>(data.rows()));
    std::vector<long double> values(static_cast<std::size_t>(data.predictors()));
    for (int row = 0; row < data.rows(); ++row) {
        // Columns 1..predictors hold the X values in the order the fit expects; the response
        // column holds the observed value.
        for (int c = 1; c <= data.predictors(); ++c) {
            values[static_cast<std::size_t>(c - 1)] = data.Value(row, c);
        }
        rows.push_back({cases.records[static_cast<std::size_t>(row)],
                        static_cast<double>(fit.Predict(values)),
                        static_cast<double>(data.Value(row, data.response()))});
    }
    // The residual standard deviation passed on is the square root of the final fit's residual
    // mean square.
    AnalyseResiduals(run, rows, std::sqrt(static_cast<double>(fit.ResidualMeanSquare())), options);
}

}  // namespace

void ComputeMultipleRegression(ProcedureRun& run) {
    const MultipleRegressionOptions options = MultipleRegressionOptions::FromForm(run.options);
    AnalysisContext& context = run.context();
    Listing& listing = run.listing();
    const Dictionary& dictionary = run.dictionary();
    const CrossProducts products = AccumulateCrossProducts(run);
    // An interrupted first pass lists nothing, not even the case count.
    if (context.interrupted) return;
    run.ui().ShowStatus(CatalogueText(kFittingModel));
    const ColumnCheck check = CheckColumns(products);
    // Unusable columns end the run with the check's message and the case count only.
    if (check != ColumnCheck::kUsable) {
        AddCheckMessage(listing, check);
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    KeptCases kept(run);
    // cssp is 1-based with Y in its last row, so its row count is both the response index and
    // predictors + 1.
    const int response = products.cssp.rows();
    Run state{run, options, products, kept, response - 1, products.cases, {}, {}};
    for (int position : context.x_positions) {
        const VariableInfo& info = dictionary.variables.at(static_cast<std::size_t>(position));
        state.names.push_back(info.name);
        state.descriptions.push_back(info.description);
    }
    const std::vector<int> orders =
        EntryOrders(run.options, static_cast<int>(context.x_positions.size()));
    const SelectionCriteria criteria =
        SettledCriteria({options.p_to_enter, options.p_to_remove, options.tolerance});
    // Selection works on the cross products alone; the loop below refits each step's equation for
    // listing.
    const SelectionResult selection =
        SelectVariables(options.method, products, products.cases, criteria, orders);
    AddMethodHeader(state, criteria);

    std::vector<HistoryRow> history;
    // The baseline before step 1 is the empty model: no regression SS, and the whole corrected sum
    // of squares of Y as residual. Step 1's change is therefore measured against the intercept
    // alone.
    StepStatistics before;
    before.cases = products.cases;
    before.residual_ss = products.cssp.Get(response, response);
    LeastSquaresFit fit;
    for (std::size_t s = 0; s < selection.steps.size(); ++s) {
        const SelectionStep& step = selection.steps[s];
        const int number = static_cast<int>(s) + 1;
        AddStepLine(state, step, number);
        fit = state.Fit(step.equation);
        const StepStatistics now = StatisticsOf(fit);
        const bool last = s + 1 == selection.steps.size();
        // The change test needs a previous step and is shown only together with the step banners.
        if (options.show_steps && options.test_of_change && s > 0) {
            AddTestOfChange(state, before, now, static_cast<int>(step.changed.size()));
        }
        // An empty equation lists the no-variable line instead of fit details. Otherwise details
        // appear for every step with show_steps, or for the last step only.
        if (step.equation.empty()) {
            listing.Add(CatalogueText(kNoVariable));
        } else if (options.show_steps || last) {
            AddStep(state, step.equation, now, fit);
        }
        // The history row repeats AddTestOfChange's F with the same larger-model error. Its
        // R-square change is signed, though, so removals show a negative change; on step 1 the
        // change equals the step's R square.
        const StepStatistics& larger = now.predictors > before.predictors ? now : before;
        const double error = larger.residual_ss / static_cast<double>(larger.ResidualDf());
        const double f = error > 0 ? std::fabs(now.regression_ss - before.regression_ss) /
                                         static_cast<double>(step.changed.size()) / error
                                   : SYSMIS;
        history.push_back({number, step.removed, state.NamesOf(step.changed), now.RSquare(),
                           now.RSquare() - (s == 0 ? 0 : before.RSquare()), f,
                           static_cast<int>(step.changed.size()), larger.ResidualDf(),
                           f == SYSMIS ? SYSMIS
                                       : FProbability(f, static_cast<double>(step.changed.size()),
                                                      static_cast<double>(larger.ResidualDf()))});
        before = now;
    }
    if (selection.tolerance_reached) listing.Add(CatalogueText(kToleranceReached));
    // No steps, or an empty final equation, skips the summary, history and residuals. The
    // no-variable line is added here only when there were no steps, because the loop already
    // listed it for an empty last equation.
    if (selection.steps.empty() || selection.steps.back().equation.empty()) {
        if (selection.steps.empty()) listing.Add(CatalogueText(kNoVariable));
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    // fit still holds the last step's fit from the loop, so the summary and residuals describe the
    // final equation.
    const StepStatistics final_step = StatisticsOf(fit);
    if (options.summary_anova) {
        AddSummaryAnova(listing, SummaryBlocks(state, selection.steps), final_step);
    }
    if (options.history) AddHistory(listing, history);
    AddResiduals(run, kept, fit, options.residuals);
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
