/*
 * Selects regression predictors by sweeping a cross-products matrix whose last row and column hold
 * the response. SweptEquation keeps the original matrix beside a swept copy and reads F to enter
 * or remove, tolerances and residual sums of squares from the copy. Selection wraps one equation
 * with the criteria and records each change as a step listing the columns afterwards.
 * SelectVariables drives it according to the method: all at once, forward, stepwise, backward, or
 * hierarchical blocks.
 */
#include "stats/regression/variable_selection.h"

#include <algorithm>
#include <limits>

#include "stats/distributions/sampling_distributions.h"

namespace vorlant {

SweptEquation::SweptEquation(const CrossProducts& products, std::int64_t cases)
    : original_(products.cssp), swept_(products.cssp), cases_(cases) {}

void SweptEquation::Enter(int column) {
    swept_.Sweep(column);
    columns_.push_back(column);
}

void SweptEquation::Remove(int column) {
    swept_.ReverseSweep(column);
    std::erase(columns_, column);
}

bool SweptEquation::Contains(int column) const {
    return std::find(columns_.begin(), columns_.end(), column) != columns_.end();
}

double SweptEquation::FToEnter(int column) const {
    const int y = Response();
    const double k = static_cast<double>(columns_.size());
    // Reduction of the residual sum of squares if the column entered; F = (n − k − 2)·gain / rest,
    // e.g. n = 20, k = 1, gain 30, rest 60 gives 17·30/60 = 8.5.
    const double gain = swept_.Get(column, y) * swept_.Get(column, y) / swept_.Get(column, column);
    const double rest = swept_.Get(y, y) - gain;
    // A column that would leave no residual gets the largest F, so it wins the entry comparison.
    if (rest <= 0) return std::numeric_limits<double>::max();
    return (static_cast<double>(cases_) - k - 2) * gain / rest;
}

double SweptEquation::FToRemove(int column) const {
    const int y = Response();
    const double k = static_cast<double>(columns_.size());
    const double loss = swept_.Get(column, y) * swept_.Get(column, y) / swept_.Get(column, column);
    // With no residual left, every entered column gets the largest F and is never picked as the
    // worst.
    if (swept_.Get(y, y) <= 0) return std::numeric_limits<double>::max();
    return (static_cast<double>(cases_) - k - 1) * loss / swept_.Get(y, y);
}

double SweptEquation::Tolerance(int column) const {
    // Computed as the reciprocal of the product of the column's swept and original diagonal
    // entries.
    return 1 / (swept_.Get(column, column) * original_.Get(column, column));
}

double SweptEquation::LowestTolerance() const {
    // Starts at 1, so an empty equation reports tolerance 1.
    double lowest = 1;
    for (int column : columns_) lowest = std::min(lowest, Tolerance(column));
    return lowest;
}

double SweptEquation::LowestToleranceWith(int candidate) const {
    // A candidate with nothing left beside the equation would be a zero pivot.
    if (swept_.Get(candidate, candidate) <= 0) return 0;
    // The trial is a copy, so this equation stays unchanged.
    SweptEquation trial = *this;
    trial.Enter(candidate);
    return trial.LowestTolerance();
}

double SweptEquation::ResidualSs() const {
    return swept_.Get(Response(), Response());
}

double SweptEquation::BlockSs(const std::vector<int>& block) const {
    // A copy with the block swept out; the difference of the two residual sums is the block's
    // share.
    SweptEquation without = *this;
    for (int column : block) without.Remove(column);
    return without.ResidualSs() - ResidualSs();
}

SelectionCriteria SettledCriteria(SelectionCriteria criteria) {
    if (criteria.p_to_enter >= criteria.p_to_remove) {
        // e.g. enter 0.05 and remove 0.05 become remove 0.055, keeping P to remove above P to
        // enter.
        criteria.p_to_remove = 1.1 * criteria.p_to_enter;
    }
    return criteria;
}

namespace {

class Selection {
public:
    Selection(const CrossProducts& products, std::int64_t cases, const SelectionCriteria& criteria)
        : equation_(products, cases), cases_(cases), criteria_(criteria) {}

    bool TryEnter() {
        int best = 0;
        double best_f = -1;
        for (int column = 1; column <= equation_.predictors(); ++column) {
            if (equation_.Contains(column)) continue;
            // Skips candidates that would push any entered column, or themselves, below the
            // tolerance criterion.
            if (equation_.LowestToleranceWith(column) < criteria_.tolerance) continue;
            const double f = equation_.FToEnter(column);
            if (f > best_f) {
                best = column;
                best_f = f;
            }
        }
        if (best == 0) return false;
        // Degrees of freedom after entry: n − k − 2 with k columns already in.
        const double df = static_cast<double>(cases_) - Size() - 2;
        // The negated comparison also refuses entry when the probability is NaN.
        if (df <= 0 || !(FProbability(best_f, 1, df) < criteria_.p_to_enter)) return false;
        Change({best}, false, false);
        return true;
    }

