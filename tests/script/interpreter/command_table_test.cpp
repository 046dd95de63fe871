/*
 * Checks the script command table and the lookups built on it: the span from ScriptCommands, word
 * matching in FindScriptCommand, prefix completion in CompleteCommand and the help text from
 * CommandHelpLines. The cases pin the table's size, order and uniqueness, how a typed word
 * resolves to an entry, and which entries the help marks as not available.
 */
#include "script/interpreter/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vorlant {
namespace {

TEST(CommandTableTest, TheTableHoldsEveryWordOnceInItsOrder) {
    std::span<const ScriptCommand> commands = ScriptCommands();
    // The exact count is pinned, so adding or removing an entry must update this number.
    EXPECT_EQ(commands.size(), 103u);
    std::set<std::string_view> words;
    for (const ScriptCommand& command : commands) {
        // std::set::insert returns false in second for a word already seen, so any duplicate word
        // fails here and is named in the output.
        EXPECT_TRUE(words.insert(command.word).second) << command.word;
        // Only entries whose action is kHandler need a handler pointer; entries with another
        // action pass with a null handler.
        bool handled = command.action != CommandAction::kHandler || command.handler != nullptr;
        EXPECT_TRUE(handled) << command.word;
        EXPECT_FALSE(command.summary.empty()) << command.word;
    }
    EXPECT_EQ(commands.front().word, "OPEN");
    EXPECT_EQ(commands.back().word, "AGGREGATE");
}

TEST(CommandTableTest, AbbreviationsFollowTableOrderAndShortWordsMustBeWhole) {
    struct Case {
        const char* typed;
        const char* selected;  // nullptr: unknown
    };
    // Matching ignores letter case and can match inside a word, as PUTE gives COMPUTE and ECOR
    // gives RECORD. The first entry in table order wins, as TEST gives T-TEST. Words of three
    // letters or fewer must name an entry whole, so FRE and END find nothing while SET, DIM and
    // RUN do. An empty word finds nothing.
    const Case cases[] = {
        {"FREQ", "FREQUENCY"},   {"freq", "FREQUENCY"}, {"FRE", nullptr},    {"COMP", "COMPUTE"},
        {"PUTE", "COMPUTE"},     {"XCOMP", "XCOMPUTE"}, {"MATCH", "MATCH "}, {"TEST", "T-TEST"},
        {"SET", "SET"},          {"DIM", "DIM"},        {"RUN", "RUN"},      {"RUNS", "RUNS"},
        {"END", nullptr},        {"IF", "IF"},          {"ITEM", "ITEM"},    {"BOOT", "BOOTSTRAP1"},
        {"CORR", "CORRELATION"}, {"", nullptr},         {"PICT", "PICTURE"}, {"ECOR", "RECORD"},
        {"NOSUCH", nullptr},
    };
    for (const Case& each : cases) {
        const ScriptCommand* command = FindScriptCommand(each.typed);
        if (each.selected == nullptr) {
            EXPECT_EQ(command, nullptr) << each.typed;
        } else {
            ASSERT_NE(command, nullptr) << each.typed;
            EXPECT_EQ(command->word, each.selected) << each.typed;
        }
    }
}

TEST(CommandTableTest, CompletionAndHelpComeFromTheTable) {
    // Completion ignores case, as "re" shows, and lists the words starting with it in table order,
    // not alphabetically.
    std::vector<std::string_view> words = CompleteCommand("re");
    EXPECT_EQ(words, (std::vector<std::string_view>{"REGRESSION", "RELIABILITY", "RETURN", "RECORD",
                                                    "RECODE", "RENAME"}));
    std::vector<std::string> help = CommandHelpLines();
    // One help line per entry, in the same order, so help[1] is LIST because LIST is the second
    // entry.
    ASSERT_EQ(help.size(), ScriptCommands().size());
    EXPECT_EQ(help[1].substr(0, 4), "LIST");
    EXPECT_EQ(help[1].find("not available"), std::string::npos);
    EXPECT_EQ(help[4].find("not available"), std::string::npos);  // CROSSTAB is built
    EXPECT_EQ(help[6].find("not available"), std::string::npos);  // BREAKDOWN is built
    // BANNER's help line is found by searching because its position in the table is not pinned
    // here.
    const auto banner = std::ranges::find_if(
        help, [](const std::string& line) { return line.starts_with("BANNER"); });
    ASSERT_NE(banner, help.end());
    EXPECT_NE(banner->find("not available"), std::string::npos);  // BANNER is not
    EXPECT_EQ(help[0].find("not available"), std::string::npos);  // OPEN is a handler
}

}  // namespace
}  // namespace vorlant
