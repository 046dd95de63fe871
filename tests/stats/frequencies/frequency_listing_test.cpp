/*
 * Checks the text lines that the listing writers append: the frequency table, the
 * multiple-response table, the confidence-interval line and the valid-cases line, plus the labels
 * and category names FrequencySubject gives. Each test builds a small dictionary with the fixture
 * helpers and fills FrequencyCounts by hand instead of counting data. It then compares every line
 * exactly, so column widths and padding are part of what is checked.
 */
#include "stats/frequencies/frequency_listing.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace vorlant {
namespace {

using testing::MakeDictionary;
using testing::Variable;

// Expected lines are laid out by hand from the column widths; percents by hand.

TEST(FrequencyListingTest, MissingBoundsAreWrittenWithTheirComparison) {
    // The third argument shows up as the single decimal in the "5.0" row.
    VariableInfo weight = Variable("WEIGHT", FieldType::kFloat, 1);
    weight.missing2 = "0";  // values at or below 0 are missing
    weight.missing3 = " 90";
    weight.missing3_mode = false;  // only 90 itself is missing
    const Dictionary dictionary = MakeDictionary({weight});
    const FrequencySubject subject(dictionary, 0, {});
    const std::vector<double> values = {5, 5};
    const FrequencyTable table(values);
    // The total is 2 + 1 + 2 = 5, so the rows read 2/5 = 40.0, 1/5 = 20.0 and 2/5 = 40.0 percent,
    // while the valid percent of 5 is 2/2 = 100.0.
    FrequencyCounts counts;
    counts.valid = 2;
    counts.missing.value2 = 1;
    counts.missing.value3 = 2;
    Listing listing;
    AddFrequencyTable(listing, table, subject, counts);
    // Each missing kind takes its own row after the valid ones, showing its bound (with "<=" for
    // missing2) instead of a value, and no valid or cumulative percent.
    const std::vector<std::string> expected = {
        "",
        "                                                          Valid     Cum",
        "                             Value  Frequency  Percent  Percent  Percent",
        "",
        "                               5.0         2     40.0    100.0    100.0",
        "                              <= 0         1     20.0   MISSING",
        "                                90         2     40.0   MISSING",
        "                                     ————————  ———————  ———————",
        "                             TOTAL         5    100.0    100.0",
    };
    EXPECT_EQ(listing.lines, expected);
}

TEST(FrequencyListingTest, ResponseTableShowsPercentsOfResponsesAndCases) {
    // Three variables, 4 cases giving 6 responses (1 three times, 2 twice, 3 once), one
    // response declared missing (9) and two empty: R = 6, C = 4, M = 3, k = 3.
    VariableInfo q1 = Variable("Q1", FieldType::kInteger);
    // The label Yes prints at the left of the row for 1; the value 9 from missing1 and the two
    // system-missing responses (".") follow as MISSING rows.
    q1.value_labels = {LabelEntry("1", "Yes")};
    q1.missing1 = std::string("9");
    const Dictionary dictionary = MakeDictionary({q1});
    const FrequencySubject subject(dictionary, 0, {});
    std::vector<double> values = {1, 2, 1, 3, 1, 2};
    FrequencyTable table(values);
    table.SortByValue(false);
    FrequencyCounts counts;
    counts.valid = 6;
    counts.cases = 4;
    counts.set_size = 3;
    counts.missing.value1 = 1;
    counts.missing.system = 2;
    Listing listing;
    AddResponseTable(listing, table, subject, counts);
    // Pct of Responses divides by R + M = 9 (3/9 = 33.3), Pct of Cases by C + M = 7 (3/7 = 42.9),
    // Valid Pct of Responses by R = 6 (3/6 = 50.0) and Valid Pct of Cases by C = 4 (3/4 = 75.0).
    // The Pct of Cases total reads 300.0, equal to k × 100 here, and the valid one reads 6/4 =
    // 150.0.
    const std::vector<std::string> expected = {
        "",
        "                                                               Valid    Valid",
        "                                          Pct of   Pct of     Pct of   Pct of",
        "                      Value  Frequency  Responses   Cases  Responses    Cases",
        "",
        "Yes                       1         3      33.3      42.9      50.0      75.0",
        "                          2         2      22.2      28.6      33.3      50.0",
        "                          3         1      11.1      14.3      16.7      25.0",
        "                          9         1      11.1      14.3   MISSING   MISSING",
        "                          .         2      22.2      28.6   MISSING   MISSING",
        "                             ————————   ———————   ———————   ———————   ———————",
        "                      TOTAL         9     100.0     300.0     100.0     150.0",
    };
    EXPECT_EQ(listing.lines, expected);
}

TEST(FrequencyListingTest, ConfidenceAndValidCasesLines) {
    Listing listing;
    // The first argument prints as the leading " 5%". The bound −0.25 loses its leading zero and
    // keeps four decimals.
    AddConfidenceLine(listing, 5, -0.25, 12.5);
    AddValidCasesLine(listing, 1234, 0);
    // Both writers put a blank line before their text.
    const std::vector<std::string> expected = {
        "",
        // 12.5 keeps a blank in front by giving up a decimal.
        " 5% Confidence Interval for the mean = [ -.2500  to 12.500]",
        "",
        "VALID CASES: 1234     MISSING CASES: 0",
    };
    EXPECT_EQ(listing.lines, expected);
}

TEST(FrequencySubjectTest, LabelsByTypeAndCategoryNames) {
    VariableInfo flag = Variable("FLAG", FieldType::kBoolean);
    VariableInfo name = Variable("NAME", FieldType::kString);
    name.value_labels = {LabelEntry("B", "Bee")};
    VariableInfo price = Variable("PRICE", FieldType::kFloat, 2);
    price.value_labels = {LabelEntry("1.5", "one and a half")};
    const Dictionary dictionary = MakeDictionary({flag, name, price});
    const FrequencySubject flags(dictionary, 0, {});
    // For a boolean variable, 1 and 0 read as True and False.
    EXPECT_EQ(flags.Label(1), "True");
    EXPECT_EQ(flags.Label(0), "False");
    // For a string variable the value is an index into the category list given to the subject.
    // Index 0 returns the text itself, index 1 returns B's label, and index 2, past the list,
    // returns an empty string.
    const FrequencySubject names(dictionary, 1, {"A", "B"});
    EXPECT_EQ(names.Label(0), "A");
    EXPECT_EQ(names.Label(1), "Bee");
    EXPECT_EQ(names.Label(2), "");
    const FrequencySubject prices(dictionary, 2, {});
    // Numeric labels match the label's value text 1.5, and a value with no label gives an empty
    // string.
    EXPECT_EQ(prices.Label(1.5), "one and a half");
    EXPECT_EQ(prices.Label(2), "");
    // CategoryName uses the variable's two decimals and drops the leading zero, as in ".25".
    EXPECT_EQ(prices.CategoryName(2), "2.00");
    EXPECT_EQ(prices.CategoryName(0.25), ".25");
    // PRICE has no description set here, and DisplayName gives the name.
    EXPECT_EQ(prices.DisplayName(), "PRICE");
}

}  // namespace
}  // namespace vorlant
