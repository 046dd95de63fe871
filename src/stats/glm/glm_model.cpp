/*
 * Fits a GLM analysis of variance by sweeping design columns into the corrected cross-products
 * matrix, taking the response's diagonal entry after each sweep as the residual sum of squares.
 * FitGlm first marks which columns add anything beyond the earlier ones. It then walks orders 1 to
 * kFinalOrder, entering each order's variables into one working matrix, and ends with a pass that
 * enters the interaction terms by their number of variables unless cells are empty. Sweeper holds
 * references to the unswept matrix and to the usable flags, which every step shares. Each step
 * keeps a snapshot of its swept matrix and entered columns, from which EquationOf derives
 * coefficients, standard errors and the intercept.
 */
#include "stats/glm/glm_model.h"

#include <algorithm>
#include <cmath>

namespace vorlant {
namespace {

// A column whose part not explained by the columns before it is below this share of its
// spread depends on them.
constexpr double kAliased = 1e-9;

// Knows the response column and the usable flags, so every sweep, degree-of-freedom count and sum
// of squares skips dependent columns in the same way.
class Sweeper {
public:
    // Keeps references only, so `unswept` and `usable` must outlive the sweeper; in FitGlm they
    // are `products.cssp` and `fit.usable`.
    Sweeper(const GlmDesign& design, const CaseMatrix& unswept, const std::vector<bool>& usable)
        : unswept_(unswept), usable_(usable), y_(design.response()) {}

    // After the predictors are swept, the response's diagonal holds what they leave unexplained;
    // unswept, it is the total sum of squares.
    double Residual(const CaseMatrix& m) const { return m.Get(y_, y_); }

