/*
 * Pins the behaviour of CaseMatrix, a grid of doubles numbered from 1: reads outside it give zero
 * and writes outside it throw, it grows by rows and columns, and it swaps, copies and fills. The
 * row sorts take a first and last row, a key column, a direction and an optional status target,
 * and they remember the last order. A repeated identical request is skipped until a change of
 * shape or content forgets that order. Two helpers build a matrix from literal rows and read one
 * column back.
 */
#include "core/matrix/case_matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "core/text/catalogue.h"
#include "platform/base/missing_values.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;

// Takes the column count from the first row and numbers rows and columns from 1; a shorter row
// leaves the rest at the default 0, and a longer one makes Set throw.
CaseMatrix FromRows(std::initializer_list<std::initializer_list<double>> rows) {
    CaseMatrix matrix(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int r = 0;
    for (const auto& row : rows) {
        ++r;
        int c = 0;
        for (double value : row) matrix.Set(r, ++c, value);
    }
    return matrix;
}

// Reads a column top to bottom as a vector, which is the form the expectations compare.
std::vector<double> Column(const CaseMatrix& matrix, int column) {
    std::vector<double> values;
    for (int row = 1; row <= matrix.rows(); ++row) values.push_back(matrix.Get(row, column));
    return values;
}

TEST(CaseMatrixTest, ReadsOutsideTheMatrixGiveZero) {
    CaseMatrix matrix(3, 2, 7.0);
    struct Case {
        int row;
        int column;
        double expected;
    };
    // Reads outside the bounds, including row 0 and negative indexes, return 0 rather than the
    // fill value 7.
    const Case cases[] = {
        {1, 1, 7.0},  {3, 2, 7.0},  // inside: the fill value
        {0, 1, 0.0},  {4, 1, 0.0},  // row 0 and the row after the last
        {-5, 1, 0.0}, {2, 0, 0.0}, {2, 3, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(matrix.Get(c.row, c.column), c.expected) << c.row << "," << c.column;
    }
    // GetPair reads columns 1 and 2 of a row, so past the last row it gives two zeros.
    EXPECT_EQ(matrix.GetPair(4), (std::pair<double, double>{0.0, 0.0}));
    EXPECT_EQ(CaseMatrix(2, 2).Get(1, 1), 0.0);
}

TEST(CaseMatrixTest, WritesOutsideTheMatrixAreRefused) {
    CaseMatrix matrix(2, 2);
    for (auto [row, column] : {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 3}}) {
        EXPECT_THROW(matrix.Set(row, column, 1.0), std::out_of_range) << row << "," << column;
    }
    EXPECT_THROW(matrix.SetPair(3, 1.0, 2.0), std::out_of_range);
    // SetPair writes columns 1 and 2, so a one-column matrix refuses it even on a valid row.
    EXPECT_THROW(CaseMatrix(1, 1).SetPair(1, 1.0, 2.0), std::out_of_range);  // no column 2
}

// The case reading starts with 100 rows and appends 100 more whenever the next case
// would fall outside; what was written before must survive every growth.
TEST(CaseMatrixTest, GrowsPastOneHundredRowsKeepingEveryValue) {
    CaseMatrix matrix(100, 2, SYSMIS);
    for (int row = 1; row <= 250; ++row) {
        // Growth happens at rows 101 and 201, so 250 cases leave 300 rows, the last 50 still
        // holding the fill SYSMIS.
        if (row > matrix.rows()) matrix.AppendRows(100, SYSMIS);
        matrix.SetPair(row, row, -row);
    }
    EXPECT_EQ(matrix.rows(), 300);
    for (int row = 1; row <= 250; ++row) {
        ASSERT_EQ(matrix.GetPair(row), (std::pair<double, double>{row, -row})) << row;
    }
    EXPECT_EQ(matrix.Get(251, 1), SYSMIS);
    EXPECT_EQ(matrix.Get(300, 2), SYSMIS);
    // Row 301 lies past the grown matrix and reads as 0, not SYSMIS.
    EXPECT_EQ(matrix.Get(301, 1), 0.0);
}

TEST(CaseMatrixTest, AddedColumnsWidenEveryRow) {
    CaseMatrix matrix = FromRows({{1, 2}, {3, 4}});
    // The two new columns take the fill 9 in every row, while the old values stay where they were.
    matrix.AddColumns(2, 9.0);
    ASSERT_EQ(matrix.columns(), 4);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{1, 3}));
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{2, 4}));
    EXPECT_EQ(Column(matrix, 3), (std::vector<double>{9, 9}));
    EXPECT_EQ(Column(matrix, 4), (std::vector<double>{9, 9}));
    matrix.Set(2, 4, 5.0);
    EXPECT_EQ(matrix.Get(2, 4), 5.0);
}

