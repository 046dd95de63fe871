#include "core/matrix/case_matrix.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/numeric/checked_arithmetic.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"

namespace vorlant {
namespace {

constexpr int kSortingText = 959;

void ShowSorting(UserInterface* status) {
    if (status != nullptr) status->ShowStatus(CatalogueText(kSortingText));
}

// Quicksort of positions first..last as the whole system sorts: the middle element's
// key as pivot, a left index moving right past smaller keys, a right index moving left
// past larger ones, an exchange while the indexes have not crossed. Equal keys are
// exchanged too, which keeps long runs of ties balanced and makes their final order
// depend only on the data, the same in every listing. The smaller part is sorted by
// recursion and the larger by looping, so the depth stays logarithmic; the order in
// which the two parts are sorted does not change the result.
template <typename KeyAt, typename Exchange>
void MiddlePivotQuickSort(int first, int last, const KeyAt& key_at, const Exchange& exchange) {
    while (first < last) {
        const auto pivot = key_at(first + (last - first) / 2);
        int i = first;
        int j = last;
        do {
            while (key_at(i) < pivot) ++i;
            while (pivot < key_at(j)) --j;
            if (i <= j) {
                if (i != j) exchange(i, j);
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - first < last - i) {
            MiddlePivotQuickSort(first, j, key_at, exchange);
            first = i;
        } else {
            MiddlePivotQuickSort(i, last, key_at, exchange);
            last = j;
        }
    }
}

}  // namespace

CaseMatrix::CaseMatrix(int rows, int columns, double value) : rows_(rows), columns_(columns) {
    if (rows < 0 || columns < 0) {
        throw std::invalid_argument(fmt::format("matrix of {} x {}", rows, columns));
    }
    cells_.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), value);
}

double CaseMatrix::Get(int row, int column) const {
    return Inside(row, column) ? cells_[Index(row, column)] : 0.0;
}

std::pair<double, double> CaseMatrix::GetPair(int row) const {
    return {Get(row, 1), Get(row, 2)};
}

void CaseMatrix::CheckInside(int row, int column) const {
    if (!Inside(row, column)) {
        throw std::out_of_range(
            fmt::format("cell ({}, {}) outside a {} x {} matrix", row, column, rows_, columns_));
    }
}

void CaseMatrix::CheckColumn(int column) const {
    if (column < 1 || column > columns_) {
        throw std::out_of_range(
            fmt::format("column {} outside a matrix of {} columns", column, columns_));
    }
}

void CaseMatrix::CheckRowRange(int first_row, int last_row) const {
    if (first_row < 1 || last_row > rows_) {
        throw std::out_of_range(
            fmt::format("rows {}..{} outside a matrix of {} rows", first_row, last_row, rows_));
    }
}

void CaseMatrix::Set(int row, int column, double value) {
    CheckInside(row, column);
    cells_[Index(row, column)] = value;
}

void CaseMatrix::SetPair(int row, double first, double second) {
    CheckInside(row, 2);
    cells_[Index(row, 1)] = first;
    cells_[Index(row, 2)] = second;
}

void CaseMatrix::Fill(double value) {
    std::fill(cells_.begin(), cells_.end(), value);
    ForgetSortOrder();
}

void CaseMatrix::AppendRows(int count, double value) {
    if (count <= 0) return;
    rows_ += count;
    cells_.resize(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), value);
    ForgetSortOrder();
}

void CaseMatrix::Reserve(int rows) {
    if (rows > rows_)
        cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
}

void CaseMatrix::AddColumns(int count, double value) {
    if (count <= 0) return;
    const int old_columns = columns_;
    columns_ += count;
    std::vector<double> widened(
        static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), value);
    for (int row = 1; row <= rows_; ++row) {
        auto from = cells_.begin() + static_cast<std::ptrdiff_t>(row - 1) * old_columns;
        std::copy(from, from + old_columns,
                  widened.begin() + static_cast<std::ptrdiff_t>(Index(row, 1)));
    }
    cells_ = std::move(widened);
    ForgetSortOrder();
}

void CaseMatrix::SwapColumns(int a, int b) {
    CheckColumn(a);
    CheckColumn(b);
    for (int row = 1; row <= rows_; ++row) std::swap(cells_[Index(row, a)], cells_[Index(row, b)]);
    ForgetSortOrder();
}

void CaseMatrix::SwapRows(int a, int b) {
    std::swap_ranges(cells_.begin() + static_cast<std::ptrdiff_t>(Index(a, 1)),
                     cells_.begin() + static_cast<std::ptrdiff_t>(Index(a, 1)) + columns_,
                     cells_.begin() + static_cast<std::ptrdiff_t>(Index(b, 1)));
}