    void Enter(CaseMatrix& m, const std::vector<int>& columns) const {
        for (int c : columns) {
            // Unusable columns are skipped, so a column that UsableColumns found dependent never
            // enters any equation.
            if (usable_[static_cast<std::size_t>(c)]) m.Sweep(c);
        }
    }
    int Df(const std::vector<int>& columns) const {
        int df = 0;
        // Counts only the usable columns; for example, a factor with three columns, one of them
        // dependent, gives 2.
        for (int c : columns) df += usable_[static_cast<std::size_t>(c)] ? 1 : 0;
        return df;
    }
    // The rise of the residual when `columns` leave the equation `m`.
    double Removal(const CaseMatrix& m, const std::vector<int>& columns) const {
        // Works on a copy so `m`, the running equation, stays as it is for the next variable.
        CaseMatrix copy = m;
        for (int c : columns) {
            if (usable_[static_cast<std::size_t>(c)]) copy.ReverseSweep(c);
        }
        // The absolute value keeps rounding from giving a slightly negative sum of squares.
        return std::fabs(Residual(copy) - Residual(m));
    }
    // The sum of squares of `columns` adjusted for every other column of the model.
    double Adjusted(const std::vector<int>& columns, const std::vector<int>& model) const {
        // Starts from the unswept matrix, so the result does not depend on which steps came
        // before.
        CaseMatrix copy = unswept_;
        std::vector<int> others;
        // For example, model {1,2,3,4} with columns {3} gives others {1,2,4}, and the result is
        // the residual with 1, 2 and 4 entered minus the residual with all four entered.
        for (int c : model) {
            if (std::find(columns.begin(), columns.end(), c) == columns.end()) others.push_back(c);
        }
        Enter(copy, others);
        const double before = Residual(copy);
        Enter(copy, columns);
        return std::fabs(before - Residual(copy));
    }

private:
    const CaseMatrix& unswept_;
    const std::vector<bool>& usable_;
    int y_;
};

// Keeps the parts in their given order, which is the order their columns are later swept.
std::vector<int> Concat(const std::vector<std::vector<int>>& parts) {
    std::vector<int> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Whether each column adds something beyond the columns before it.
std::vector<bool> UsableColumns(const GlmDesign& design, const CaseMatrix& unswept) {
    // Sized one past the column count because design columns are numbered from 1 and index 0 is
    // unused.
    std::vector<bool> usable(static_cast<std::size_t>(design.columns() + 1), false);
    CaseMatrix work = unswept;
    for (int c = 1; c <= design.columns(); ++c) {
        // `whole` is the column's own spread, and `work` holds what the usable columns before it
        // leave unexplained. For example, a spread of 4.0 with 1e-10 left over falls below 4e-9
        // and is marked dependent. A column with no spread is never usable.
        const double whole = unswept.Get(c, c);
        if (whole > 0 && work.Get(c, c) > kAliased * whole) {
            usable[static_cast<std::size_t>(c)] = true;
            // Only usable columns are swept, so each later column is judged against the kept ones
            // alone.
            work.Sweep(c);
        }
    }
    return usable;
}

}  // namespace

// The steps are built in order because `work` carries each step's sweeps into the next.
GlmFit FitGlm(const GlmDesign& design, const CrossProducts& products, std::int64_t cases,
              bool empty_cells) {
    const CaseMatrix& unswept = products.cssp;
    const int y = design.response();
    GlmFit fit;
    fit.cases = cases;
    fit.total_ss = unswept.Get(y, y);
    fit.usable = UsableColumns(design, unswept);
    const Sweeper sweeper(design, unswept, fit.usable);
    const int variable_count = static_cast<int>(design.variables().size());
    std::vector<std::vector<int>> variable_columns;
    for (int v = 0; v < variable_count; ++v) variable_columns.push_back(design.VariableColumns(v));
    std::vector<int> model = Concat(variable_columns);
    // The model used for final adjusted sums of squares takes in the interaction columns only when
    // they will be entered.
    if (!empty_cells) {
        for (int t = 0; t < static_cast<int>(design.terms().size()); ++t) {
            const std::vector<int> columns = design.TermColumns(t);
            model.insert(model.end(), columns.begin(), columns.end());
        }
    }

    CaseMatrix work = unswept;
    std::vector<int> entered;
    int model_df = 0;
    // Orders 1 to kFinalOrder enter variables. The extra last pass, kFinalOrder + 1, enters the
    // interactions and is still recorded as a step when empty cells leave it with nothing to
    // enter.
    for (int order = 1; order <= kFinalOrder + 1; ++order) {
        GlmStep step;
        step.order = order;
        const double before = sweeper.Residual(work);
        if (order <= kFinalOrder) {
            GlmBlock& block = step.block;
            std::vector<int> quantitative;
            std::vector<int> categorical;
            for (int v = 0; v < variable_count; ++v) {
                const GlmVariable& variable = design.variables()[static_cast<std::size_t>(v)];
                // With the regression method every variable has order kFinalOrder, so the earlier
                // steps enter nothing and get a sum of squares of 0.
                if (variable.order != order) continue;
                const std::vector<int>& columns = variable_columns[static_cast<std::size_t>(v)];
                block.variables.push_back(v);
                sweeper.Enter(work, columns);
                entered.insert(entered.end(), columns.begin(), columns.end());
                block.df += sweeper.Df(columns);
                block.variable_df.push_back(sweeper.Df(columns));
                // Factors and covariates are pooled separately so that each kind can be adjusted
                // for the other.
                auto& kind = variable.nominal ? categorical : quantitative;
                kind.insert(kind.end(), columns.begin(), columns.end());
            }
            // The block's sum of squares is the drop in the residual from entering all of its
            // variables together.
            block.ss = std::fabs(before - sweeper.Residual(work));
            // Each variable adjusted for what is entered so far, the last order for the
            // whole model.
            auto ss_of = [&](const std::vector<int>& columns) {
                // Removal reverse-sweeps from `work`, which already holds this block and all
                // earlier orders. Each variable is therefore adjusted for the rest of its block as
                // well.
                return order == kFinalOrder ? sweeper.Adjusted(columns, model)
                                            : sweeper.Removal(work, columns);
            };
            for (int v : block.variables) {
                block.variable_ss.push_back(ss_of(variable_columns[static_cast<std::size_t>(v)]));
            }
            // The split by kind is only computed when the block mixes factors and covariates;
            // otherwise both stay 0.
            if (!quantitative.empty() && !categorical.empty()) {
                block.quantitative_ss = ss_of(quantitative);
                block.categorical_ss = ss_of(categorical);
            }
            model_df += block.df;
        } else if (!empty_cells) {
            // A way with no terms is skipped and gets no block.
            for (int way = 2; way <= kMostIndependents; ++way) {
                GlmInteractionBlock block;
                block.way = way;
                std::vector<std::vector<int>> term_columns;
                for (int t = 0; t < static_cast<int>(design.terms().size()); ++t) {
                    if (design.terms()[static_cast<std::size_t>(t)].Way() != way) continue;
                    block.terms.push_back(t);
                    term_columns.push_back(design.TermColumns(t));
                }
                if (block.terms.empty()) continue;
                // `start` is kept so that each term's share can be found from the same point with
                // only the other terms of its way entered.
                const CaseMatrix start = work;
                const double rss_before = sweeper.Residual(work);
                const std::vector<int> all = Concat(term_columns);
                sweeper.Enter(work, all);
                entered.insert(entered.end(), all.begin(), all.end());
                block.ss = rss_before - sweeper.Residual(work);
                block.df = sweeper.Df(all);
                // A term's sum of squares is the residual with the other terms entered minus the
                // residual with all entered. For terms AB and AC, AB gets RSS(start+AC) minus
                // RSS(start+AB+AC).
                for (std::size_t t = 0; t < term_columns.size(); ++t) {
                    CaseMatrix others = start;
                    for (std::size_t o = 0; o < term_columns.size(); ++o) {
                        if (o != t) sweeper.Enter(others, term_columns[o]);
                    }
                    block.term_ss.push_back(sweeper.Residual(others) - sweeper.Residual(work));
                    block.term_df.push_back(sweeper.Df(term_columns[t]));
                }
                model_df += block.df;
                step.interactions.push_back(std::move(block));
            }
        }
        step.residual_ss = sweeper.Residual(work);
        step.model_df = model_df;
        // The 1 is for the intercept; for example, 20 cases and 4 model degrees of freedom leave
        // 15.
        step.error_df = cases - model_df - 1;
        // Only usable columns are listed, matching the columns actually swept into `work`.
        for (int c : entered) {
            if (fit.usable[static_cast<std::size_t>(c)]) step.entered.push_back(c);
        }
        // The whole matrix is copied because `work` goes on changing in later steps.
        step.swept = work;
        fit.steps.push_back(std::move(step));
    }
    return fit;
}

// After the sweeps, the entry of each entered column against the response is its coefficient, and
// the diagonal entry scales its standard error.
GlmEquation EquationOf(const GlmStep& step, const CrossProducts& products, int response) {
    const CaseMatrix& m = step.swept;
    GlmEquation equation;
    equation.columns = step.entered;
    // With no error degrees of freedom the mean square is taken as 0, so every standard error
    // comes out 0.
    const double mean_square =
        step.error_df > 0 ? step.residual_ss / static_cast<double>(step.error_df) : 0;
    const auto mean = [&](int c) { return products.means[static_cast<std::size_t>(c)]; };
    // The intercept is mean(Y) minus the sum of b times mean(X); for example, a Y mean of 10, b of
    // 2 and an X mean of 3 give 4.
    equation.intercept = mean(response);
    double spread = 0;  // mean' (X'X)^-1 mean over the entered columns
    for (int i : step.entered) {
        const double b = m.Get(i, response);
        equation.coefficients.push_back(b);
        equation.standard_errors.push_back(std::sqrt(std::fabs(m.Get(i, i)) * mean_square));
        equation.intercept -= b * mean(i);
        for (int j : step.entered) spread += mean(i) * m.Get(i, j) * mean(j);
    }
    // The case count is rebuilt from the step's own degrees of freedom, which gives back `cases -
    // 0` as FitGlm set it.
    const auto cases = static_cast<double>(step.error_df + step.model_df + 1);
    equation.intercept_se = std::sqrt(mean_square * (1 / cases + spread));
    return equation;
}

}  // namespace vorlant
