#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace vorlant {

class UserInterface;

// A growable matrix of doubles with rows and columns counted from 1: the rows of the
// cases an analysis reads, and the general matrix of the statistical procedures
// (cross products, correlations, result tables). The cells are one row-major block, so
// a million rows are one allocation and exchanging two rows moves only their cells.
class CaseMatrix {
public:
    // A rows x columns matrix with every cell set to `value`.
    CaseMatrix(int rows, int columns, double value = 0.0);

    int rows() const { return rows_; }
    int columns() const { return columns_; }

    // The cell's value; 0 for a cell outside the matrix (row 0, a row after the last).
    double Get(int row, int column) const;
    // Columns 1 and 2 of the row (0 outside the matrix).
    std::pair<double, double> GetPair(int row) const;

    // Writes one cell; writing outside the matrix throws std::out_of_range (grow first).
    // Writing keeps the recorded sort order: a caller that rewrites a sort key calls
    // ForgetSortOrder.
    void Set(int row, int column, double value);
    // Writes columns 1 and 2 of the row.
    void SetPair(int row, double first, double second);

    // Sets every cell.
    void Fill(double value);
    // Adds `count` rows at the end, every cell set to `value`.
    void AppendRows(int count, double value);
    // Makes room for `rows` rows without changing the matrix, so a reading that knows
    // its bound grows without copying.
    void Reserve(int rows);
    // Widens every row by `count` cells set to `value`.
    void AddColumns(int count, double value);
    // Exchanges two columns in every row.
    void SwapColumns(int a, int b);

    // Sorts the values of one column within rows first..last ascending, leaving the
    // other columns where they are (order statistics of one variable per column).
    void SortColumn(int first_row, int last_row, int column);

    // Reorders whole rows first..last by one column. Repeating the last sort (same
    // column, range and direction) does nothing. Otherwise "sorting" is shown on
    // `status` (nullptr keeps quiet, as resampling does). Rows with equal keys end in an
    // order that depends only on the data, the same in every run.
    void SortRows(int first_row, int last_row, int column, bool ascending, UserInterface* status);

    // Reorders rows 1..count ascending by column 1, ties by column 2; always sorts and
    // shows "sorting" on `status` when given.
    void SortByTwoKeys(int count, UserInterface* status);

    // Marks the row order unknown, so the next SortRows sorts.
    void ForgetSortOrder() { sort_column_ = 0; }
    // The column of the last SortRows, 0 while the order is unknown.
    int sort_column() const { return sort_column_; }

    // Copies every cell into the leading block of `target`, which must be at least as
    // large (std::invalid_argument otherwise); the target's order becomes unknown.
    void CopyInto(CaseMatrix& target) const;

    // Determinant of the leading order x order block, by elimination down the
    // diagonal without exchanges; a zero pivot gives 0.
    double Determinant(int order) const;

    // Sweeps on pivot k (a zero pivot raises ArithmeticFault): with d the pivot, the
    // pivot becomes 1/d, row k is divided by d, column k by -d, and every other cell
    // loses A[i][k] A[k][j] / d. Entering a variable of a cross-product matrix.
    void Sweep(int k);
    // Undoes Sweep(k): ReverseSweep(k) after Sweep(k) gives the matrix back, also with
    // other pivots swept in between. Removing a variable that was entered.
    void ReverseSweep(int k);

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column - 1);
    }
    bool Inside(int row, int column) const {
        return row >= 1 && row <= rows_ && column >= 1 && column <= columns_;
    }
    void CheckInside(int row, int column) const;
    void CheckColumn(int column) const;
    void CheckRowRange(int first_row, int last_row) const;
    void SwapRows(int a, int b);

    int rows_;
    int columns_;
    std::vector<double> cells_;

    // The last SortRows; sort_column_ 0 means the order is unknown.
    int sort_column_ = 0;
    int sort_first_ = 0;
    int sort_last_ = 0;
    bool sort_ascending_ = true;
};

}  // namespace vorlant
