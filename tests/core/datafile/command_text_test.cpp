/*
 * Checks the command-language text built for open, rename and delete: paths are double-quoted,
 * rename is written "old / new", and a long DELETE list is wrapped over several lines ending in a
 * semicolon.
 */
#include "core/datafile/command_text.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

TEST(CommandTextTest, OpenAndRename) {
    EXPECT_EQ(OpenCommandText("/data/SURVEY.DBF"), "OPEN \"/data/SURVEY.DBF\";");
    EXPECT_EQ(RenameCommandText("AGE", "YEARS"), "RENAME AGE / YEARS;");
}

// Thirty names of nine or ten characters are long enough to force several breaks.
TEST(CommandTextTest, DeleteOfThirtyVariablesRunsOverSeveralLines) {
    std::vector<std::string> names;
    for (int i = 1; i <= 30; ++i) names.push_back("VARIABLE" + std::to_string(i));
    std::vector<std::string> lines = DeleteCommandLines(names);
    ASSERT_GT(lines.size(), 3u);
    // rfind from position 0 tests that the first line starts with this prefix.
    EXPECT_EQ(lines.front().rfind("DELETE VARIABLE1 VARIABLE2 ", 0), 0u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            // Continuation lines are indented by exactly two spaces, no more.
            EXPECT_EQ(lines[i].substr(0, 2), "  ");
            EXPECT_NE(lines[i][2], ' ');
        }
        if (i + 1 < lines.size()) {
            EXPECT_GT(lines[i].size(), 70u);  // a line breaks only once beyond 70
            EXPECT_LE(lines[i].size(), 70u + 11u);
        }
        std::string line = lines[i];
        // The closing semicolon becomes a space, so the last name is also followed by a space for
        // the search below.
        if (line.back() == ';') line.back() = ' ';
        joined += line + " ";
    }
    EXPECT_EQ(lines.back().back(), ';');
    // Searching for the name plus a space keeps VARIABLE1 from matching inside VARIABLE10.
    for (const std::string& name : names) EXPECT_NE(joined.find(name + " "), std::string::npos);
    // A short list stays on one line.
    EXPECT_EQ(DeleteCommandLines({"A", "B"}), std::vector<std::string>{"DELETE A B;"});
}

}  // namespace
}  // namespace vorlant
