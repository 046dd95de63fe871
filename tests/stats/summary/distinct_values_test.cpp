#include "stats/summary/distinct_values.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlant {
namespace {

TEST(DistinctValuesTest, KeepsOrderOfFirstAppearance) {
    DistinctValues distinct(10);
    std::vector<int> places;
    for (double value : {5.0, 3.0, 5.0, -1.0, 3.0, 0.0, -0.0})
        places.push_back(distinct.IndexOf(value));
    EXPECT_EQ(places, (std::vector<int>{0, 1, 0, 2, 1, 3, 3}));
    EXPECT_EQ(distinct.Values(), (std::vector<double>{5, 3, -1, 0}));
}

TEST(DistinctValuesTest, StopsAddingAtTheCapacity) {
    DistinctValues distinct(3);
    EXPECT_EQ(distinct.IndexOf(1), 0);
    EXPECT_EQ(distinct.IndexOf(2), 1);
    EXPECT_EQ(distinct.IndexOf(3), 2);
    EXPECT_EQ(distinct.IndexOf(4), -1);
    EXPECT_EQ(distinct.IndexOf(2), 1);  // values already held are still found
    EXPECT_EQ(distinct.size(), 3);
}

TEST(DistinctValuesTest, HandlesManyCollidingValues) {
    // Multiples of a power of two share their low bits, the worst case for a weak hash.
    DistinctValues distinct(4000);
    for (int i = 0; i < 4000; ++i) ASSERT_EQ(distinct.IndexOf(i * 1024.0), i);
    for (int i = 0; i < 4000; ++i) ASSERT_EQ(distinct.IndexOf(i * 1024.0), i);
    EXPECT_EQ(distinct.IndexOf(-7), -1);
}

}  // namespace
}  // namespace vorlant
