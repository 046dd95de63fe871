/*
 * Checks that AddDescriptivesListing writes a header and then one line per variable: statistics
 * from the numeric variable's StatisticsRecord, a fixed message for a string variable or for a
 * record that took no value, and the variable's label last.
 */
#include "stats/frequencies/descriptives.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace vorlant {
namespace {

using testing::MakeDictionary;
using testing::Variable;

TEST(DescriptivesTest, OneLinePerVariableCutToTheWidth) {
    const Dictionary dictionary = MakeDictionary({
        Variable("AGE", FieldType::kInteger, 0, "Age in years"),
        Variable("NAME", FieldType::kString),
        Variable("INCOME", FieldType::kFloat, 2, "Yearly income before tax, in euros"),
    });
    // AGE 20 30 40: mean 30, s = 10, sum 90. INCOME has no valid value.
    StatisticsRecord age;
    for (double x : {20.0, 30.0, 40.0}) Accumulate(age, x);
    const std::vector<int> variables = {0, 1, 2};
    const std::vector<StatisticsRecord> records = {age, {}, {}};
    Listing listing;
    // The INCOME line comes to exactly 90 characters, the last argument, and its label is cut
    // mid-word there; on the two message rows the label begins after 61 characters.
    AddDescriptivesListing(listing, dictionary, variables, records, 90);
    const std::vector<std::string> expected = {
        "",
        "Variable         Mean    Std Dev   Minimum   Maximum       Total      N  Label",
        "",
        "AGE             30.00      10.00     20.00     40.00       90.00      3  Age in years",
        "NAME             This is a String (Alphanumeric) variable    ",
        "INCOME           variable is missing for every case          Yearly income before tax, "
        "in ",
    };
    EXPECT_EQ(listing.lines, expected);
}

}  // namespace
}  // namespace vorlant
