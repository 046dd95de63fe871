/*
 * Checks that the procedure registry and every view built from it agree: dispatcher lookup,
 * command-word lookup, the script command table, completion and help lines. The first test walks
 * each registry row and follows every lookup back to the same row. It then walks the script
 * command table the other way for procedure commands. The second test pins the exact word lists
 * for MRESPONSE subcommands, FULL keywords and one menu. It also pins FindCommandWord's handling
 * of letter case, longer words and the empty word.
 */
#include "stats/registry/procedure_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/options/option_form.h"
#include "platform/text/letter_case.h"
#include "script/interpreter/command_table.h"

namespace vorlant {
namespace {

// Returns the text before the first blank, or all of it when there is no blank, since substr
// clamps npos; "MRESPONSE FREQUENCY" gives "MRESPONSE".
std::string_view FirstWord(std::string_view word) {
    return word.substr(0, word.find(' '));
}

// Reads one string_view member of each row, chosen through a pointer to member, and joins the
// values with commas; no rows give an empty string.
std::string Joined(const std::vector<const ProcedureRow*>& rows,
                   std::string_view ProcedureRow::*column) {
    std::string joined;
    for (const ProcedureRow* row : rows) {
        if (!joined.empty()) joined += ',';
        joined += row->*column;
    }
    return joined;
}

// Every view derived from the registry agrees with it: a row whose command word, help
// line, completion or lookup went astray would make its procedure unreachable.
TEST(ProcedureRegistryTest, EveryRowIsReachableThroughEveryDerivedView) {
    std::set<std::string> dispatchers;
    std::set<std::string> words;
    const std::vector<std::string> help = CommandHelpLines();
    for (const ProcedureRow* row : ProcedureRegistry()) {
        SCOPED_TRACE(std::string(row->dispatcher));
        ASSERT_FALSE(row->dispatcher.empty());
        // Dispatchers are compared in upper case, so two that differ only in letter case count as
        // duplicates.
        EXPECT_TRUE(dispatchers.insert(AsciiUpper(row->dispatcher)).second) << "twice";
        EXPECT_EQ(FindDispatcher(row->dispatcher), row);
        // One that runs its own analyses may head them with a text of its own.
        if (row->Available() && row->loop != LoopShape::kOwn) {
            EXPECT_GE(row->title, 0) << "a built procedure has a title";
        }
        if (row->make_form != nullptr) (void)row->make_form();  // forms build without a fault
        // A row without a command word can be reached only from a menu and skips every script
        // check below.
        if (row->command_word.empty()) {
            EXPECT_FALSE(row->menu.submenu.empty()) << "reachable neither by script nor menu";
            continue;
        }
        EXPECT_TRUE(words.insert(std::string(row->command_word)).second) << "word twice";
        EXPECT_EQ(FindCommandWord(row->command_word), row);

        // Only the first word of a two-word command word appears in the script command table.
        const ScriptCommand* command = FindScriptCommand(FirstWord(row->command_word));
        ASSERT_NE(command, nullptr);
        if (command->action == CommandAction::kProcedure) {
            EXPECT_EQ(command->procedure, row);
            EXPECT_EQ(command->word, row->command_word);
            EXPECT_EQ(command->variables, row->lists);
            EXPECT_EQ(CommandAvailable(*command), row->Available());
        } else {
            // A word that names its procedure next (MRESPONSE FREQUENCY, FULL).
            EXPECT_EQ(command->action, CommandAction::kHandler);
            EXPECT_EQ(command->variables, VariablePart::kByProcedure);
        }
        std::vector<std::string_view> completed = CompleteCommand(FirstWord(row->command_word));
        // Completing the first word must offer the command's full word.
        EXPECT_NE(std::find(completed.begin(), completed.end(), command->word), completed.end());

        // The help line is the one whose first word is the command's word. For procedure commands,
        // "not available" must appear exactly when the row is unavailable.
        auto line = std::find_if(help.begin(), help.end(), [&](const std::string& each) {
            return FirstWord(each) == command->word;
        });
        ASSERT_NE(line, help.end());
        if (command->action == CommandAction::kProcedure) {
            EXPECT_EQ(line->find("not available") == std::string::npos, row->Available());
        }
    }
    // This is the reverse direction: each procedure command's word must lead back to the row it
    // points at.
    for (const ScriptCommand& command : ScriptCommands()) {
        if (command.action != CommandAction::kProcedure) continue;
        EXPECT_EQ(FindCommandWord(command.word), command.procedure) << command.word;
    }
}

TEST(ProcedureRegistryTest, WordListsOfMresponseAndFullFollowTheRegistry) {
    std::vector<const ProcedureRow*> responses = SubcommandRows("MRESPONSE");
    EXPECT_EQ(Joined(responses, &ProcedureRow::command_word),
              "MRESPONSE FREQUENCY,MRESPONSE CROSSTAB,MRESPONSE INTERRATERS");
    // FULL's keywords, in the order that decides which one a command names (misspellings
    // included: scripts are written with them).
    EXPECT_EQ(Joined(FullAnalysisRows(), &ProcedureRow::full_word),
              "FREQUENCY,CROSSTAB,ITERRATERS,BREAKDOWN,TTEST,ONEWAY,GLMANOVA,CORRELATION,"
              "REGRESSION,MULTREG,RELIABILITY,SENSITIVITY,BINOMIAL,CHISQUARE,RUNS,MCNEMAR,MANN,"
              "WILCOXON,SIGN,KS1,KS2,MEDIAN,MOSES,KRUSKALL,LOGISTIC,FACTOR,PCA,PCO,CORRES,"
              "DIVERSITY");
    EXPECT_EQ(Joined(MenuRows("StatDescriptives"), &ProcedureRow::dispatcher),
              "Frequency1click,Descriptives2Click,List2Click");
    // Lookup by command word ignores letter case: "list" reaches the same row that FindDispatcher
    // finds for "LIST2CLICK".
    EXPECT_EQ(FindCommandWord("list"), FindDispatcher("LIST2CLICK"));
    // A longer word that merely starts with "LIST" does not match.
    EXPECT_EQ(FindCommandWord("LISTING"), nullptr);
    EXPECT_EQ(FindCommandWord(""), nullptr);
}

}  // namespace
}  // namespace vorlant
