#include "analysis/recording/procedure_recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

ProcedureCommand Command(std::string word, RecordedVariables variables, Lines x, Lines y,
                         OptionWords options = {}) {
    return ProcedureCommand{std::move(word), variables, std::move(x), std::move(y),
                            std::move(options)};
}

TEST(ProcedureRecordingTest, WritesTheExamplesOfTheRecorder) {
    struct Case {
        ProcedureCommand command;
        Lines expected;
    };
    const Case cases[] = {
        {Command("FREQUENCY", RecordedVariables::kOneList, {"AGE"}, {"SEX"}),
         {"FREQUENCY AGE SEX;"}},
        {Command("CROSSTAB", RecordedVariables::kYByX, {"AGEGROUP"}, {"SEX"},
                 {"&MARK", "CHISQUARE", "ROW"}),
         {"CROSSTAB SEX by AGEGROUP", "  /CHISQUARE ROW;"}},
        {Command("BOOTSTRAP1", RecordedVariables::kOneList, {}, {"AGE"}, {"SAMPLING=200"}),
         {"FULL BOOTSTRAP1 AGE", "  /SAMPLING=200;"}},
        {Command("EXTRACT", RecordedVariables::kNone, {}, {}, {"SEARCH=\"x\"", "NEW"}),
         {"EXTRACT /SEARCH=\"x\" NEW"}},
        {Command("EXTRACT", RecordedVariables::kNone, {}, {}), {"EXTRACT"}},
        // Only markers: nothing is written after the variables but ";".
        {Command("CROSSTAB", RecordedVariables::kYByX, {"B"}, {"A"}, {"&MARK"}),
         {"CROSSTAB A by B;"}},
        // A square matrix has no Y list: no "by", or the line would not run again.
        {Command("CORRELATION", RecordedVariables::kYByX, {"A", "B"}, {}, {"SQUARE"}),
         {"CORRELATION A B", "  /SQUARE;"}},
        // Lists analysed apart keep their halves apart; one list alone needs no "with".
        {Command("FRIEDMAN", RecordedVariables::kYWithX, {"A", "B"}, {"C", "D"}),
         {"FRIEDMAN C D with A B;"}},
        {Command("FRIEDMAN", RecordedVariables::kYWithX, {"A", "B"}, {}), {"FRIEDMAN A B;"}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(RecordedProcedureLines(each.command), each.expected) << each.command.command_word;
    }
}

// 30 names of 8 characters: "FREQUENCY" and seven names make 72 characters, an eighth
// would make 81; continuation lines are a blank and eight names (72 characters).
TEST(ProcedureRecordingTest, WrapsLongVariableListsBeforeTheEightiethCharacter) {
    Lines names;
    for (int i = 1; i <= 30; ++i)
        names.push_back("VARNAM" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    Lines lines =
        RecordedProcedureLines(Command("FREQUENCY", RecordedVariables::kOneList, {}, names, {}));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0],
              "FREQUENCY VARNAM01 VARNAM02 VARNAM03 VARNAM04 VARNAM05 VARNAM06 "
              "VARNAM07");
    EXPECT_EQ(lines[1],
              " VARNAM08 VARNAM09 VARNAM10 VARNAM11 VARNAM12 VARNAM13 VARNAM14 "
              "VARNAM15");
    EXPECT_EQ(lines[3], " VARNAM24 VARNAM25 VARNAM26 VARNAM27 VARNAM28 VARNAM29 VARNAM30;");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LT(lines[i].size(), 80u);
        EXPECT_EQ(lines[i].find(';'), std::string::npos);  // one statement: ";" only at the end
    }
}

TEST(ProcedureRecordingTest, WrapsLongOptionLinesTheSameWay) {
    OptionWords options(12, "PERCENTILES");  // 11 characters each
    Lines lines = RecordedProcedureLines(
        Command("FREQUENCY", RecordedVariables::kOneList, {"A"}, {}, options));
    // "  /" and six words make 74 characters; a seventh would make 86.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "FREQUENCY A");
    EXPECT_EQ(lines[1].size(), 3u + 11u + 5u * 12u);
    EXPECT_TRUE(lines[2].starts_with(" PERCENTILES"));
    EXPECT_TRUE(lines[2].ends_with("PERCENTILES;"));
}

}  // namespace
}  // namespace vorlant
