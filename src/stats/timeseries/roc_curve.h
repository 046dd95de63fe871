#pragma once

#include <optional>
#include <span>
#include <vector>

namespace vorlant {

// The ROC analysis of a test score against a two-state criterion: every cut point of the
// scores ordered from the most to the least likely positive, the area under the curve,
// its standard error and the Mann-Whitney test of the two groups' scores.

// One cut point: the cases up to and including the last one with this score count as
// called positive.
struct CutPoint {
    double score = 0;
    int included = 0;   // cases up to the cut point
    int positives = 0;  // positive cases among them (a)
    int negatives = 0;  // other cases among them (b)
};

struct RocCurve {
    int cases = 0;      // N
    int positives = 0;  // P: the cases whose state is the positive code
    std::vector<CutPoint> cuts;

    int Negatives() const { return cases - positives; }
    double Sensitivity(const CutPoint& cut) const;            // a / P
    double FalsePositiveFraction(const CutPoint& cut) const;  // b / (N - P)
    // The trapezoidal sum from (0, 0) through every cut point; needs P and N - P > 0.
    double Area() const;
};

// `higher` when higher scores are the more likely positive ("Higher"), else lower ones.
RocCurve TraceRocCurve(std::span<const double> scores, std::span<const double> states,
                       double positive_code, bool higher);

// The area with Hanley and McNeil's standard error, its interval by t(0.975, N - 1) and
// the Mann-Whitney z (tie-corrected) of the positive against the other cases.
struct AreaTest {
    double area = 0;
    double standard_error = 0;
    double lower = 0;
    double upper = 0;
    double z = 0;
};

// nullopt when either group is empty.
std::optional<AreaTest> TestArea(std::span<const double> scores, std::span<const double> states,
                                 double positive_code, const RocCurve& curve);

// Hanley and McNeil's standard error of an area A from c1 positive and c2 other cases.
double HanleyMcNeilError(double area, double positives, double negatives);

}  // namespace vorlant