TEST(CaseMatrixTest, SwapsFillsAndCopies) {
    CaseMatrix matrix = FromRows({{1, 2}, {3, 4}});
    matrix.SwapColumns(1, 2);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{2, 4}));
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{1, 3}));

    CaseMatrix larger(3, 3, -1.0);
    // CopyInto writes the 2 x 2 values into the top-left of the 3 x 3 target and leaves its other
    // cells at -1; a target with fewer rows throws invalid_argument.
    matrix.CopyInto(larger);
    EXPECT_EQ(Column(larger, 1), (std::vector<double>{2, 4, -1}));
    EXPECT_EQ(Column(larger, 3), (std::vector<double>{-1, -1, -1}));
    CaseMatrix smaller(1, 2);
    EXPECT_THROW(matrix.CopyInto(smaller), std::invalid_argument);

    // The copy is independent: filling the original leaves the clone's values untouched.
    CaseMatrix clone = matrix;
    matrix.Fill(0.5);
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(Column(clone, 2), (std::vector<double>{1, 3}));
}

// Rows with equal keys end in the order this quicksort leaves them, traced by hand:
// keys 2 1 2 1 with tags 1 2 3 4; pivot row 2 (key 1); rows 1 and 4 exchange, the
// indexes meet at row 2; then rows 3..4 (both key 2) exchange. A stable sort would
// give 2 4 1 3 instead.
TEST(CaseMatrixTest, TiesEndInTheQuicksortsOwnOrder) {
    CaseMatrix matrix = FromRows({{2, 1}, {1, 2}, {2, 3}, {1, 4}});
    matrix.SortRows(1, 4, 1, true, nullptr);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{1, 1, 2, 2}));
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{4, 2, 1, 3}));

    // Descending is that order reversed in place.
    CaseMatrix descending = FromRows({{2, 1}, {1, 2}, {2, 3}, {1, 4}});
    descending.SortRows(1, 4, 1, false, nullptr);
    EXPECT_EQ(Column(descending, 2), (std::vector<double>{3, 1, 2, 4}));
}

TEST(CaseMatrixTest, SysmisSortsFirstAndOnlyTheRangeMoves) {
    CaseMatrix matrix = FromRows({{9, 0}, {3, 1}, {SYSMIS, 2}, {1, 3}, {-9, 4}});
    // Sorting rows 2 to 4 by column 1 turns 3, SYSMIS, 1 into SYSMIS, 1, 3 and leaves rows 1 and 5
    // (9 and -9) where they were.
    matrix.SortRows(2, 4, 1, true, nullptr);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{9, SYSMIS, 1, 3, -9}));
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{0, 2, 3, 1, 4}));
    // Descending over all five rows reverses the ascending order, so SYSMIS ends last.
    matrix.SortRows(1, 5, 1, false, nullptr);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{9, 3, 1, -9, SYSMIS}));
}

