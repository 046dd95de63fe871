#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/matrix/case_matrix.h"
#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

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

void ExpectNear(const CaseMatrix& actual, const CaseMatrix& expected, double tolerance,
                const char* what) {
    ASSERT_EQ(actual.rows(), expected.rows());
    for (int i = 1; i <= expected.rows(); ++i) {
        for (int j = 1; j <= expected.columns(); ++j) {
            EXPECT_NEAR(actual.Get(i, j), expected.Get(i, j), tolerance)
                << what << " cell " << i << "," << j;
        }
    }
}

// Raw cross products of (1, x, y) for x = 0 1 2 3 and y = 1 3 2 6. By hand: the
// least-squares line is y = 0.9 + 1.4 x (Sxy = 7, Sxx = 5), the residuals are 0.1,
// 0.7, -1.7, 0.9 with sum of squares 4.2, and the inverse of [[4, 6], [6, 14]] is
// [[0.7, -0.3], [-0.3, 0.2]].
CaseMatrix RegressionCrossProducts() {
    return FromRows({{4, 6, 12}, {6, 14, 25}, {12, 25, 50}});
}

TEST(SweepTest, TwoByTwoExample) {
    CaseMatrix matrix = FromRows({{4, 2}, {2, 3}});
    matrix.Sweep(1);
    ExpectNear(matrix, FromRows({{0.25, 0.5}, {-0.5, 2}}), 1e-15, "swept on 1");
}

TEST(SweepTest, SweepingThePredictorsGivesTheLeastSquaresFit) {
    CaseMatrix matrix = RegressionCrossProducts();
    matrix.Sweep(1);
    matrix.Sweep(2);
    // Coefficients in the last column, their negatives in the last row, the residual sum
    // of squares in the corner and the inverse of the predictors' block beside them.
    ExpectNear(matrix, FromRows({{0.7, -0.3, 0.9}, {-0.3, 0.2, 1.4}, {-0.9, -1.4, 4.2}}), 1e-12,
               "swept on 1 and 2");
}

// Regression: removing a variable by sweeping and then negating row and column k
// brought it back with the wrong sign on its cross products, so a variable removed and
// entered again (stepwise selection) got a coefficient of the wrong sign.
TEST(SweepTest, ReverseSweepUndoesSweep) {
    const CaseMatrix original = RegressionCrossProducts();
    for (int k = 1; k <= 3; ++k) {
        CaseMatrix matrix = original;
        matrix.Sweep(k);
        matrix.ReverseSweep(k);
        ExpectNear(matrix, original, 1e-12, "round trip");
    }
}

TEST(SweepTest, RemovedVariableReentersWithItsOwnSign) {
    // Enter x, then the intercept, remove x, enter it again: the fit of both.
    CaseMatrix matrix = RegressionCrossProducts();
    matrix.Sweep(2);
    matrix.Sweep(1);
    matrix.ReverseSweep(2);
    CaseMatrix intercept_only = RegressionCrossProducts();
    intercept_only.Sweep(1);
    ExpectNear(matrix, intercept_only, 1e-12, "x removed again");
    // With the intercept alone the coefficient is the mean of y and the residual sum of
    // squares is Syy = 14.
    EXPECT_NEAR(matrix.Get(1, 3), 3.0, 1e-12);
    EXPECT_NEAR(matrix.Get(3, 3), 14.0, 1e-12);

    matrix.Sweep(2);
    EXPECT_NEAR(matrix.Get(2, 3), 1.4, 1e-12);
    EXPECT_NEAR(matrix.Get(1, 3), 0.9, 1e-12);
    EXPECT_NEAR(matrix.Get(3, 3), 4.2, 1e-12);
}

TEST(SweepTest, ZeroPivotIsADivisionByZero) {
    CaseMatrix matrix = FromRows({{0, 1}, {1, 2}});
    try {
        matrix.Sweep(1);
        FAIL() << "no fault";
    } catch (const ArithmeticFault& fault) {
        EXPECT_EQ(fault.kind(), ArithmeticFaultKind::kDivisionByZero);
    }
}

TEST(SweepTest, OverflowIsAFaultNotAnInfinity) {
    CaseMatrix swept = FromRows({{1e-300, 1e300}, {1e300, 1}});
    EXPECT_THROW(swept.Sweep(1), ArithmeticFault);
    EXPECT_THROW(FromRows({{1e200, 0}, {0, 1e200}}).Determinant(2), ArithmeticFault);
}

// NIST StRD Longley (16 cases, 6 strongly collinear predictors), the way the
// regressions use the matrix: corrected cross products by provisional means, then a
// sweep on every predictor. Certified values from NIST's Longley.dat; the number of
// correct digits is the log relative error; R's QR fit reaches 13 to 15 here, and
// corrected cross products with the sweep 12 or more, so 11 leaves room for rounding
// but not for a faulty step.
std::vector<std::vector<double>> ReadCsv(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::vector<double>> rows;
    std::string line;
    std::getline(file, line);  // the names
    while (std::getline(file, line)) {
        std::vector<double> row;
        std::stringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ',')) row.push_back(std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

double CorrectDigits(double value, double certified) {
    return std::min(15.0, -std::log10(std::abs(value - certified) / std::abs(certified)));
}

TEST(SweepTest, LongleyCertifiedRegression) {
    const auto data = ReadCsv(std::string(VORLANT_TEST_FIXTURES) + "/nist/Longley.csv");
    ASSERT_EQ(data.size(), 16u);
    // Columns 1..6 the predictors, 7 the response (Y comes first in the file).
    constexpr int kColumns = 7;
    CaseMatrix cross(kColumns, kColumns);
    std::vector<double> mean(kColumns + 1, 0.0);
    double n = 0;
    for (const auto& record : data) {
        std::vector<double> x(kColumns + 1);
        for (int j = 1; j <= 6; ++j) x[j] = record[j];
        x[7] = record[0];
        for (int i = 1; i <= kColumns; ++i) {
            for (int j = 1; j <= kColumns; ++j) {
                cross.Set(i, j,
                          cross.Get(i, j) + n * (x[i] - mean[i]) * (x[j] - mean[j]) / (n + 1));
            }
        }
        for (int i = 1; i <= kColumns; ++i) mean[i] = (n * mean[i] + x[i]) / (n + 1);
        n += 1;
    }
    for (int k = 1; k <= 6; ++k) cross.Sweep(k);

    const double certified[] = {15.0618722713733,  -0.358191792925910E-01, -2.02022980381683,
                                -1.03322686717359, -0.511041056535807E-01, 1829.15146461355};
    double intercept = mean[7];
    for (int k = 1; k <= 6; ++k) {
        EXPECT_GE(CorrectDigits(cross.Get(k, 7), certified[k - 1]), 11.0) << "b" << k;
        intercept -= cross.Get(k, 7) * mean[k];
    }
    EXPECT_GE(CorrectDigits(intercept, -3482258.63459582), 11.0) << "b0";
    EXPECT_GE(CorrectDigits(cross.Get(7, 7), 836424.055505915), 11.0) << "residual SS";
}

}  // namespace
}  // namespace vorlant
