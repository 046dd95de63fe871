/*
 * Tests the variable chooser over a six-variable dictionary: how filters narrow the available
 * list, how names move between the X and Y lists and the weight, and how SetWeightVariable accepts
 * only numeric variables. Each test builds a chooser on the fixture's dictionary and selection,
 * then checks both the selection lists the chooser writes into and what it still offers. Names
 * given in another case, or with blanks around them, are matched to the dictionary's spelling, and
 * names the dictionary lacks are dropped.
 */
#include "analysis/choice/variable_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/variable_selection.h"

namespace vorlant {
namespace {

using Names = std::vector<std::string>;

// Six variables of four types and one set.
Dictionary MakeDictionary() {
    Dictionary dictionary;
    struct Entry {
        const char* name;
        FieldType type;
        const char* description;
    };
    // Both AGE and INCOME are floats, so the Numeric class holds an integer and two floats (ID,
    // AGE, INCOME). NAME and AGE carry descriptions for the Description lookups.
    const Entry entries[] = {
        {"ID", FieldType::kInteger, ""},   {"NAME", FieldType::kString, "Full name"},
        {"AGE", FieldType::kFloat, "Age"}, {"BORN", FieldType::kDate, ""},
        {"OK", FieldType::kBoolean, ""},   {"INCOME", FieldType::kFloat, ""},
    };
    for (const Entry& entry : entries) {
        VariableInfo& info = dictionary.variables.emplace_back();
        info.name = entry.name;
        info.type = entry.type;
        info.description = entry.description;
    }
    // The set lists INCOME before AGE and names GONE, which has no variable, so filter 5 checks
    // both that set order is kept and that unknown members are skipped.
    dictionary.sets.push_back({"MONEY", {"INCOME", "AGE", "GONE"}});
    return dictionary;
}

class VariableChooserTest : public ::testing::Test {
protected:
    // Each test gets a fresh dictionary and an empty selection, and the chooser writes its choices
    // into that selection.
    Dictionary dictionary = MakeDictionary();
    VariableSelection selection;
};

TEST_F(VariableChooserTest, FiltersOfferTypeClassesAndSets) {
    VariableChooser chooser(dictionary, selection);
    // The four fixed type classes follow All, then comes one entry per set, so set filters start
    // at index 5.
    EXPECT_EQ(chooser.FilterNames(),
              (Names{"All", "Numeric", "Strings/Memo", "Date", "Boolean", "MONEY"}));
    struct Case {
        int filter;
        Names available;
    };
    const Case cases[] = {
        {0, {"ID", "NAME", "AGE", "BORN", "OK", "INCOME"}},
        {1, {"ID", "AGE", "INCOME"}},
        {2, {"NAME"}},
        {3, {"BORN"}},
        {4, {"OK"}},
        {5, {"INCOME", "AGE"}},                              // the set's order; GONE is no variable
        {6, {"ID", "NAME", "AGE", "BORN", "OK", "INCOME"}},  // no such set: All
    };
    // All filters are applied to the same chooser. Filter 2 offers NAME, which filter 1 had
    // hidden, so SetFilter replaces the previous filter rather than narrowing it.
    for (const Case& c : cases) {
        chooser.SetFilter(c.filter);
        EXPECT_EQ(chooser.Available(), c.available) << c.filter;
    }
    chooser.SetFilter(0);
    // Sorting orders the names alphabetically instead of in dictionary order.
    chooser.SetSorted(true);
    EXPECT_EQ(chooser.Available(), (Names{"AGE", "BORN", "ID", "INCOME", "NAME", "OK"}));
}

TEST_F(VariableChooserTest, MovingInSkipsDuplicatesAndSelectsTheFollower) {
    VariableChooser chooser(dictionary, selection);
    // Moving NAME and AGE: BORN followed the last of them.
    EXPECT_EQ(chooser.MoveIn(ChoiceList::kY, {"NAME", "age"}), "BORN");
    // The lowercase age was matched to AGE. Both names left the available list and entered Y in
    // the order given.
    EXPECT_EQ(selection.y_names, (Names{"NAME", "AGE"}));
    EXPECT_EQ(chooser.Available(), (Names{"ID", "BORN", "OK", "INCOME"}));
    // MoveIn remembers its target list, and SendToLastTarget uses it.
    EXPECT_EQ(chooser.LastTarget(), ChoiceList::kY);
    // The last variable of the list has no follower.
    EXPECT_EQ(chooser.MoveIn(ChoiceList::kX, {"INCOME"}), "");
    // A name already chosen is not taken twice.
    chooser.MoveIn(ChoiceList::kX, {"INCOME", "ID"});
    // INCOME was already in X from the previous call and is kept once; only ID is added.
    EXPECT_EQ(selection.x_names, (Names{"INCOME", "ID"}));
    // The status text gives the counts of both lists, X first.
    EXPECT_EQ(chooser.StatusText(), "X : 2     Y : 2");
}

TEST_F(VariableChooserTest, DoubleClickGoesToTheListUsedLast) {
    VariableChooser chooser(dictionary, selection);
    // Before any move the last target is X, so the first double-click goes there.
    EXPECT_EQ(chooser.LastTarget(), ChoiceList::kX);
    chooser.SendToLastTarget("ID");
    chooser.MoveIn(ChoiceList::kY, {"AGE"});
    chooser.SendToLastTarget("OK");
    // The MoveIn to Y changed the last target, so OK followed AGE into Y.
    EXPECT_EQ(selection.x_names, (Names{"ID"}));
    EXPECT_EQ(selection.y_names, (Names{"AGE", "OK"}));
}

TEST_F(VariableChooserTest, WeightExchangeClearAndMovingBack) {
    VariableChooser chooser(dictionary, selection);
    chooser.MoveIn(ChoiceList::kX, {"ID", "AGE"});
    chooser.MoveIn(ChoiceList::kY, {"NAME"});
    chooser.SetWeight("income");
    EXPECT_EQ(selection.weight_name, "INCOME");
    // ID and AGE are in X, NAME is in Y and INCOME is the weight, so only BORN and OK are still
    // offered.
    EXPECT_EQ(chooser.Available(), (Names{"BORN", "OK"}));
    chooser.MoveOut(ChoiceList::kX, {"ID"});
    EXPECT_EQ(selection.x_names, (Names{"AGE"}));
    // Exchange swaps the two lists whole: X held AGE and Y held NAME.
    chooser.Exchange();
    EXPECT_EQ(selection.x_names, (Names{"NAME"}));
    EXPECT_EQ(selection.y_names, (Names{"AGE"}));
    // An unknown weight name clears the weight instead of keeping INCOME.
    chooser.SetWeight("NOPE");
    EXPECT_EQ(selection.weight_name, "");
    chooser.Clear();
    EXPECT_TRUE(selection.x_names.empty());
    EXPECT_TRUE(selection.y_names.empty());
    // Description matches names regardless of case; an unknown name gives an empty text.
    EXPECT_EQ(chooser.Description("name"), "Full name");
    EXPECT_EQ(chooser.Description("GONE"), "");
}

TEST_F(VariableChooserTest, NamesThatLeftTheFileLeaveTheLists) {
    // The selection is filled before the chooser exists, and constructing the chooser removes the
    // X names, Y names and weight that the dictionary lacks.
    selection = {{"AGE", "DROPPED"}, {"OLD"}, "ALSO_GONE"};
    VariableChooser chooser(dictionary, selection);
    EXPECT_EQ(selection.x_names, (Names{"AGE"}));
    EXPECT_TRUE(selection.y_names.empty());
    EXPECT_EQ(selection.weight_name, "");
}

// Regression for the text case: a string weight was taken and every case weighed 0.
TEST(SetWeightVariableTest, OnlyNumericVariablesWeigh) {
    struct Case {
        const char* name;
        WeightChoice choice;
        const char* weight;
    };
    const Case cases[] = {
        {" age ", WeightChoice::kSet, "AGE"},    {"id", WeightChoice::kSet, "ID"},
        {"NOPE", WeightChoice::kUnknown, ""},    {"NAME", WeightChoice::kNotNumeric, ""},
        {"BORN", WeightChoice::kNotNumeric, ""}, {"OK", WeightChoice::kNotNumeric, ""},
    };
    Dictionary dictionary = MakeDictionary();
    for (const Case& each : cases) {
        VariableSelection selection;
        // Each case starts with INCOME as the weight, so an empty expected weight shows that the
        // old weight was cleared, not left in place.
        selection.weight_name = "INCOME";
        // Blanks and case are ignored. Unknown names give kUnknown, and string, date and boolean
        // variables give kNotNumeric.
        EXPECT_EQ(SetWeightVariable(dictionary, selection, each.name), each.choice) << each.name;
        EXPECT_EQ(selection.weight_name, each.weight) << each.name;
    }
}

}  // namespace
}  // namespace vorlant