TEST(CaseMatrixTest, RepeatedSortIsSkipped) {
    RecordingUserInterface ui;
    CaseMatrix matrix = FromRows({{1, 5}, {2, 3}, {3, 9}, {4, 1}, {5, 7}});
    // A sort with a status target reports one status and records its key column, which
    // sort_column() then returns.
    matrix.SortRows(1, 5, 2, false, &ui);
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{9, 7, 5, 3, 1}));
    ASSERT_EQ(ui.statuses, (std::vector<std::string>{CatalogueText(959)}));
    EXPECT_EQ(ui.statuses[0], "sorting");
    EXPECT_EQ(matrix.sort_column(), 2);

    // The same request again: nothing happens, even though a key was changed since.
    matrix.Set(1, 2, 0.0);
    matrix.SortRows(1, 5, 2, false, &ui);
    EXPECT_EQ(ui.statuses.size(), 1u);
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{0, 7, 5, 3, 1}));

    // Another direction, range or column sorts; so does a forgotten order.
    matrix.SortRows(1, 5, 2, true, &ui);
    EXPECT_EQ(ui.statuses.size(), 2u);
    matrix.SortRows(1, 4, 2, true, &ui);
    EXPECT_EQ(ui.statuses.size(), 3u);
    matrix.SortRows(1, 4, 1, true, &ui);
    EXPECT_EQ(ui.statuses.size(), 4u);
    matrix.ForgetSortOrder();
    matrix.SortRows(1, 4, 1, true, &ui);
    EXPECT_EQ(ui.statuses.size(), 5u);

    // Without a status target (resampling) the sort still happens, silently.
    matrix.SortRows(1, 5, 2, false, nullptr);
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{7, 5, 3, 1, 0}));
    EXPECT_EQ(ui.statuses.size(), 5u);
}

TEST(CaseMatrixTest, ChangesOfShapeOrContentForgetTheOrder) {
    // Each change below must reset sort_column() to 0, so the identical request that follows sorts
    // again and reports a second status; a single Set, as the previous test shows, does not.
    const std::pair<const char*, std::function<void(CaseMatrix&)>> changes[] = {
        {"fill", [](CaseMatrix& m) { m.Fill(1.0); }},
        {"append rows", [](CaseMatrix& m) { m.AppendRows(1, 0.0); }},
        {"add columns", [](CaseMatrix& m) { m.AddColumns(1, 0.0); }},
        {"swap columns", [](CaseMatrix& m) { m.SwapColumns(1, 2); }},
        {"copy into", [](CaseMatrix& m) { CaseMatrix(2, 2).CopyInto(m); }},
        {"sort by two keys", [](CaseMatrix& m) { m.SortByTwoKeys(2, nullptr); }},
        {"sort the key column", [](CaseMatrix& m) { m.SortColumn(1, 3, 1); }},
    };
    for (const auto& [name, change] : changes) {
        RecordingUserInterface ui;
        CaseMatrix matrix = FromRows({{3, 1}, {1, 2}, {2, 3}});
        matrix.SortRows(1, 3, 1, true, &ui);
        change(matrix);
        EXPECT_EQ(matrix.sort_column(), 0) << name;
        matrix.SortRows(1, 3, 1, true, &ui);
        EXPECT_EQ(ui.statuses.size(), 2u) << name;
    }
}

TEST(CaseMatrixTest, SortByTwoKeysOrdersTiesBySecondColumnAndAlwaysSorts) {
    RecordingUserInterface ui;
    CaseMatrix matrix = FromRows({{2, 1, 10}, {1, 5, 20}, {2, 0, 30}, {1, 3, 40}, {SYSMIS, 9, 50}});
    // Ties on column 1 are ordered by column 2: keys 1 with 5 and 3 give 3 then 5, and keys 2 with
    // 1 and 0 give 0 then 1; SYSMIS leads, and column 3 moves with each row.
    matrix.SortByTwoKeys(5, &ui);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{SYSMIS, 1, 1, 2, 2}));
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{9, 3, 5, 0, 1}));
    EXPECT_EQ(Column(matrix, 3), (std::vector<double>{50, 40, 20, 30, 10}));
    // Unlike SortRows, a repeated call is not skipped and reports a second status.
    matrix.SortByTwoKeys(5, &ui);
    EXPECT_EQ(ui.statuses.size(), 2u);
}

