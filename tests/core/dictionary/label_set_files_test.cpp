#include "core/dictionary/label_set_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/dictionary/companion_files.h"
#include "dictionary_fixtures.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using testing::DictionaryFixture;
using testing::LegacyFields;

const VariableInfo& Variable(const Dictionary& dictionary, const char* name) {
    return dictionary.variables.at(static_cast<std::size_t>(dictionary.Find(name)));
}

// fixtures/dictionary/legacy.VLB: a comment line with a TAB, a header for a variable
// that is gone (whose block holds a line with a TAB), first-match duplicates and an
// entry in the value TAB label form.
TEST(ValueLabelFileTest, ReadsTheLegacyFile) {
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    ASSERT_TRUE(ReadValueLabels(DictionaryFixture("legacy.VLB"), dictionary));
    EXPECT_EQ(Variable(dictionary, "SEX").value_labels,
              (std::vector<std::string>{"1 = 'Male'", "2 = 'Female'"}));
    EXPECT_EQ(Variable(dictionary, "AGE").value_labels,
              (std::vector<std::string>{"1 = 'One'", "1 = 'Duplicate one'", "99 = 'No answer'"}));
    EXPECT_TRUE(Variable(dictionary, "INCOME").value_labels.empty());
}

TEST(ValueLabelFileTest, WritesOwnLabelsInFieldOrderAndEndsWithAnEmptyLine) {
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    dictionary.variables[3].value_labels = {"1 = 'Male'", "2\tFemale"};
    dictionary.variables[1].value_labels = {"'a' = 'first'"};
    dictionary.variables[2].label_link = 3;  // borrowed labels are not written again
    EXPECT_EQ(ValueLabelLines(dictionary),
              (std::vector<std::string>{"NAME\t1", "'a' = 'first'", "SEX\t2", "1 = 'Male'",
                                        "2 = 'Female'", ""}));
}

TEST(ValueLabelFileTest, RoundTrip) {
    testing::TemporaryFolder folder;
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    dictionary.variables[2].value_labels = {"1 = 'Caf\u00e9'", "2 = 'Line\u2020break'"};
    ASSERT_TRUE(SaveValueLabels(folder / "D.VLB", dictionary).Ok());
    Dictionary read_back = Dictionary::FromFields(LegacyFields());
    ASSERT_TRUE(ReadValueLabels(folder / "D.VLB", read_back));
    EXPECT_EQ(read_back.variables[2].value_labels, dictionary.variables[2].value_labels);
}

TEST(ValueLabelFileTest, CountBeyondTheEndReadsWhatThereIs) {
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    ApplyValueLabelLines({"SEX\t5", "1 = 'Male'"}, dictionary);
    EXPECT_EQ(dictionary.variables[3].value_labels, std::vector<std::string>{"1 = 'Male'"});
    ApplyValueLabelLines({"SEX\tmany", "AGE\t1", "3 = 'Three'"}, dictionary);
    EXPECT_EQ(dictionary.variables[2].value_labels, std::vector<std::string>{"3 = 'Three'"});
}

// fixtures/dictionary/legacy.SET: a member that is no field, one in lower case and one
// with text after column 12.
TEST(SetFileTest, ReadsTheLegacyFile) {
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    ASSERT_TRUE(ReadVariableSets(DictionaryFixture("legacy.SET"), dictionary));
    ASSERT_EQ(dictionary.sets.size(), 2u);
    EXPECT_EQ(dictionary.sets[0], (VariableSet{"Demographics", {"AGE", "SEX", "NAME"}}));
    EXPECT_EQ(dictionary.sets[1], (VariableSet{"Money and names", {"INCOME"}}));
}

TEST(SetFileTest, RoundTrip) {
    testing::TemporaryFolder folder;
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    dictionary.sets = {{"Wave 1", {"SEX", "AGE"}}, {"Empty", {}}};
    ASSERT_TRUE(SaveVariableSets(folder / "D.SET", dictionary.sets).Ok());
    Dictionary read_back = Dictionary::FromFields(LegacyFields());
    ASSERT_TRUE(ReadVariableSets(folder / "D.SET", read_back));
    EXPECT_EQ(read_back.sets, dictionary.sets);
}

// Regression: with no set left the file was not written, so the deleted sets came back
// on the next opening.
TEST(SetFileTest, NoSetRemovesTheFile) {
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder / "D.SET";
    ASSERT_TRUE(SaveVariableSets(path, {{"S", {"AGE"}}}).Ok());
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(SaveVariableSets(path, {}).Ok());
    EXPECT_FALSE(std::filesystem::exists(path));
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    dictionary.sets = {{"stale", {}}};
    EXPECT_FALSE(ReadVariableSets(path, dictionary));
    EXPECT_TRUE(dictionary.sets.empty());
}

}  // namespace
}  // namespace vorlant