    bool TryRemove() {
        int worst = 0;
        // Starts at 1000, so a column whose F to remove is 1000 or more is never chosen.
        double worst_f = 1000;
        for (int column : equation_.columns()) {
            const double f = equation_.FToRemove(column);
            if (f < worst_f) {
                worst = column;
                worst_f = f;
            }
        }
        if (worst == 0) return false;
        const double df = static_cast<double>(cases_) - Size() - 1;
        // Degrees of freedom with the column still in: n − k − 1.
        if (!(FProbability(worst_f, 1, df) > criteria_.p_to_remove)) return false;
        Change({worst}, true, false);
        return true;
    }

    bool RemoveForTolerance() {
        int lowest = 0;
        // Only a tolerance below the criterion qualifies; one column is removed per call.
        double lowest_tolerance = criteria_.tolerance;
        for (int column : equation_.columns()) {
            const double tolerance = equation_.Tolerance(column);
            if (tolerance < lowest_tolerance) {
                lowest = column;
                lowest_tolerance = tolerance;
            }
        }
        if (lowest == 0) return false;
        Change({lowest}, true, true);
        return true;
    }

    // Block changes record no step of their own; ListBlock records the whole block as one step.
    void EnterBlock(const std::vector<int>& block) {
        for (int column : block) equation_.Enter(column);
    }
    void RemoveBlock(const std::vector<int>& block) {
        for (int column : block) equation_.Remove(column);
    }
    void ListBlock(const std::vector<int>& block) {
        result_.steps.push_back({block, false, false, equation_.columns()});
    }

    const SweptEquation& equation() const { return equation_; }
    SelectionResult& result() { return result_; }

private:
    double Size() const { return static_cast<double>(equation_.columns().size()); }

    void Change(const std::vector<int>& columns, bool removed, bool for_tolerance) {
        for (int column : columns) {
            if (removed) {
                equation_.Remove(column);
            } else {
                equation_.Enter(column);
            }
        }
        // The step is recorded after the change, with the equation's columns in entry order.
        result_.steps.push_back({columns, removed, for_tolerance, equation_.columns()});
    }

    SweptEquation equation_;
    std::int64_t cases_;
    SelectionCriteria criteria_;
    SelectionResult result_;
};

std::vector<int> AllColumns(int predictors) {
    std::vector<int> columns;
    for (int column = 1; column <= predictors; ++column) columns.push_back(column);
    return columns;
}

}  // namespace

SelectionResult SelectVariables(EntryMethod method, const CrossProducts& products,
                                std::int64_t cases, const SelectionCriteria& criteria,
                                const std::vector<int>& orders) {
    Selection selection(products, cases, criteria);
    // The cross products hold one row per predictor plus the response.
    const int predictors = products.cssp.rows() - 1;
    // Every turn changes the equation by one column; a bound keeps a selection that could
    // cycle (entering and removing the same column) finite.
    const int turns = 4 * predictors + 8;
    switch (method) {
        case EntryMethod::kEnterAll:
            selection.EnterBlock(AllColumns(predictors));
            selection.ListBlock(AllColumns(predictors));
            break;
        case EntryMethod::kForward:
            // The empty loop body stops at the first refused entry or when the turns run out.
            for (int turn = 0; turn < turns && selection.TryEnter(); ++turn) {
            }
            break;
        case EntryMethod::kStepwise:
            // Removal is tried first; a column enters only when none leaves.
            for (int turn = 0; turn < turns && (selection.TryRemove() || selection.TryEnter());
                 ++turn) {
            }
            break;
        case EntryMethod::kBackward:
            selection.EnterBlock(AllColumns(predictors));
            selection.ListBlock(AllColumns(predictors));
            // Backward removal first drops columns below the tolerance, then removes by F.
            while (selection.RemoveForTolerance()) {
            }
            for (int turn = 0; turn < turns && selection.TryRemove(); ++turn) {
            }
            break;
        case EntryMethod::kHierarchical:
            for (int order = 1; order <= 20; ++order) {
                std::vector<int> block;
                for (int column = 1; column <= predictors; ++column) {
                    // Orders are clamped to 1..20, e.g. 0 joins block 1 and 25 joins block 20;
                    // `orders` needs an entry for every column, or at() throws.
                    if (std::clamp(orders.at(static_cast<std::size_t>(column - 1)), 1, 20) ==
                        order) {
                        block.push_back(column);
                    }
                }
                if (block.empty()) continue;
                selection.EnterBlock(block);
                // A block that pushes any tolerance below the criterion is taken back out and
                // flagged, and no later block is tried.
                if (selection.equation().LowestTolerance() < criteria.tolerance) {
                    selection.RemoveBlock(block);
                    selection.result().tolerance_reached = true;
                    break;
                }
                selection.ListBlock(block);
            }
            break;
    }
    return selection.result();
}

}  // namespace vorlant