TEST(CaseMatrixTest, SortColumnLeavesTheOtherColumnsInPlace) {
    CaseMatrix matrix = FromRows({{3, 10}, {SYSMIS, 20}, {1, 30}, {2, 40}});
    // Only the key column's values move; column 2 keeps its order, so the rows do not stay whole.
    matrix.SortColumn(1, 4, 1);
    EXPECT_EQ(Column(matrix, 1), (std::vector<double>{SYSMIS, 1, 2, 3}));
    EXPECT_EQ(Column(matrix, 2), (std::vector<double>{10, 20, 30, 40}));
}

// Long runs of equal keys, presorted and reversed input: the rows stay whole (column 2
// names the original row, column 3 repeats its key) and the keys end in order.
TEST(CaseMatrixTest, LargeSortsKeepRowsWhole) {
    // Besides the presorted and reversed inputs, the patterns include three repeating values, one
    // value throughout, and values rising to 100000 at the middle and falling back to 0 at the
    // last row.
    constexpr int kRows = 200000;
    const std::pair<const char*, std::function<double(int)>> patterns[] = {
        {"three values", [](int i) { return static_cast<double>(i * 7919 % 3); }},
        {"all equal", [](int) { return 4.0; }},
        {"ascending", [](int i) { return static_cast<double>(i); }},
        {"descending", [](int i) { return static_cast<double>(-i); }},
        {"organ pipe", [](int i) { return static_cast<double>(i < kRows / 2 ? i : kRows - i); }},
    };
    for (const auto& [name, key] : patterns) {
        CaseMatrix matrix(kRows, 3);
        for (int row = 1; row <= kRows; ++row) {
            matrix.Set(row, 1, key(row));
            matrix.Set(row, 2, row);
            matrix.Set(row, 3, key(row));
        }
        matrix.SortRows(1, kRows, 1, true, nullptr);
        // seen is indexed by original row from 1, hence kRows + 1 entries; a row met twice or a
        // mismatched key would mean a row was split or duplicated.
        std::vector<bool> seen(kRows + 1, false);
        for (int row = 1; row <= kRows; ++row) {
            const int origin = static_cast<int>(matrix.Get(row, 2));
            ASSERT_EQ(matrix.Get(row, 1), key(origin)) << name << " row " << row;
            ASSERT_EQ(matrix.Get(row, 3), key(origin)) << name << " row " << row;
            ASSERT_FALSE(seen[origin]) << name;
            seen[origin] = true;
            if (row > 1) {
                // Keys must not decrease from each row to the next.
                ASSERT_LE(matrix.Get(row - 1, 1), matrix.Get(row, 1)) << name;
            }
        }
    }
}

TEST(CaseMatrixTest, DeterminantByEliminationDownTheDiagonal) {
    struct Case {
        const char* name;
        CaseMatrix matrix;
        int order;
        double expected;  // by hand
    };
    // By hand, 4*3 - 3*6 = -6; the 3 x 3 eliminates to pivots 2, 1.5 and 4/3, whose product is 4,
    // and its leading 2 x 2 eliminates to 2 and 1.5, giving 3.
    const Case cases[] = {
        {"zero first pivot, though regular", FromRows({{0, 1}, {1, 0}}), 2, 0.0},
        {"2 x 2", FromRows({{4, 3}, {6, 3}}), 2, -6.0},
        {"singular", FromRows({{1, 2}, {2, 4}}), 2, 0.0},
        {"3 x 3 second differences", FromRows({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}), 3, 4.0},
        {"leading 2 x 2 of it", FromRows({{2, -1, 0}, {-1, 2, -1}, {0, -1, 2}}), 2, 3.0},
        {"1 x 1", FromRows({{-2.5}}), 1, -2.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.matrix.Determinant(c.order), c.expected) << c.name;
    }
    // An order larger than the matrix throws out_of_range.
    EXPECT_THROW(FromRows({{1, 2}, {3, 4}}).Determinant(3), std::out_of_range);
}

}  // namespace
}  // namespace vorlant
