/*
 * Tests value labels kept as text entries "value = 'label'" (or "value TAB label" when imported),
 * the lookup of the first entry whose value equals a number, and ordered insertion that asks
 * before replacing. It also tests ValueText, which turns a stored double into display text.
 * ValueText uses the variable's own labels, or another variable's through label_link, and
 * otherwise formats by field type. RecordingUserInterface supplies prepared answers and records
 * every question asked.
 */
#include "core/dictionary/value_labels.h"

#include <gtest/gtest.h>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_text.h"
#include "platform/base/missing_values.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

TEST(LabelEntryTest, StoredFormAndItsParts) {
    EXPECT_EQ(LabelEntry("1", "Male"), "1 = 'Male'");
    EXPECT_EQ(LabelEntryValueText("1 = 'Male'"), "1");
    EXPECT_EQ(LabelEntryLabel("1 = 'Male'"), "Male");
    // The label is returned as stored: doubled quotes and an '=' inside it do not split or
    // unescape it.
    EXPECT_EQ(LabelEntryLabel("2 = 'It''s = fine'"), "It''s = fine");
    // Entries imported as value TAB label read the same and are written quoted.
    EXPECT_EQ(LabelEntryLabel("99\tNo answer"), "No answer");
    EXPECT_EQ(NormalisedLabelEntry("99\tNo answer"), "99 = 'No answer'");
    EXPECT_EQ(NormalisedLabelEntry("1 = 'Male'"), "1 = 'Male'");
}

TEST(LabelEntryTest, ValuePartAsNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1", 1.0},      {" 2.5 ", 2.5}, {"-3", -3.0},        {"1/2", SYSMIS},
        {"abc", SYSMIS}, {"", SYSMIS},   {"1.000.5", SYSMIS}, {"1e2", 100.0},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelValue(c.text), c.value) << c.text;
    Locale comma;
    comma.decimal_separator = ',';
    EXPECT_EQ(LabelValue("2,5", comma), 2.5);
    EXPECT_EQ(LabelValue("2.5", comma), 2.5);  // the last "." is a decimal point as well
}

TEST(LabelEntryTest, FirstMatchingEntryWins) {
    std::vector<std::string> labels = {"1 = 'One'", "2 = 'Two'", "1.0 = 'Again one'"};
    // "1.0" equals 1 as a number, so the third entry also matches; list order makes the first one
    // win.
    const std::string* found = FindLabelEntry(labels, 1.0);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, "1 = 'One'");
    EXPECT_EQ(FindLabelEntry(labels, 3.0), nullptr);
    EXPECT_EQ(FindLabelEntry(labels, SYSMIS), nullptr);
}

TEST(AddValueLabelTest, KeepsAscendingOrderAndAsksBeforeReplacing) {
    testing::RecordingUserInterface ui;
    std::vector<std::string> labels = {"1 = 'Low'", "3 = 'High'"};
    // Value and label are trimmed, and the entry goes in ascending place: 2 between 1 and 3, 0 at
    // the front, 9 at the end, all without a question.
    EXPECT_EQ(AddValueLabel(labels, " 2 ", " Middle ", ui), LabelAddResult::kAdded);
    EXPECT_EQ(labels, (std::vector<std::string>{"1 = 'Low'", "2 = 'Middle'", "3 = 'High'"}));
    EXPECT_EQ(AddValueLabel(labels, "0", "Zero", ui), LabelAddResult::kAdded);
    EXPECT_EQ(labels.front(), "0 = 'Zero'");
    EXPECT_EQ(AddValueLabel(labels, "9", "Top", ui), LabelAddResult::kAdded);
    EXPECT_EQ(labels.back(), "9 = 'Top'");
    EXPECT_TRUE(ui.questions.empty());

    // Answers are used in order. No keeps the old entry; Yes replaces it with the entry as typed,
    // so "1.0" takes the place of "1".
    ui.answers = {Choice::kNo, Choice::kYes};
    EXPECT_EQ(AddValueLabel(labels, "1", "Lowest", ui), LabelAddResult::kKept);
    EXPECT_EQ(labels[1], "1 = 'Low'");
    EXPECT_EQ(AddValueLabel(labels, "1.0", "Lowest", ui), LabelAddResult::kReplaced);
    EXPECT_EQ(labels[1], "1.0 = 'Lowest'");
    EXPECT_EQ(ui.questions,
              (std::vector<std::string>(2, "Do you want to replace the existing label?")));
    EXPECT_EQ(labels.size(), 5u);

    // A blank label or an empty value adds nothing, so the size stays 5.
    EXPECT_EQ(AddValueLabel(labels, "4", "  ", ui), LabelAddResult::kEmpty);
    EXPECT_EQ(AddValueLabel(labels, "", "x", ui), LabelAddResult::kEmpty);
    EXPECT_EQ(labels.size(), 5u);
}

