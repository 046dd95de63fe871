/*
 * Checks FrequencyTable end to end. It counts distinct values in order of first appearance, sorts
 * stably by value or by count in either direction, and stops tabulating at kMostValues distinct
 * values. It also renumbers string codes so that their order follows the texts alphabetically,
 * ignoring letter case, while keeping its own entries in step.
 */
#include "stats/frequencies/frequency_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlant {
namespace {

using Entries = std::vector<FrequencyEntry>;

TEST(FrequencyTableTest, CountsInOrderOfFirstAppearance) {
    // -0.0 and 0 compare equal as doubles, so they share one entry with a count of 2, placed where
    // -0.0 first appears.
    const std::vector<double> values = {3, 1, 3, 2, 1, 3, -0.0, 0};
    const FrequencyTable table(values);
    EXPECT_EQ(table.entries(), (Entries{{3, 3}, {1, 2}, {2, 1}, {0, 2}}));
}

TEST(FrequencyTableTest, SortsByValueOrCountKeepingTiesInOrder) {
    const std::vector<double> values = {5, 2, 2, 9, 9, 7};
    FrequencyTable table(values);
    table.SortByValue(false);
    EXPECT_EQ(table.entries(), (Entries{{2, 2}, {5, 1}, {7, 1}, {9, 2}}));
    table.SortByValue(true);
    EXPECT_EQ(table.entries(), (Entries{{9, 2}, {7, 1}, {5, 1}, {2, 2}}));
    table.SortByCount(false);
    // The count ties 7 and 5 keep the order the descending value sort left them in, which shows
    // the sort is stable.
    EXPECT_EQ(table.entries(), (Entries{{7, 1}, {5, 1}, {9, 2}, {2, 2}}));
    table.SortByCount(true);
    // Descending by count, the ties again keep their previous order: 9 before 2, then 7 before 5.
    EXPECT_EQ(table.entries(), (Entries{{9, 2}, {2, 2}, {7, 1}, {5, 1}}));
}

TEST(FrequencyTableTest, TabulatesTheFirst4000DistinctValuesOnly) {
    // 4100 distinct values, then the first and the last again.
    std::vector<double> values;
    // The values run from 4100 down to 1, so the 4000 tabulated values are 4100 through 101, and
    // 100 down to 1 fall past the cap.
    for (int i = 0; i < 4100; ++i) values.push_back(4100 - i);
    values.push_back(4100);
    values.push_back(1);
    const FrequencyTable table(values);
    ASSERT_EQ(table.size(), FrequencyTable::kMostValues);
    EXPECT_EQ(table.entries().front(), (FrequencyEntry{4100, 2}));
    EXPECT_EQ(table.entries().back(), (FrequencyEntry{101, 1}));
    double tabulated = 0;
    for (const FrequencyEntry& entry : table.entries()) tabulated += entry.count;
    // The repeat of 4100 raises its count to 2, and the repeat of 1 is not counted because 1 never
    // got an entry: 4000 + 1 = 4001.
    EXPECT_EQ(tabulated, 4001);
}

TEST(FrequencyTableTest, RenumbersStringCodesAlphabetically) {
    // Codes by first appearance: 0 "pear", 1 "Apple", 2 "banana", 3 "apple".
    const std::vector<std::string> texts = {"pear", "Apple", "banana", "apple"};
    std::vector<double> values = {0, 1, 2, 0, 3};
    FrequencyTable table(values);
    const std::vector<std::string> sorted = table.RenumberAlphabetically(texts, values);
    // Letter case is ignored; equal keys keep their first-appearance order.
    EXPECT_EQ(sorted, (std::vector<std::string>{"Apple", "apple", "banana", "pear"}));
    // Old code 0 (pear) becomes 3, 1 (Apple) becomes 0, 2 (banana) stays 2, and 3 (apple) becomes
    // 1, so {0,1,2,0,3} turns into {3,0,2,3,1}.
    EXPECT_EQ(values, (std::vector<double>{3, 0, 2, 3, 1}));
    table.SortByValue(false);
    // The entries are renumbered along with the values: pear's two cases now sit under code 3.
    EXPECT_EQ(table.entries(), (Entries{{0, 1}, {1, 1}, {2, 1}, {3, 2}}));
}

}  // namespace
}  // namespace vorlant
