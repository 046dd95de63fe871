#include "core/datafile/codebook.h"

#include <gtest/gtest.h>

#include "data_file_fixture.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::DataFileTest;

// The codebook of the survey table with the hand-written legacy companions, laid out by
// hand under the catalogue's head (name right-aligned to column 13, type letter to 18,
// length to 23, decimals to 27, missing values from column 29, description from 40).
TEST_F(DataFileTest, CodebookListsVariablesLabelsAndSets) {
    fs::path fixtures = fs::path(VORLANT_TEST_FIXTURES) / "dictionary";
    fs::copy_file(fixtures / "legacy.STR", folder / "SURVEY.STR");
    fs::copy_file(fixtures / "legacy.VLB", folder / "SURVEY.VLB");
    fs::copy_file(fixtures / "legacy.SET", folder / "SURVEY.SET");
    ASSERT_TRUE(file.Open(path, {.read_only = true}));
    std::vector<std::string> expected = {
        "Data - " + path.string(),
        "Number of cases: 4",
        "",
        "         NAME TYPE  LEN DEC MISSING    DESCRIPTION",
        "          AGE    N    3   0 99 <= 0 >= 120 Age (later line)",
        "          SEX    N    1   2 9          Sex of respondent",
        "       INCOME    B    8   2            Income in \u20ac",
        "         NAME    C   20   0            =UPPER(NAME)",
        "            W    N    6   2",
        "",
        "Value labels: AGE",
        "            1  One",
        "            1  Duplicate one",
        "           99  No answer",
        "",
        "Value labels: SEX",
        "            1  Male",
        "            2  Female",
        "",
        "Value labels: INCOME = SEX",
        "",
        "Set name: Demographics",
        "    AGE SEX NAME",
        "",
        "Set name: Money and names",
        "    INCOME",
    };
    EXPECT_EQ(CodebookLines(file), expected);
}

TEST_F(DataFileTest, CodebookOfNoFileIsEmpty) {
    EXPECT_TRUE(CodebookLines(file).empty());
}

}  // namespace
}  // namespace vorlant
