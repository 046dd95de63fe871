/*
 * Tests OptionForm's own bookkeeping without any command text: radio buttons that exclude each
 * other within a group, values clamped to what a control allows, name lookups, and the page and
 * group indexes given to controls in the order they are added.
 */
#include "core/options/option_form.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vorlant {
namespace {

TEST(OptionFormTest, RadioButtonsAreExclusiveWithinTheirGroup) {
    OptionForm form("T", "T");
    form.AddGroup("Mode");
    // Both buttons are added checked. The later one wins, and the earlier one also loses its
    // design default, which is why ResetToDefaults returns the group to B.
    form.AddRadioButton("Mode_A", "A", "", true);
    form.AddRadioButton("Mode_B", "B", "", true);
    form.AddGroup("Other");
    form.AddRadioButton("Other_X", "X", "", true);
    EXPECT_FALSE(form.Checked("Mode_A"));
    EXPECT_FALSE(form.Control("Mode_A").design_default.checked);
    // SelectedSuffix gives the part of the checked button's name after the group name and
    // underscore, for example "B" from "Mode_B".
    EXPECT_EQ(form.SelectedSuffix("Mode"), "B");
    // The group and the suffix are matched without regard to letter case, and selecting a button
    // in Mode leaves the Other group alone.
    EXPECT_TRUE(form.SelectSuffix("mode", "a"));
    EXPECT_EQ(form.SelectedSuffix("Mode"), "A");
    EXPECT_TRUE(form.Checked("Other_X"));
    // An unknown suffix gives false and leaves the selection as it was.
    EXPECT_FALSE(form.SelectSuffix("Mode", "C"));
    form.ResetToDefaults();
    EXPECT_EQ(form.SelectedSuffix("Mode"), "B");
}

TEST(OptionFormTest, ValuesStayWithinWhatTheControlAllows) {
    OptionForm form("T", "T");
    // The start value 150 is clamped to 99. A 0..0 range means no limit, so -5 is kept.
    form.AddSpinEdit("Level", "Level", "", 150, 1, 99);
    form.AddSpinEdit("Free", "Free", "", -5, 0, 0);
    form.AddRadioGroup("Group", "G", "", {"a", "b"}, 1);
    EXPECT_EQ(form.Number("Level"), 99);
    form.SetNumber("Level", 0);
    EXPECT_EQ(form.Number("Level"), 1);
    EXPECT_EQ(form.Number("Free"), -5);
    // Index 2 is past the last of the two items, so the group keeps index 1.
    form.SetIndex("Group", 2);
    EXPECT_EQ(form.Index("Group"), 1);
    // Control and Checked throw std::out_of_range for an unknown name, whereas Find gives nullptr;
    // Find matches names without regard to letter case.
    EXPECT_THROW(form.Checked("Nothing"), std::out_of_range);
    EXPECT_EQ(form.Find("nothing"), nullptr);
    EXPECT_EQ(form.Find("level"), &form.Control("Level"));
}

TEST(OptionFormTest, PagesAndGroupsPlaceTheControls) {
    OptionForm form("Caption", "SECTION");
    // A control added before any page gets page -1.
    form.AddCheckBox("Loose", "Loose", "", false);
    form.AddPage("One");
    form.AddGroup("G1");
    form.AddCheckBox("InG1", "In", "", false);
    // After EndGroup, controls stay on the page but get group -1. A new page also closes the
    // group, as OnTwo shows.
    form.EndGroup();
    form.AddCheckBox("OnPage", "On", "", false);
    form.AddPage("Two");
    form.AddCheckBox("OnTwo", "On", "", false);
    EXPECT_EQ(form.Caption(), "Caption");
    EXPECT_EQ(form.Section(), "SECTION");
    EXPECT_EQ(form.Control("Loose").page, -1);
    EXPECT_EQ(form.Control("InG1").page, 0);
    EXPECT_EQ(form.Control("InG1").group, 0);
    EXPECT_EQ(form.Groups()[0].page, 0);
    EXPECT_EQ(form.Control("OnPage").group, -1);
    EXPECT_EQ(form.Control("OnTwo").page, 1);
    EXPECT_EQ(form.Control("OnTwo").group, -1);
}

}  // namespace
}  // namespace vorlant
