/*
 * Writes the text output of a GLM analysis. That output is a header naming the dependent variable,
 * then, for each listed step, its multiple R, analysis-of-variance table, regression equation with
 * standardized statistics and cell means, and last a history of how the explained share grows.
 * Steps are addressed by order from 1; orders 1 to 6 enter blocks of variables, and order 7 adds
 * the interaction terms. IsListedStep tells which orders are printed, and AddGlmStep takes the
 * displayed step number as an argument. Labels come from the text catalogue by number, and F tests
 * are taken against the error mean square of a step.
 */
#include "stats/glm/glm_listing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/context/listing.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/regression/regression_listing.h"

namespace vorlant {
namespace {

// Each constant selects a catalogue text through CatalogueText or WithNumber.
constexpr int kAnalysisOfVariance = 269;   // " Analysis of Variance"
constexpr int kAnovaHeading = 270;         // "   Source of Variation     Sum of Squares ..."
constexpr int kVariablesBlock = 271;       // "Variables block #"
constexpr int kQuantitative = 272;         // "  Quantitative"
constexpr int kCategorical = 273;          // "  Categorical"
constexpr int kEmptyCells = 274;           // "  Interactions  *** unable to test ... ***"
constexpr int kWayInteractions = 275;      // "  %d-way interactions"
constexpr int kExplained = 276;            // "Explained"
constexpr int kResidual = 277;             // "   Residual"
constexpr int kTotal = 278;                // "   Total"
constexpr int kRegressionEquation = 279;   // " Regression equation"
constexpr int kEstimateHeading = 280;      // "†   Parameter   Estimate   Std Err   "
constexpr int kConfidenceInterval = 281;   // "% Confidence interval"
constexpr int kStandardizedHeading = 282;  // "†   Parameter   Beta  Correl ..."
constexpr int kIntercept = 283;            // "     Intercept"
constexpr int kTo = 284;                   // " to "
constexpr int kInteractions = 285;         // "Interactions"
constexpr int kAdjustedMeans = 286;        // "† Cell adjusted means  (adjusted for "
constexpr int kCellMeans = 287;            // "† Cell means (no adjustment)†"
constexpr int kAdjustedMeanColumn = 288;   // "           Adj. mean†"
constexpr int kCellMeanColumn = 289;       // "           cell mean†"
constexpr int kDependent = 293;            // "† Dependent Variable:"
constexpr int kAdjustment = 294;           // "† Adjustment for unequal cells size:  "
constexpr int kEnteredOnStep = 298;        // "† Variable(s) entered on step "
constexpr int kInteractionsOnStep = 299;   // "† Interactions entered on step "
constexpr int kHistoryHeading = 305;       // "† History of Changes in Multiple Regression†"
constexpr int kHistoryColumns = 306;       // "   Step   Variable(s) ..."
constexpr int kHistoryInteractions = 307;  // "    %d-way interactions"
constexpr int kStep = 312;                 // " STEP "
constexpr int kLabelWidth = 32;            // the parameter column of the equation

// A catalogue text with its "%d" replaced by `number`.
std::string WithNumber(int catalogue_number, int number) {
    std::string text = CatalogueText(catalogue_number);
    // Only the first "%d" is replaced; a text without one is returned unchanged.
    const std::size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
    return text;
}

const GlmStep& StepOf(const GlmAnalysis& analysis, int order) {
    // Orders start at 1, so order 1 is steps[0]; .at throws for an order past the last step.
    return analysis.fit.steps.at(static_cast<std::size_t>(order - 1));
}

const GlmVariable& VariableOf(const GlmAnalysis& analysis, int index) {
    return analysis.design.variables().at(static_cast<std::size_t>(index));
}

char Letter(int variable) {
    // Variable 0 is 'A', matching the letters ParseInteractions reads.
    return static_cast<char>('A' + variable);
}

// The error mean square of a step, 0 when nothing is left over.
double ErrorMeanSquare(const GlmStep& step) {
    // Taking the magnitude of residual_ss means a negative residual still gives a non-negative
    // mean square.
    return step.error_df > 0 ? std::fabs(step.residual_ss) / static_cast<double>(step.error_df) : 0;
}

// "   source   SS   df   MS   F   P", F against the step's error; nothing for no df.
void AddAnovaRow(Listing& listing, const std::string& source, double ss, int df,
                 const GlmStep& error) {
    // A source with no degrees of freedom prints no row at all.
    if (df <= 0) return;
    const double ms = ss / df;
    const double error_ms = ErrorMeanSquare(error);
    // Example: ss 30 on 2 df gives ms 15; against a residual of 100 on 20 df (error ms 5), F is 3,
    // tested on 2 and 20 df. With no error mean square, F and P both become SYSMIS.
    const double f = error_ms > 0 ? ms / error_ms : SYSMIS;
    const double p =
        f == SYSMIS ? SYSMIS : FProbability(f, df, static_cast<double>(error.error_df));
    listing.Add("   " + PadRight(source, 21) + FormatNumber(ss, 15, 3) + IntText(df, 7) +
                FormatNumber(ms, 15, 3) + FormatNumber(f, 10, 3) + FormatNumber(p, 7, 3));
}

// The number a block carries in the tables: its place among the steps that entered
// variables, the last order keeping its own number.
int BlockNumber(const GlmAnalysis& analysis, int order) {
    // If steps 1 and 3 entered variables and step 2 did not, order 3 is shown as block 2; the
    // final order is always shown as block 6.
    if (order == kFinalOrder) return kFinalOrder;
    int number = 0;
    for (int o = 1; o <= order; ++o) {
        if (!StepOf(analysis, o).block.variables.empty()) ++number;
    }
    return number;
}

std::string VariableSource(const GlmAnalysis& analysis, int variable) {
    const GlmVariable& v = VariableOf(analysis, variable);
    return v.nominal ? v.name : v.name + " (Q)";
}

void AddBlockRows(Listing& listing, const GlmAnalysis& analysis, int order, const GlmStep& error) {
    const GlmBlock& block = StepOf(analysis, order).block;
    // The block's total row comes first, then its variables.
    AddAnovaRow(listing,
                CatalogueText(kVariablesBlock) + std::to_string(BlockNumber(analysis, order)),
                block.ss, block.df, error);
    bool has_quantitative = false;
    bool has_categorical = false;
    // These flags record whether the block mixes covariates and factors; only a mixed block gets
    // the two subtotal rows.
    for (int v : block.variables)
        (VariableOf(analysis, v).nominal ? has_categorical : has_quantitative) = true;
    auto variable_rows = [&](bool nominal, const std::string& indent) {
        for (std::size_t i = 0; i < block.variables.size(); ++i) {
            const int v = block.variables[i];
            if (VariableOf(analysis, v).nominal != nominal) continue;
            AddAnovaRow(listing, indent + VariableSource(analysis, v), block.variable_ss[i],
                        block.variable_df[i], error);
        }
    };
    if (has_quantitative && has_categorical) {
        int quantitative_df = 0;
        int categorical_df = 0;
        // Each subtotal's df is the sum of its members' df, while its sum of squares comes
        // ready-made from the block.
        for (std::size_t i = 0; i < block.variables.size(); ++i) {
            (VariableOf(analysis, block.variables[i]).nominal ? categorical_df : quantitative_df) +=
                block.variable_df[i];
        }
        listing.Add("");
        AddAnovaRow(listing, CatalogueText(kQuantitative), block.quantitative_ss, quantitative_df,
                    error);
        variable_rows(false, "    ");
        listing.Add("");
        AddAnovaRow(listing, CatalogueText(kCategorical), block.categorical_ss, categorical_df,
                    error);
        variable_rows(true, "    ");
    } else {
        // With only one kind present, the flag picks that kind: false lists the covariates and
        // true the factors, without indentation.
        variable_rows(has_categorical, "");
    }
    listing.Add("");
}

std::string TermSource(const GlmAnalysis& analysis, int term) {
    std::string source;
    for (int member : analysis.design.terms().at(static_cast<std::size_t>(term)).members) {
        // Each name is preceded by a blank, giving for example " Age Sex".
        source += " " + VariableOf(analysis, member).name;
    }
    return source;
}

void AddAnova(Listing& listing, const GlmAnalysis& analysis, int order) {
    const GlmStep& step = StepOf(analysis, order);
    const double total = analysis.fit.total_ss;
    // The residual is capped at the total, so the explained sum (total minus residual) never goes
    // negative.
    const double residual = std::min(step.residual_ss, total);
    listing.Add("");
    listing.Add(CatalogueText(kAnalysisOfVariance));
    listing.Add(CatalogueText(kAnovaHeading));
    // Blocks of every order up to this one are listed, all tested against this step's error, so
    // order 7 shows all six orders.
    for (int o = 1; o <= std::min(order, kFinalOrder); ++o) {
        if (!StepOf(analysis, o).block.variables.empty()) AddBlockRows(listing, analysis, o, step);
    }
    // Interaction rows belong only to the step after the final order; an empty cell replaces them
    // all with a single notice.
    if (order > kFinalOrder && !analysis.design.terms().empty()) {
        if (analysis.empty_cells) {
            listing.Add("   " + CatalogueText(kEmptyCells));
        } else {
            for (const GlmInteractionBlock& block : step.interactions) {
                AddAnovaRow(listing, WithNumber(kWayInteractions, block.way), block.ss, block.df,
                            step);
                for (std::size_t t = 0; t < block.terms.size(); ++t) {
                    AddAnovaRow(listing, TermSource(analysis, block.terms[t]), block.term_ss[t],
                                block.term_df[t], step);
                }
            }
            listing.Add("");
        }
    }
    AddAnovaRow(listing, CatalogueText(kExplained), total - residual, step.model_df, step);
    listing.Add("");
    // The residual row is written directly because it carries no F or P; it shows the magnitude of
    // the residual sum.
    listing.Add(CatalogueText(kResidual) + FormatNumber(std::fabs(residual), 28, 3) +
                IntText(step.error_df, 7) + FormatNumber(ErrorMeanSquare(step), 15, 3));
    // The total row uses cases - 1 df, and its mean square is total / (cases - 1).
    const auto total_df = static_cast<double>(analysis.fit.cases - 1);
    listing.Add(PadRight(CatalogueText(kTotal), 10) + FormatNumber(total, 29, 3) +
                IntText(analysis.fit.cases - 1, 7) + FormatNumber(total / total_df, 15, 3));
}

// The parameter a design column stands for: a factor's level, a covariate, or the
// levels of an interaction's members.
std::string ColumnLabel(const GlmAnalysis& analysis, int column) {
    const GlmDesign& design = analysis.design;
    for (int v = 0; v < static_cast<int>(design.variables().size()); ++v) {
        const GlmVariable& variable = VariableOf(analysis, v);
        const int level = column - variable.first_column;
        if (level < 0 || level >= variable.column_count) continue;
        // A covariate has a single column, labelled with the digit 1, for example "C1 : weight".
        if (!variable.nominal) return Letter(v) + std::string("1 : ") + variable.name;
        // A factor's k - 1 columns are numbered from 1 after the letter and named by their level
        // text, so variable A's second column reads "A2 : name = text".
        return Letter(v) + std::to_string(level + 1) + " : " + variable.name + " = " +
               analysis.level_texts[static_cast<std::size_t>(v)][static_cast<std::size_t>(level)];
    }
    for (const InteractionTerm& term : design.terms()) {
        int rest = column - term.first_column;
        if (rest < 0 || rest >= term.column_count) continue;
        std::string levels;
        std::string names;
        std::vector<int> indexes(term.members.size());
        // Decoded as in GlmDesign::FillRowFromCodes, with the last member varying fastest. For A
        // (2 columns) × C (3 columns) starting at column 10, column 14 leaves rest 4, which gives
        // C index 1 and A index 1, labelled "A2C2 : nameA*nameC".
        for (std::size_t m = term.members.size(); m-- > 0;) {
            const int count = VariableOf(analysis, term.members[m]).column_count;
            indexes[m] = rest % count;
            rest /= count;
        }
        for (std::size_t m = 0; m < term.members.size(); ++m) {
            levels += Letter(term.members[m]) + std::to_string(indexes[m] + 1);
            names += (m == 0 ? "" : "*") + VariableOf(analysis, term.members[m]).name;
        }
        return levels + " : " + names;
    }
    // A column owned by no variable and no term gets an empty label.
    return {};
}

void AddEquation(Listing& listing, const GlmAnalysis& analysis, const GlmStep& step) {
    const int y = analysis.design.response();
    const GlmEquation equation = EquationOf(step, analysis.products, y);
    const int level = analysis.options.confidence;
    // The interval rests on the residual degrees of freedom the standard errors have.
    const double t = step.error_df > 0 ? StudentTQuantile(1 - (1 - level / 100.0) / 2,
                                                          static_cast<int>(step.error_df))
                                       : SYSMIS;
    // The quantile is two-sided, so a level of 95 asks for the 0.975 point of Student's t; with no
    // residual df, limits leaves the interval columns blank.
    auto limits = [&](double b, double se) {
        if (t == SYSMIS) return std::string();
        return FormatNumber(b - t * se, 12, 4) + CatalogueText(kTo) +
               FormatNumber(b + t * se, 10, 4);
    };
    listing.Add("");
    listing.Add(CatalogueText(kRegressionEquation));
    listing.Add(CatalogueText(kEstimateHeading) + std::to_string(level) +
                CatalogueText(kConfidenceInterval));
    listing.Add(PadRight(CatalogueText(kIntercept), kLabelWidth) +
                FormatNumber(equation.intercept, 11, 4) +
                FormatNumber(equation.intercept_se, 10, 4) +
                limits(equation.intercept, equation.intercept_se));
    const CaseMatrix& c = analysis.products.cssp;
    // The labels are kept so the standardized table below prints the same parameter names in the
    // same order.
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < equation.columns.size(); ++i) {
        labels.push_back(std::string(5, ' ') +
                         PadRight(ColumnLabel(analysis, equation.columns[i]), kLabelWidth - 5));
        listing.Add(labels.back() + FormatNumber(equation.coefficients[i], 11, 4) +
                    FormatNumber(equation.standard_errors[i], 10, 4) +
                    limits(equation.coefficients[i], equation.standard_errors[i]));
    }
    listing.Add(CatalogueText(kStandardizedHeading));
    const double syy = c.Get(y, y);
    const auto df = static_cast<double>(step.error_df);
    // unexplained is the residual sum divided by the dependent variable's diagonal entry in c; it
    // is 0 when that entry is not positive.
    const double unexplained = syy > 0 ? std::fabs(step.residual_ss) / syy : 0;
    for (std::size_t i = 0; i < equation.columns.size(); ++i) {
        const int column = equation.columns[i];
        const double b = equation.coefficients[i];
        const double se = equation.standard_errors[i];
        const double sxx = c.Get(column, column);
        const double tv = se > 0 ? b / se : SYSMIS;
        // Without a standard error or residual df, the t-based columns print SYSMIS.
        const bool tested = tv != SYSMIS && df > 0;
        // For each parameter the columns are: b·√(Sxx/Syy); Sxy/√(Sxx·Syy); t·√(unexplained/df);
        // the partial correlation t/√(t² + df); t = b/se; and P from F = t² on 1 and df degrees of
        // freedom, which equals the two-sided t test.
        listing.Add(labels[i] + FormatNumber(b * std::sqrt(sxx / syy), 8, 4) +
                    FormatNumber(c.Get(column, y) / std::sqrt(sxx * syy), 8, 4) +
                    FormatNumber(tested ? tv * std::sqrt(unexplained / df) : SYSMIS, 8, 4) +
                    FormatNumber(tested ? tv / std::sqrt(tv * tv + df) : SYSMIS, 8, 4) +
                    FormatNumber(tv, 7, 3) +
                    FormatNumber(tested ? FProbability(tv * tv, 1, df) : SYSMIS, 9, 4));
    }
}

void AddCellMeans(Listing& listing, const GlmAnalysis& analysis, const GlmStep& step) {
    const GlmDesign& design = analysis.design;
    std::vector<int> factors;
    std::string adjusted_for;
    for (int v = 0; v < static_cast<int>(design.variables().size()); ++v) {
        const GlmVariable& variable = VariableOf(analysis, v);
        if (variable.nominal) {
            // A factor with no columns has at most one level and adds no dimension to the table.
            if (variable.column_count > 0) factors.push_back(v);
        } else {
            adjusted_for += (adjusted_for.empty() ? "" : " + ") + variable.name;
        }
    }
    const int first_term_column =
        design.terms().empty() ? design.response() : design.terms().front().first_column;
    bool with_interactions = false;
    // Interactions count as adjusted for when this step entered any column from the first term's
    // column on; with no terms, that threshold is the response column.
    for (int column : step.entered) with_interactions |= column >= first_term_column;
    if (with_interactions) {
        adjusted_for += (adjusted_for.empty() ? "" : " + ") + CatalogueText(kInteractions);
    }
    // The adjustment text is built before this check, but nothing is listed when there are no
    // factors to tabulate.
    if (factors.empty()) return;
    listing.Add(adjusted_for.empty() ? CatalogueText(kCellMeans)
                                     : CatalogueText(kAdjustedMeans) + adjusted_for + ")");
    std::string heading;
    for (int f : factors) heading += PadCentre(VariableOf(analysis, f).name, 10);
    listing.Add(heading +
                CatalogueText(adjusted_for.empty() ? kCellMeanColumn : kAdjustedMeanColumn));

    const GlmEquation equation = EquationOf(step, analysis.products, design.response());
    std::vector<std::vector<long double>> codes(design.variables().size());
    for (int v = 0; v < static_cast<int>(design.variables().size()); ++v) {
        if (!VariableOf(analysis, v).nominal) {
            // Covariates are held at their means, read from products.means at the covariate's
            // column number.
            codes[static_cast<std::size_t>(v)] = {
                analysis.products
                    .means[static_cast<std::size_t>(VariableOf(analysis, v).first_column)]};
        }
    }
    std::vector<long double> row(static_cast<std::size_t>(design.columns()));
    std::vector<std::size_t> levels(factors.size(), 0);
    // Walks every combination of factor levels and prints one line for each; factors of 2 and 3
    // levels give 6 lines.
    while (true) {
        std::string line;
        for (std::size_t i = 0; i < factors.size(); ++i) {
            const int f = factors[i];
            const GlmVariable& variable = VariableOf(analysis, f);
            codes[static_cast<std::size_t>(f)] = design.Codes(f, variable.levels[levels[i]]);
            line += PadCentre(analysis.level_texts[static_cast<std::size_t>(f)][levels[i]], 10);
        }
        // Interaction columns are rebuilt from the chosen level codes, so each line is the fitted
        // value for that cell; columns not in the equation add nothing to it.
        design.FillRowFromCodes(codes, row);
        double mean = equation.intercept;
        for (std::size_t i = 0; i < equation.columns.size(); ++i) {
            mean += equation.coefficients[i] *
                    static_cast<double>(row[static_cast<std::size_t>(equation.columns[i] - 1)]);
        }
        listing.Add(line + FormatNumber(mean, 10, 4));
        // The next combination, the last factor varying fastest.
        std::size_t i = factors.size();
        while (i-- > 0) {
            if (++levels[i] < VariableOf(analysis, factors[i]).levels.size()) break;
            levels[i] = 0;
        }
        // Once every factor has wrapped back to level 0, i underflows to the largest size_t, which
        // ends the walk after the last combination.
        if (i == static_cast<std::size_t>(-1)) break;
    }
}

}  // namespace

