/*
 * Exercises the editing helpers for named variable sets and their member lists, and the tab chosen
 * after an update.
 */
#include "core/dictionary/variable_sets.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

TEST(VariableSetsTest, EditorOperations) {
    VariableSets sets;
    // Names are trimmed, compared without regard to case and cut to 30 characters; a blank name is
    // refused.
    EXPECT_TRUE(AddSet(sets, " Wave 1 "));
    EXPECT_FALSE(AddSet(sets, "WAVE 1"));  // same name, other case
    EXPECT_FALSE(AddSet(sets, "   "));
    EXPECT_TRUE(AddSet(sets, std::string(40, 'x')));
    EXPECT_EQ(sets[0].name, "Wave 1");
    EXPECT_EQ(sets[1].name, std::string(30, 'x'));  // cut to 30

    EXPECT_FALSE(RenameSet(sets, 1, "wave 1"));
    EXPECT_TRUE(RenameSet(sets, 1, "Wave 2"));
    // A rename clashes only with another set, so a set may take its own name in another case.
    EXPECT_TRUE(RenameSet(sets, 1, "WAVE 2"));  // its own name in another case
    EXPECT_EQ(FindSet(sets, "wave 2"), 1);

    EXPECT_TRUE(AddSetMember(sets[0], "age"));
    EXPECT_TRUE(AddSetMember(sets[0], "SEX"));
    // Members are stored upper-cased and kept unique regardless of case; a move fails where it
    // would leave the list.
    EXPECT_FALSE(AddSetMember(sets[0], "Age"));
    EXPECT_EQ(sets[0].members, (std::vector<std::string>{"AGE", "SEX"}));
    EXPECT_TRUE(MoveSetMember(sets[0], 1, -1));
    EXPECT_FALSE(MoveSetMember(sets[0], 0, -1));
    EXPECT_FALSE(MoveSetMember(sets[0], 1, 1));
    EXPECT_EQ(sets[0].members, (std::vector<std::string>{"SEX", "AGE"}));

    DeleteSet(sets, 0);
    EXPECT_EQ(sets.size(), 1u);
    DeleteSet(sets, 5);
    EXPECT_EQ(sets.size(), 1u);
}

TEST(VariableSetsTest, ShownTabAfterUpdate) {
    VariableSets sets = {{"A", {}}, {"B", {}}};
    // The tab is the index of the case-blind match, or -1 when nothing matches.
    EXPECT_EQ(SetTabAfterUpdate(sets, "b"), 1);
    EXPECT_EQ(SetTabAfterUpdate(sets, "C"), -1);
    EXPECT_EQ(SetTabAfterUpdate(sets, ""), -1);
}

}  // namespace
}  // namespace vorlant
