/*
 * Tests ApplyQuickTransform on the fixture's numeric X. Each case checks every value against the
 * expected result within a relative 1e-12 and checks the single recorded COMPUTE line. The file is
 * then closed and the fixture rebuilt, so every case starts from the same values. A second test
 * recodes the last case to 0 and checks which transforms leave it empty.
 */
#include "transform/recode/quick_transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transform/compute/compute_fixture.h"
#include "transform/recode/recode_run.h"

namespace vorlant::testing {
namespace {

// M is the system-missing value; the empty second case stays M under every transform.
constexpr double M = SYSMIS;

// X holds 2, empty, 4, 6, 8; after (8 = 0) it holds 2, empty, 4, 6, 0. Expected values
// from R: (x - mean(x)) / sd(x), log(x), sqrt(x), exp(x) of c(2, 4, 6, 8).
TEST_F(ComputeTest, QuickTransformsChangeTheValidValues) {
    struct Case {
        QuickTransform transform;
        double constant;
        const char* recorded;
        std::vector<double> x;
    };
    // Worked numbers: the mean of 2, 4, 6 and 8 is 5, giving -3, -1, 1 and 3. Their sample
    // standard deviation is sqrt(20/3), about 2.582, so the z-score of 2 is -3 / 2.582, about
    // -1.1619.
    const Case cases[] = {
        {QuickTransform::kRemoveMean, 0, "COMPUTE X = X - VMEAN(X);", {-3, M, -1, 1, 3}},
        {QuickTransform::kStudentize,
         0,
         "COMPUTE X = ZSCORE(X);",
         {-1.1618950038622251, M, -0.3872983346207417, 0.3872983346207417, 1.1618950038622251}},
        {QuickTransform::kAddConstant, 2.5, "COMPUTE X = X+2.5;", {4.5, M, 6.5, 8.5, 10.5}},
        {QuickTransform::kNaturalLog,
         0,
         "COMPUTE X = LN(X);",
         {0.6931471805599453, M, 1.3862943611198906, 1.791759469228055, 2.0794415416798357}},
        {QuickTransform::kSquareRoot,
         0,
         "COMPUTE X = SQRT(X);",
         {1.4142135623730951, M, 2, 2.449489742783178, 2.8284271247461903}},
        {QuickTransform::kInverse, 0, "COMPUTE X = 1/X;", {0.5, M, 0.25, 1.0 / 6, 0.125}},
        {QuickTransform::kExponential,
         0,
         "COMPUTE X = EXP(X);",
         {7.3890560989306504, M, 54.598150033144236, 403.42879349273511, 2980.9579870417283}},
        {QuickTransform::kReverse, 0, "COMPUTE X = VMAX(X)-X+1;", {8, M, 6, 4, 2}},
    };
    for (const Case& c : cases) {
        ComputeServices services = Services();
        ASSERT_EQ(ApplyQuickTransform(services, "X", c.transform, c.constant).status,
                  ComputeStatus::kDone);
        std::vector<double> x = Column("X");
        for (std::size_t i = 0; i < x.size(); ++i) {
            // The tolerance scales with the expected value, so large results such as exp(8) are
            // held to the same relative precision as small ones.
            EXPECT_NEAR(x[i], c.x[i], 1e-12 * std::abs(c.x[i])) << c.recorded << " case " << i;
        }
        EXPECT_EQ(recorded, std::vector<std::string>{c.recorded});
        // Back to the original values for the next case.
        file.Close();
        // SetUp recreates the fixture file, which undoes the transform that was just applied.
        SetUp();
    }
}

// Square root of 0 is 0; the logarithm and the inverse of 0 are empty.
TEST_F(ComputeTest, QuickTransformsLeaveInvalidResultsEmpty) {
    ComputeServices services = Services();
    // After this the last case holds 0.
    ASSERT_EQ(Recode(services, {"X", "X", "(8 = 0)"}).status, ComputeStatus::kDone);
    struct Case {
        QuickTransform transform;
        double last;
    };
    // X is not reset between transforms, so they apply in turn: square root turns 0 into 0, the
    // logarithm turns that 0 into M, and the inverse leaves M as M.
    for (Case c : {Case{QuickTransform::kSquareRoot, 0}, Case{QuickTransform::kNaturalLog, M},
                   Case{QuickTransform::kInverse, M}}) {
        ASSERT_EQ(ApplyQuickTransform(services, "X", c.transform).status, ComputeStatus::kDone);
        EXPECT_EQ(Column("X").back(), c.last);
    }
}

}  // namespace
}  // namespace vorlant::testing