void AddGlmHeader(Listing& listing, const std::string& name, const std::string& description,
                  const std::string& method) {
    // The dependent variable's name is right-aligned in 11 characters.
    listing.Add(CatalogueText(kDependent) + PadLeft(name, 11) + "  " + description);
    listing.Add(CatalogueText(kAdjustment) + method);
}

bool IsListedStep(const GlmAnalysis& analysis, int order) {
    const GlmStep& step = StepOf(analysis, order);
    // A step that fits no parameters is never listed.
    if (step.model_df < 1) return false;
    // The interaction step is always listed. Order 6 never is; its variables are shown inside
    // order 7's output. Orders 1 to 5 are listed only when steps are shown and the order entered
    // variables.
    if (order == kFinalOrder + 1) return true;
    return order < kFinalOrder && analysis.options.show_steps && !step.block.variables.empty();
}

void AddGlmStep(Listing& listing, const GlmAnalysis& analysis, int order, int number) {
    const GlmStep& step = StepOf(analysis, order);
    if (analysis.options.show_steps) {
        const std::string stars(35, '*');
        listing.Add("");
        listing.Add(" " + stars + CatalogueText(kStep) + std::to_string(number) + " " + stars);
        // The interaction step reports the final order's variables as its entered ones.
        const int entered_order = order > kFinalOrder ? kFinalOrder : order;
        const std::string lead = CatalogueText(kEnteredOnStep) + std::to_string(number) + ":  ";
        // The indent is the length of the lead after its last newline, so continuation lines line
        // up under the first name; with no newline, rfind gives npos and the arithmetic wraps
        // round to the full length.
        const std::size_t indent = lead.size() - lead.rfind('\n') - 1;
        bool first = true;
        for (int v : StepOf(analysis, entered_order).block.variables) {
            listing.Add((first ? lead : std::string(indent, ' ')) +
                        PadLeft(VariableOf(analysis, v).name, 9) + "  ");
            first = false;
        }
        // Interaction names are listed only when terms exist and no empty cell prevents testing
        // them.
        if (order > kFinalOrder && !analysis.empty_cells && !analysis.design.terms().empty()) {
            const std::string term_lead =
                CatalogueText(kInteractionsOnStep) + std::to_string(number) + ": ";
            const std::size_t term_indent = term_lead.size() - term_lead.rfind('\n') - 1;
            for (std::size_t t = 0; t < analysis.design.terms().size(); ++t) {
                std::string names;
                for (int member : analysis.design.terms()[t].members) {
                    names += PadLeft(VariableOf(analysis, member).name, 9);
                }
                listing.Add((t == 0 ? term_lead : std::string(term_indent, ' ')) + names);
            }
        }
    }
    // This uses the same cap as AddAnova, so the regression sum matches the ANOVA's explained sum.
    const double residual = std::min(step.residual_ss, analysis.fit.total_ss);
    if (analysis.options.multiple_regression) {
        StepStatistics statistics;
        statistics.predictors = step.model_df;
        statistics.cases = analysis.fit.cases;
        statistics.regression_ss = analysis.fit.total_ss - residual;
        statistics.residual_ss = residual;
        AddMultipleR(listing, statistics);
    }
    // The output order is the ANOVA table, then the equation, then the cell means, each guarded by
    // its option except the ANOVA.
    AddAnova(listing, analysis, order);
    if (analysis.options.equation) AddEquation(listing, analysis, step);
    if (analysis.options.adjusted_means) AddCellMeans(listing, analysis, step);
}

