#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "transform/expression/math_functions.h"

namespace vorlant {
namespace {

// Expected draws worked in Python from the definition: seed <- seed * 134775813 + 1
// (mod 2^32), a draw below n = (seed * n) >> 32 with the new seed.
TEST(RandomGeneratorTest, LinearCongruentialSequence) {
    RandomGenerator random(1);
    EXPECT_EQ(random.Next(), 134775814U);
    EXPECT_EQ(random.Below(10), 8U);  // seed 3698175007
    EXPECT_EQ(random.Below(10), 2U);  // seed 870078620
    EXPECT_EQ(random.CurrentSeed(), 870078620U);
}

// Polar method from seed 42, also worked in Python: the first pair accepted gives
// u*f = -0.3650911195993832 and v*f = 0.7570021499453505.
TEST(RandomGeneratorTest, NormalDeviatesComeInPairs) {
    RandomGenerator random(42);
    EXPECT_NEAR(random.Normal(), -0.3650911195993832, 1e-15);
    EXPECT_EQ(random.CurrentSeed(), 3768653856U);
    EXPECT_NEAR(random.Normal(), 0.7570021499453505, 1e-15);
    EXPECT_EQ(random.CurrentSeed(), 3768653856U);  // the kept deviate draws nothing
}

TEST(RandomGeneratorTest, SeedingForgetsTheKeptDeviate) {
    RandomGenerator random(42);
    double first = random.Normal();
    random.Seed(42);
    EXPECT_EQ(random.Normal(), first);
}

TEST(RandomFunctionsTest, UniformAndNormalDrawFromTheGenerator) {
    RandomGenerator random(1);
    // Draws below 11 from seeds 134775814, 3698175007: 0 and 9.
    EXPECT_EQ(ApplyMathFunction(MathFunction::kUniform, 10, random), 0);
    EXPECT_EQ(ApplyMathFunction(MathFunction::kUniform, 9.6, random), 9);
    EXPECT_EQ(ApplyMathFunction(MathFunction::kUniform, 0, random), 0);
    double draw = ApplyMathFunction(MathFunction::kUniform, -3, random);
    EXPECT_TRUE(draw <= 0 && draw >= -3 && draw == std::trunc(draw));
    EXPECT_EQ(ApplyMathFunction(MathFunction::kUniform, 1e12, random), SYSMIS);

    RandomGenerator normal(42);
    EXPECT_NEAR(ApplyMathFunction(MathFunction::kNormal, 2, normal), 2 * -0.3650911195993832,
                1e-15);
}

}  // namespace
}  // namespace vorlant