void CaseMatrix::SortColumn(int first_row, int last_row, int column) {
    if (first_row >= last_row) return;
    CheckRowRange(first_row, last_row);
    CheckColumn(column);
    MiddlePivotQuickSort(
        first_row, last_row, [&](int row) { return cells_[Index(row, column)]; },
        [&](int a, int b) { std::swap(cells_[Index(a, column)], cells_[Index(b, column)]); });
    // The rows keep their places, but a recorded order by this very column may no
    // longer hold.
    if (column == sort_column_) ForgetSortOrder();
}

void CaseMatrix::SortRows(int first_row, int last_row, int column, bool ascending,
                          UserInterface* status) {
    if (sort_column_ != 0 && column == sort_column_ && first_row == sort_first_ &&
        last_row == sort_last_ && ascending == sort_ascending_) {
        return;
    }
    CheckColumn(column);
    if (first_row < last_row) CheckRowRange(first_row, last_row);
    ShowSorting(status);
    sort_column_ = column;
    sort_first_ = first_row;
    sort_last_ = last_row;
    sort_ascending_ = ascending;
    if (first_row >= last_row) return;
    MiddlePivotQuickSort(
        first_row, last_row, [&](int row) { return cells_[Index(row, column)]; },
        [this](int a, int b) { SwapRows(a, b); });
    if (!ascending) {
        for (int i = first_row, j = last_row; i < j; ++i, --j) SwapRows(i, j);
    }
}

void CaseMatrix::SortByTwoKeys(int count, UserInterface* status) {
    ShowSorting(status);
    if (count < 2) return;
    CheckRowRange(1, count);
    CheckColumn(2);
    // Pairs compare by their first member, then by the second.
    MiddlePivotQuickSort(
        1, count,
        [this](int row) { return std::pair(cells_[Index(row, 1)], cells_[Index(row, 2)]); },
        [this](int a, int b) { SwapRows(a, b); });
    ForgetSortOrder();
}

void CaseMatrix::CopyInto(CaseMatrix& target) const {
    if (target.rows_ < rows_ || target.columns_ < columns_) {
        throw std::invalid_argument(fmt::format("copying a {} x {} matrix into a {} x {} one",
                                                rows_, columns_, target.rows_, target.columns_));
    }
    for (int row = 1; row <= rows_; ++row) {
        auto from = cells_.begin() + static_cast<std::ptrdiff_t>(Index(row, 1));
        std::copy(from, from + columns_,
                  target.cells_.begin() + static_cast<std::ptrdiff_t>(target.Index(row, 1)));
    }
    target.ForgetSortOrder();
}

double CaseMatrix::Determinant(int order) const {
    if (order < 1) return 1.0;
    CheckInside(order, order);
    std::vector<double> a(static_cast<std::size_t>(order) * static_cast<std::size_t>(order));
    for (int i = 0; i < order; ++i) {
        for (int j = 0; j < order; ++j) a[i * order + j] = cells_[Index(i + 1, j + 1)];
    }
    double determinant = 1.0;
    for (int k = 0; k < order; ++k) {
        const double pivot = a[k * order + k];
        if (pivot == 0.0) return 0.0;
        determinant *= pivot;
        for (int i = k + 1; i < order; ++i) {
            const double factor = a[i * order + k] / pivot;
            for (int j = k + 1; j < order; ++j) a[i * order + j] -= factor * a[k * order + j];
        }
    }
    return CheckedResult(determinant);
}

void CaseMatrix::Sweep(int k) {
    CheckInside(k, k);
    const double d = cells_[Index(k, k)];
    if (d == 0.0) RaiseArithmeticFault(ArithmeticFaultKind::kDivisionByZero);
    // In place: row k and column k still hold their old values while the other cells
    // are updated, so this reads exactly what a copy would.
    for (int i = 1; i <= rows_; ++i) {
        if (i == k) continue;
        const double a_ik = cells_[Index(i, k)];
        for (int j = 1; j <= columns_; ++j) {
            if (j == k) continue;
            cells_[Index(i, j)] -= a_ik * cells_[Index(k, j)] / d;
        }
    }
    for (int j = 1; j <= columns_; ++j) {
        if (j != k) cells_[Index(k, j)] /= d;
    }
    for (int i = 1; i <= rows_; ++i) {
        if (i != k) cells_[Index(i, k)] = -cells_[Index(i, k)] / d;
    }
    cells_[Index(k, k)] = 1.0 / d;
    for (double cell : cells_) CheckedResult(cell);
}

// With the minus sign on column k, sweeping twice on the same pivot restores the
// matrix, and sweeps on different pivots commute; so the sweep is its own inverse. An
// extra negation of row and column k would put every removed variable back with the
// wrong sign on its cross products.
void CaseMatrix::ReverseSweep(int k) {
    Sweep(k);
}

}  // namespace vorlant
