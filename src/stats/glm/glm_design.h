#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The design matrix of a GLM analysis: each independent variable gives its columns (a
// factor of k levels k - 1 effect-coded ones, a covariate its value), each interaction
// term the products of its members' columns. Columns are numbered from 1; the dependent
// variable is the column after the last.

inline constexpr int kMostIndependents = 5;
inline constexpr int kMostLevels = 25;
inline constexpr int kMostColumns = 80;  // the dependent variable's column included
inline constexpr int kMostTerms = 10;
inline constexpr int kFinalOrder = 6;  // the order of the variables entered last

struct GlmVariable {
    std::string name;
    bool nominal = true;
    int order = kFinalOrder;     // entry step, 1 to 6
    std::vector<double> levels;  // a factor's distinct values, ascending
    int first_column = 0;
    int column_count = 0;
};

struct InteractionTerm {
    std::vector<int> members;  // variable indexes, in the order written
    int first_column = 0;
    int column_count = 0;
    int Way() const { return static_cast<int>(members.size()); }
};

// The terms of an interaction text: groups of the letters A to E separated by blanks or
// commas; a letter beyond `variables` is ignored, a term of fewer than two variables and
// one written as an earlier term are dropped, and at most ten are kept.
std::vector<std::vector<int>> ParseInteractions(std::string_view text, int variables);

class GlmDesign {
public:
    // Numbers the columns of `variables` (levels already known) and `terms`.
    GlmDesign(std::vector<GlmVariable> variables, const std::vector<std::vector<int>>& terms);

    const std::vector<GlmVariable>& variables() const { return variables_; }
    const std::vector<InteractionTerm>& terms() const { return terms_; }
    // The number of design columns, the dependent variable's not counted.
    int columns() const { return columns_; }
    int response() const { return columns_ + 1; }

    // The effect codes of one value of a variable (its value for a covariate).
    std::vector<long double> Codes(int variable, double value) const;
    // The design row of a case from its values of the independent variables.
    void FillRow(std::span<const double> values, std::span<long double> row) const;
    // A row from each variable's codes (a covariate's code being any value).
    void FillRowFromCodes(const std::vector<std::vector<long double>>& codes,
                          std::span<long double> row) const;
    // The columns of one variable and of one term.
    std::vector<int> VariableColumns(int variable) const;
    std::vector<int> TermColumns(int term) const;
    // True when some combination of the levels of a term's factors has no case among
    // the rows; such a design cannot test its interactions.
    bool HasEmptyCell(const std::vector<std::vector<double>>& cases) const;

private:
    std::vector<GlmVariable> variables_;
    std::vector<InteractionTerm> terms_;
    int columns_ = 0;
};

// The index of `value` among a factor's levels, -1 when it is none of them.
int LevelIndex(const std::vector<double>& levels, double value);

}  // namespace vorlant
