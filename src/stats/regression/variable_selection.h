#pragma once

#include <cstdint>
#include <vector>

#include "core/matrix/case_matrix.h"
#include "stats/regression/least_squares.h"
#include "stats/regression/regression_options.h"

namespace vorlant {

// The equation of a selection: the cross products with the entered columns swept in.
// Entering sweeps a column in, removing sweeps it out again (ReverseSweep), so a column
// that leaves and comes back is where it was.
class SweptEquation {
public:
    SweptEquation(const CrossProducts& products, std::int64_t cases);

    void Enter(int column);
    void Remove(int column);
    const std::vector<int>& columns() const { return columns_; }
    bool Contains(int column) const;
    int predictors() const { return static_cast<int>(original_.rows()) - 1; }

    // F to enter of a column outside the equation, F to remove of one inside.
    double FToEnter(int column) const;
    double FToRemove(int column) const;
    // 1 - R square of an entered column on the other entered ones.
    double Tolerance(int column) const;
    // The smallest tolerance of the equation with `candidate` entered as well.
    double LowestToleranceWith(int candidate) const;
    double LowestTolerance() const;
    // The residual sum of squares the equation leaves.
    double ResidualSs() const;
    // The increase of the residual sum of squares when `block` leaves the equation.
    double BlockSs(const std::vector<int>& block) const;

private:
    int Response() const { return original_.rows(); }

    CaseMatrix original_;
    CaseMatrix swept_;
    std::vector<int> columns_;
    std::int64_t cases_;
};

// One change of the equation, as a step of the listing.
struct SelectionStep {
    std::vector<int> changed;  // the columns entered or removed
    bool removed = false;
    bool for_tolerance = false;  // removed because its tolerance fell below the criterion
    std::vector<int> equation;   // the columns in the equation afterwards, in entry order
};

struct SelectionCriteria {
    double p_to_enter = 0;
    double p_to_remove = 0;
    double tolerance = 0;
};

// What a criterion pair becomes before a run: a P to remove not above the P to enter is
// raised to 1.1 times it.
SelectionCriteria SettledCriteria(SelectionCriteria criteria);

struct SelectionResult {
    std::vector<SelectionStep> steps;
    bool tolerance_reached = false;  // hierarchical entry stopped at the tolerance
};

// The steps of a method. Hierarchical entry takes `orders` (one per column, 1 to 20)
// as the blocks.
SelectionResult SelectVariables(EntryMethod method, const CrossProducts& products,
                                std::int64_t cases, const SelectionCriteria& criteria,
                                const std::vector<int>& orders);

}  // namespace vorlant