// Six variables, one per display path: labelled, linked, Boolean, date, string, and a float whose
// description is only blanks.
Dictionary LabelledDictionary() {
    Dictionary dictionary;
    dictionary.variables = {
        InitNewVar("SEX", FieldType::kFloat, 0, 3),    InitNewVar("SEX2", FieldType::kFloat, 2, 3),
        InitNewVar("OK", FieldType::kBoolean, 0, 2),   InitNewVar("WHEN", FieldType::kDate, 0, 8),
        InitNewVar("NAME", FieldType::kString, 0, 20), InitNewVar("RATE", FieldType::kFloat, 2, 8)};
    dictionary.variables[0].value_labels = {"1 = 'Male'", "2 = 'Female'"};
    dictionary.variables[0].description = "Sex of respondent";
    // SEX2 owns no labels and shows those of SEX through the link.
    dictionary.variables[1].label_link = 0;
    dictionary.variables[5].description = "   ";
    return dictionary;
}

TEST(ValueTextTest, TableOfCases) {
    Dictionary dictionary = LabelledDictionary();
    std::vector<std::string> strings = {"b", "a"};
    struct Case {
        int variable;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, 2, "Female"},
        {1, 1, "Male"},  // borrowed through the link
        {1, 3, "3.00"},  // no label: the number with the variable's decimals
        {2, 1, "True"},  // Boolean without labels
        {2, 0, "False"},
        {2, 2, "False"},
        {3, 2, "1900-01-01"},   // day 2 from 30 December 1899
        {4, 1, "a"},            // collected strings
        {4, 2, ""},             // beyond the collection
        {5, 0.25, "0.25"},      // leading zero kept
        {5, 9999999999.0, ""},  // the "no value" mark
        {5, SYSMIS, ""},
        {3, SYSMIS, ""},  // an empty date has no calendar text
        {9, 1, ""},       // no such variable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueText(dictionary, c.variable, c.value, &strings), c.text)
            << c.variable << " " << c.value;
    }
    // Without a string collection, a string variable has no text.
    EXPECT_EQ(ValueText(dictionary, 4, 1), "");  // nothing collected
}

TEST(ValueTextTest, DisplayNameAndLabelText) {
    Dictionary dictionary = LabelledDictionary();
    EXPECT_EQ(VariableDisplayName(dictionary, 0), "Sex of respondent");
    EXPECT_EQ(VariableDisplayName(dictionary, 2), "OK");
    EXPECT_EQ(VariableDisplayName(dictionary, 5), "RATE");  // blanks are no description
    // For variable 0 the text is its description after three blanks; -1 or an index past the six
    // variables gives empty text.
    EXPECT_EQ(VariableLabelText(dictionary, 3, 0), "   Sex of respondent");
    EXPECT_EQ(VariableLabelText(dictionary, 3, -1), "");
    EXPECT_EQ(VariableLabelText(dictionary, 3, 6), "");
}

}  // namespace
}  // namespace vorlant
