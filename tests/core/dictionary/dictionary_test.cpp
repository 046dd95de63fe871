/*
 * Tests the dictionary of variables: lookup without case, value-label links between variables, and
 * keeping links and named sets correct when variables are removed, reordered or renamed. It also
 * covers building a dictionary from table fields and filtering it by class or by set. A label link
 * is an index into the variables, so any operation that moves variables must remap it, and -1
 * means no link. VariableSelection holds lists of X and Y names and a weight name, all of which
 * follow renames and deletions.
 */
#include "core/dictionary/dictionary.h"

#include <gtest/gtest.h>

#include "core/dictionary/variable_selection.h"
#include "dictionary_fixtures.h"

namespace vorlant {
namespace {

// A, B, C, D where B and D borrow the labels of C, and one set holds B and C.
Dictionary LinkedDictionary() {
    Dictionary dictionary;
    for (const char* name : {"A", "B", "C", "D"}) {
        dictionary.variables.push_back(InitNewVar(name, FieldType::kFloat, 0, 8));
    }
    dictionary.variables[2].value_labels = {"1 = 'Yes'", "0 = 'No'"};
    // B and D point at index 2, which is C, the only variable that owns labels.
    dictionary.variables[1].label_link = 2;
    dictionary.variables[3].label_link = 2;
    dictionary.sets = {{"PAIR", {"B", "C"}}, {"OTHER", {"A"}}};
    return dictionary;
}

std::vector<std::string> Names(const Dictionary& dictionary) {
    std::vector<std::string> names;
    for (const VariableInfo& info : dictionary.variables) names.push_back(info.name);
    return names;
}

TEST(DictionaryTest, FindIgnoresCase) {
    Dictionary dictionary = LinkedDictionary();
    // Find returns the index, or -1 when no name matches.
    EXPECT_EQ(dictionary.Find("c"), 2);
    EXPECT_EQ(dictionary.Find("E"), -1);
}

TEST(DictionaryTest, LinkedVariableShowsAndEditsTheLinkedLabels) {
    Dictionary dictionary = LinkedDictionary();
    // Reading or editing through a linked variable reaches the labels of its target, while its own
    // list stays empty.
    EXPECT_EQ(dictionary.LabelsOf(1), dictionary.variables[2].value_labels);
    dictionary.EditableLabelsOf(3).push_back("9 = 'Unknown'");
    EXPECT_EQ(dictionary.variables[2].value_labels.size(), 3u);
    EXPECT_TRUE(dictionary.variables[3].value_labels.empty());
    // Only C is offered: B and D are links themselves and hold no labels.
    EXPECT_EQ(dictionary.LinkCandidates(0), std::vector<int>{2});
    EXPECT_TRUE(dictionary.LinkCandidates(2).empty());  // never itself

    dictionary.variables[0].value_labels = {"5 = 'Five'"};
    dictionary.SetLabelLink(0, 2);  // linking drops the own labels
    EXPECT_TRUE(dictionary.variables[0].value_labels.empty());
    EXPECT_EQ(dictionary.variables[0].label_link, 2);
    dictionary.SetLabelLink(0, -1);
    EXPECT_EQ(dictionary.variables[0].label_link, -1);
    // A link to the variable itself is stored as no link.
    dictionary.SetLabelLink(0, 0);
    EXPECT_EQ(dictionary.variables[0].label_link, -1);
}

// Regression: label links are positions; deleting or reordering variables used to leave
// them pointing at whatever variable moved into the old place.
TEST(DictionaryTest, DeletingKeepsLinksOnTheSameVariable) {
    Dictionary dictionary = LinkedDictionary();
    EXPECT_TRUE(dictionary.RemoveVariables({"a"}));  // A leaves the set OTHER
    EXPECT_TRUE(dictionary.sets[1].members.empty());
    // Removing A moves every later index down by one, and the links follow C to index 1.
    EXPECT_EQ(Names(dictionary), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(dictionary.variables[0].label_link, 1);  // B -> C
    EXPECT_EQ(dictionary.variables[2].label_link, 1);  // D -> C
    EXPECT_EQ(dictionary.LabelsOf(0).front(), "1 = 'Yes'");
}

TEST(DictionaryTest, DeletingTheLinkedVariableClearsTheLinkAndTheSets) {
    Dictionary dictionary = LinkedDictionary();
    EXPECT_TRUE(dictionary.RemoveVariables({"C"}));
    // Links to the removed variable become -1, and its name leaves every set.
    EXPECT_EQ(dictionary.variables[1].label_link, -1);
    EXPECT_EQ(dictionary.variables[2].label_link, -1);
    EXPECT_EQ(dictionary.sets[0].members, std::vector<std::string>{"B"});
}

TEST(DictionaryTest, ReorderingKeepsLinksOnTheSameVariable) {
    Dictionary dictionary = LinkedDictionary();
    // Links are remapped as variables move, so they still reach C at its new index 0.
    dictionary.ReorderVariables({"C", "D", "A", "B"});
    EXPECT_EQ(Names(dictionary), (std::vector<std::string>{"C", "D", "A", "B"}));
    EXPECT_EQ(dictionary.variables[1].label_link, 0);  // D -> C
    EXPECT_EQ(dictionary.variables[3].label_link, 0);  // B -> C
    // Names left out of the order keep their place at the end: nothing is lost.
    dictionary.ReorderVariables({"B"});
    EXPECT_EQ(Names(dictionary), (std::vector<std::string>{"B", "C", "D", "A"}));
    // After the second reorder C sits at index 1, and B's link follows it.
    EXPECT_EQ(dictionary.variables[0].label_link, 1);
}

TEST(DictionaryTest, RenamingFollowsInSetsAndKeepsLinks) {
    Dictionary dictionary = LinkedDictionary();
    // The new name is upper-cased and replaced in every set; links are positions, so they stay
    // unchanged.
    EXPECT_TRUE(dictionary.RenameVariable(2, "answer"));
    EXPECT_EQ(dictionary.variables[2].name, "ANSWER");
    EXPECT_EQ(dictionary.sets[0].members, (std::vector<std::string>{"B", "ANSWER"}));
    EXPECT_EQ(dictionary.variables[1].label_link, 2);
    // The result is false here, and D belongs to no set.
    EXPECT_FALSE(dictionary.RenameVariable(3, "E"));  // in no set
}

TEST(DictionaryTest, CheckLabelLinksDropsLinksOutOfRange) {
    Dictionary dictionary = LinkedDictionary();
    dictionary.variables[0].label_link = 7;
    dictionary.variables[2].label_link = 2;
    dictionary.variables[3].label_link = -5;
    // A link that is out of range, negative, or points at its own variable is reset to -1; B's
    // valid link stays.
    dictionary.CheckLabelLinks();
    EXPECT_EQ(dictionary.variables[0].label_link, -1);
    EXPECT_EQ(dictionary.variables[1].label_link, 2);
    EXPECT_EQ(dictionary.variables[2].label_link, -1);
    EXPECT_EQ(dictionary.variables[3].label_link, -1);
}

TEST(DictionaryTest, FromFieldsKeepsFieldOrder) {
    // Variables keep the order of the given fields, not the order of the structure file.
    Dictionary dictionary = Dictionary::FromFields(testing::LegacyFields());
    EXPECT_EQ(Names(dictionary),
              (std::vector<std::string>{"INCOME", "NAME", "AGE", "SEX", "VISIT", "NOTE"}));
}

TEST(DictionaryTest, FilteredVariablesByClassAndSet) {
    Dictionary dictionary = Dictionary::FromFields(testing::LegacyFields());
    dictionary.sets = {{"S", {"SEX", "GONE", "INCOME"}}};
    // Filter 0 shows everything. Filter 1 gives INCOME, AGE and SEX, filter 2 NAME and NOTE,
    // filter 3 VISIT, and filter 4 nothing here. Filter 5 is the first named set: GONE is skipped
    // and the set's order is kept. Filter 6 is past the last set.
    EXPECT_EQ(dictionary.FilteredVariables(0).size(), 6u);
    EXPECT_EQ(dictionary.FilteredVariables(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(dictionary.FilteredVariables(2), (std::vector<int>{1, 5}));
    EXPECT_EQ(dictionary.FilteredVariables(3), std::vector<int>{4});
    EXPECT_TRUE(dictionary.FilteredVariables(4).empty());
    EXPECT_EQ(dictionary.FilteredVariables(5), (std::vector<int>{3, 0}));  // set order
    EXPECT_TRUE(dictionary.FilteredVariables(6).empty());
}

TEST(VariableSelectionTest, FollowsRenameAndDelete) {
    // The braced fields are the X names, the Y names and the weight name, in that order.
    VariableSelection selection{{"AGE", "SEX"}, {"INCOME", "AGE"}, "WEIGHT"};
    // Renaming matches without case and writes the new name upper-cased in both lists.
    selection.RenameVariable("age", "years");
    EXPECT_EQ(selection.x_names, (std::vector<std::string>{"YEARS", "SEX"}));
    EXPECT_EQ(selection.y_names, (std::vector<std::string>{"INCOME", "YEARS"}));
    // Removed names, matched without case, leave both lists and clear the weight.
    selection.RemoveVariables({"YEARS", "weight"});
    EXPECT_EQ(selection.x_names, std::vector<std::string>{"SEX"});
    EXPECT_EQ(selection.y_names, std::vector<std::string>{"INCOME"});
    EXPECT_EQ(selection.weight_name, "");
    selection.Clear();
    EXPECT_EQ(selection, VariableSelection{});
}

}  // namespace
}  // namespace vorlant