void AddGlmHistory(Listing& listing, const GlmAnalysis& analysis) {
    const double total = analysis.fit.total_ss;
    listing.Add(CatalogueText(kHistoryHeading));
    listing.Add(CatalogueText(kHistoryColumns));
    // Each history line ends with the R² change ss / total, the block's F against `error`, the
    // cumulative model df and P.
    auto tail = [&](double ss, int df, int cumulative_df, const GlmStep& error) {
        const double error_ms = ErrorMeanSquare(error);
        const double f = error_ms > 0 && df > 0 ? ss / df / error_ms : SYSMIS;
        const double p =
            f == SYSMIS ? SYSMIS : FProbability(f, df, static_cast<double>(error.error_df));
        return FormatNumber(ss / total, 9, 4) + FormatNumber(f, 9, 3) + IntText(cumulative_df, 6) +
               FormatNumber(p, 7, 4);
    };
    for (int order = 1; order <= kFinalOrder; ++order) {
        const GlmStep& step = StepOf(analysis, order);
        // Orders that entered nothing, or explained nothing, add no line.
        if (step.block.variables.empty() || step.block.ss == 0) continue;
        std::string names;
        for (int v : step.block.variables) names += VariableOf(analysis, v).name + " ";
        // The first figure is the cumulative R², (total - residual) / total, at this step.
        listing.Add(IntText(BlockNumber(analysis, order), 6) + "    " + PadRight(names, 30) +
                    FormatNumber((total - step.residual_ss) / total, 9, 4) +
                    tail(step.block.ss, step.block.df, step.model_df, step));
    }
    const GlmStep& last = StepOf(analysis, kFinalOrder + 1);
    // Interaction lines start from the final order's residual and df and subtract each block's sum
    // in turn, so R² and df accumulate across the interaction blocks; every one is tested against
    // the interaction step's error.
    double residual = StepOf(analysis, kFinalOrder).residual_ss;
    int cumulative_df = StepOf(analysis, kFinalOrder).model_df;
    for (const GlmInteractionBlock& block : last.interactions) {
        residual -= block.ss;
        cumulative_df += block.df;
        listing.Add(
            PadRight(std::string(6, ' ') + WithNumber(kHistoryInteractions, block.way), 32) +
            FormatNumber((total - residual) / total, 17, 4) +
            tail(block.ss, block.df, cumulative_df, last));
    }
}

}  // namespace vorlant
