/*
 * Tests ParseVariableLists, which reads one or two lists of variable names at the start of a
 * command and checks them against the open file's names. It removes the words it used and leaves
 * the options behind. Parse wraps one call and captures the lists, the messages and the lines that
 * remain. kTwelve gives the file's variable order, which is the order ranges follow.
 */
#include "core/options/variable_lists.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace vorlant {
namespace {

using Names = std::vector<std::string>;

// Ranges are resolved by position in this order, so AGE1 TO AGE3 covers the three names stored
// between them.
const Names kTwelve = {"ID",   "SEX",    "AGE",  "AGE1", "AGE2",   "AGE3",
                       "CITY", "INCOME", "WAVE", "W1",   "WEIGHT", "NOTE"};

struct Outcome {
    VariableLists lists;
    std::vector<OptionMessage> messages;
    std::vector<std::string> left;
};

// The text as the interpreter hands it over: the command word already removed.
Outcome Parse(const std::vector<std::string>& lines, VariableListShape shape,
              const Names* names = &kTwelve) {
    CommandText text(lines);
    VariableLists lists = ParseVariableLists(text, names, shape);
    return {lists, text.Messages(), text.Lines()};
}

TEST(ParseVariableListsTest, ListsFromNamesRangesAndKeywords) {
    struct Case {
        const char* line;
        VariableListShape shape;
        Names y;
        Names x;
    };
    const auto one = VariableListShape::kOneList;
    const auto two = VariableListShape::kTwoLists;
    // In both shapes the names before BY or WITH form y and those after form x. Names are matched
    // without regard to letter case and come back upper case. A ".." range given backwards still
    // follows file order, ranges can be chained as in "AGE TO AGE2 TO AGE3", and "BY ALL" puts
    // every name in x.
    const Case cases[] = {
        {"SEX BY AGE1 TO AGE3;", two, {"SEX"}, {"AGE1", "AGE2", "AGE3"}},
        {"sex with age", two, {"SEX"}, {"AGE"}},
        {"AGE SEX", one, {"AGE", "SEX"}, {}},
        {"AGE3..AGE1", one, {"AGE1", "AGE2", "AGE3"}, {}},
        {"AGE1..AGE2 BY W1..WEIGHT", two, {"AGE1", "AGE2"}, {"W1", "WEIGHT"}},
        {"ID TO SEX AGE TO AGE2 TO AGE3", one, {"ID", "SEX", "AGE", "AGE1", "AGE2", "AGE3"}, {}},
        {"BY ALL", one, {}, kTwelve},
    };
    for (const Case& c : cases) {
        Outcome outcome = Parse({c.line}, c.shape);
        EXPECT_TRUE(outcome.messages.empty()) << c.line;
        EXPECT_EQ(outcome.lists.y, c.y) << c.line;
        EXPECT_EQ(outcome.lists.x, c.x) << c.line;
    }
}

TEST(ParseVariableListsTest, EveryWordUsedIsRemovedAndTheOptionsStay) {
    Outcome outcome = Parse({"AGE SEX / TABLE;"}, VariableListShape::kOneList);
    // The variable words are removed and the options from the slash onward are left untouched.
    EXPECT_EQ(outcome.left, (std::vector<std::string>{"/ TABLE;"}));
    Outcome wrapped = Parse({"AGE SEX", " CITY BY", "WAVE;"}, VariableListShape::kTwoLists);
    EXPECT_EQ(wrapped.lists, (VariableLists{{"WAVE"}, {"AGE", "SEX", "CITY"}}));
    // Lines that held only variables are emptied but kept, so the line count stays the same.
    EXPECT_EQ(wrapped.left, (std::vector<std::string>{"", "", ";"}));
    Outcome glued = Parse({"AGE/PANEL"}, VariableListShape::kOneList);
    // A slash glued to a name leaves the whole line as it was.
    EXPECT_EQ(glued.left, (std::vector<std::string>{"AGE/PANEL"}));
}

TEST(ParseVariableListsTest, ErrorsStopTheCommandWithTheirTexts) {
    struct Case {
        const char* line;
        VariableListShape shape;
        const char* message;
    };
    const auto one = VariableListShape::kOneList;
    const auto two = VariableListShape::kTwoLists;
    // Each case stops the command. A range quotes its text in the message, including the trailing
    // space of "AGE TO". A backwards TO range is an error, whereas a backwards ".." range is
    // accepted in the test above.
    const Case cases[] = {
        {"SEX;", two, "Variable(s) definition missing"},
        {"BY AGE", two, "Variable(s) definition missing"},
        {"/ TABLE", one, "Variable(s) definition missing"},
        {"AGE NOPE", one, "VARIABLE NOPE not found"},
        {"NOPE..AGE", one, "Variable NOPE not found"},
        {"AGE..NOPE", one, "VARIABLE NOPE not found"},
        {"TO AGE1", one, "Invalid variable range: TO AGE1"},
        {"AGE TO NOPE", one, "Invalid variable range: TO NOPE"},
        {"SEX BY TO AGE1", two, "Invalid variable range: TO AGE1"},
        {"AGE TO", one, "Invalid variable range: TO "},
        {"AGE3 TO AGE1", one, "Invalid variable range: AGE3 TO AGE1"},
    };
    for (const Case& c : cases) {
        Outcome outcome = Parse({c.line}, c.shape);
        EXPECT_EQ(outcome.messages, (std::vector<OptionMessage>{{c.message, true}})) << c.line;
    }
    Outcome no_file = Parse({"AGE"}, VariableListShape::kOneList, nullptr);
    EXPECT_EQ(no_file.messages, (std::vector<OptionMessage>{{"No open file", true}}));
}

TEST(ParseVariableListsTest, AllTakesEveryVariableOfALargeFile) {
    // A file holds up to 2000 variables; a list of 1024 slots would lose the rest.
    Names names;
    // The names V1 to V2000 are read both through ALL and through one TO range.
    for (int i = 1; i <= 2000; ++i) names.push_back(fmt::format("V{}", i));
    Outcome outcome = Parse({"ALL"}, VariableListShape::kOneList, &names);
    ASSERT_EQ(outcome.lists.y.size(), 2000u);
    EXPECT_EQ(outcome.lists.y.back(), "V2000");
    Outcome range = Parse({"V1 TO V2000"}, VariableListShape::kOneList, &names);
    EXPECT_EQ(range.lists.y, names);
}

}  // namespace
}  // namespace vorlant
