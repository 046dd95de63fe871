/*
 * Runs whole scripts through ScriptFixture and checks the interpreter's control flow and its
 * reporting: command lookup, GOSUB, GOTO and CALL nesting, IF, LET and DEFINE, variable
 * substitution, record moves, run modes, STOP and QUIT. Each test builds script text, often opened
 * with OpenSurvey(), passes it to Run, and reads the RunResult fields (completed, quit,
 * cursor_line, error) together with what the fixture's ui and screen recorded: messages, QBOX
 * texts, beeps and windows brought forward. Tests that call Run more than once in a row share the
 * fixture's session and its recorded messages and boxes, so loops clear ui.messages or
 * screen.boxes before each case.
 */
#include <fstream>

#include "script/document/script_file.h"
#include "script_fixture.h"

namespace vorlant::testing {
namespace {

using Lines = std::vector<std::string>;

class ControlTest : public ScriptFixture {};

TEST_F(ControlTest, AbbreviationsRunAndUnknownWordsStop) {
    RunResult result = Run(OpenSurvey() + "FREQ AGE;\nFRE AGE;\nDESC AGE;");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(LastMessage(), "Unknown command: FRE");
    EXPECT_EQ(session.notebook().PageCount(), 1);  // FREQUENCY ran, DESC did not
    EXPECT_EQ(result.cursor_line, 3);
    // A stopped run clears script_running and does not count as an interruption.
    EXPECT_FALSE(session.context().script_running);
    EXPECT_FALSE(session.context().interrupted);
}

TEST_F(ControlTest, CommandsNotBuiltYetStopWithTheirName) {
    struct Case {
        const char* statement;
        const char* message;
    };
    // MATCH, MRESPONSE and FULL reach their own argument checks, so their messages name the
    // problem rather than saying the command is unavailable. FULL with a command after it stops as
    // unavailable, and FULL without one stops with "Command name expected".
    const Case cases[] = {
        {"BANNER AGE BY NAME;", "BANNER: Not available yet!"},
        {"CHART 1;", "CHART: Not available yet!"},
        {"MATCH FILE=\"X.DBF\" KEY=\"ID\";", "Unable to locate file X.DBF"},
        {"MRESPONSE AGE;", "Multiple response analysis type expected"},
        {"FULL CROSSTAB AGE BY ID / SAMPLING;", "FULL: Not available yet!"},
        {"FULL AGE;", "Command name expected"},
    };
    for (const Case& each : cases) {
        ui.messages.clear();
        // A BEEP follows every statement, so a beep count of zero proves that the run stopped at
        // that statement.
        RunResult result = Run(OpenSurvey() + each.statement + "\nBEEP;");
        EXPECT_FALSE(result.completed) << each.statement;
        EXPECT_EQ(LastMessage(), each.message);
        EXPECT_EQ(screen.beeps, 0) << each.statement;
    }
}

TEST_F(ControlTest, GosubNestsAHundredDeepButNotMore) {
    auto script = [](int depth) {
        // Tracing script(n): each entry to DOWN adds 1 to $D and calls DOWN again while $D < n, so
        // $D ends at n with n GOSUB levels open. 100 levels are allowed and 101 are refused.
        return "DEFINE NUMERIC $D;\nGOSUB DOWN;\nQBOX \"depth $D\";\nSTOP;\n:DOWN\n"
               "LET $D = $D + 1;\nIF $D < " +
               std::to_string(depth) + " THEN GOSUB DOWN;\nRETURN;\n";
    };
    EXPECT_TRUE(Run(script(100)).completed);
    EXPECT_EQ(BoxTexts(), Lines{"depth 100"});
    EXPECT_TRUE(ui.messages.empty());

    RunResult deeper = Run(script(101));
    EXPECT_FALSE(deeper.completed);
    EXPECT_EQ(LastMessage(), "Cannot execute GOSUB command - too deep");
}

TEST_F(ControlTest, GotoReturnWithoutGosubAndUnknownLabels) {
    EXPECT_TRUE(
        Run("RETURN;\nGOTO later;\nQBOX \"skipped\";\n:LATER\nQBOX \"reached\";").completed);
    EXPECT_EQ(BoxTexts(), Lines{"reached"});
    EXPECT_FALSE(Run("GOTO NOWHERE;").completed);
    EXPECT_EQ(LastMessage(), "Label \"NOWHERE\" not found");
}

TEST_F(ControlTest, CallRunsAnotherScriptAndComesBack) {
    // The called file is named without an extension, and CALL finds SUB.SCR. The callee's STOP
    // ends only the callee, so the caller goes on with $X = 4 * 10 = 40 and the QBOX after STOP
    // never shows.
    std::ofstream(folder / "SUB.SCR") << "LET $X = $X * 10;\nSTOP;\nQBOX \"never\";\n";
    std::string caller = "DEFINE NUMERIC $X;\nLET $X = 4;\nCALL \"" + (folder / "SUB").string() +
                         "\";\nQBOX \"back with $X\";\nCALL \"NOSUCH\";\nQBOX \"never\";";
    RunResult result = Run(caller);
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(BoxTexts(), Lines{"back with 40"});
    EXPECT_EQ(LastMessage(), "Unable to call file: NOSUCH");
    EXPECT_EQ(result.cursor_line, 5);
    EXPECT_EQ(session.script().LineCount(), 6);  // the editor's script is the caller's
}

// Regression: CALL nests no deeper than GOSUB, so a script that calls itself stops with
// a message instead of exhausting the program.
TEST_F(ControlTest, CallNestingIsCapped) {
    // SELF.SCR calls itself by bare name and never stops on its own, so only the CALL depth limit
    // ends the run, before the caller's QBOX.
    std::ofstream(folder / "SELF.SCR") << "LET $N = $N + 1;\nCALL \"SELF.SCR\";\n";
    RunResult result = Run("DEFINE NUMERIC $N;\nCALL \"" + (folder / "SELF.SCR").string() +
                           "\";\nQBOX \"never\";");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(LastMessage(), "Cannot execute CALL command - too deep");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ControlTest, CallFindsEncryptedScripts) {
    ScriptDocument hidden = ScriptDocument::FromText("QBOX \"from the archive\";");
    // SaveScriptFile writes the document encrypted under the given key to a .SCZ file, and CALL
    // reads it back without being given the key.
    ASSERT_TRUE(SaveScriptFile(hidden, folder / "HIDDEN.SCZ", "Q7x4H8").Ok());
    EXPECT_TRUE(Run("CALL \"" + (folder / "HIDDEN.SCZ").string() + "\";").completed);
    EXPECT_EQ(BoxTexts(), Lines{"from the archive"});
}

TEST_F(ControlTest, IfComparesNumbersAndTexts) {
    struct Case {
        const char* condition;
        bool holds;
    };
    // Numbers compare by value, so 3 equals 3.0, and arithmetic on either side is evaluated first.
    // Text comparisons are case sensitive with double or single quotes alike. DB.field reads the
    // current record, which is the survey's first after OpenSurvey().
    const Case cases[] = {
        {"$N >= 3", true},
        {"$N >= 4", false},
        {"$N <= 3", true},
        {"$N <> 3", false},
        {"$N = 3.0", true},
        {"$N > $M + 1", false},
        {"$N < $M * 2", true},
        {"$S = \"Smith\"", true},
        {"$S = 'smith'", false},
        {"$S <> \"Jones\"", true},
        {"DB.NAME = \"Smith\"", true},
        {"DB.NAME = \"SMITH\"", false},
        {"DB.AGE > 24.5", true},
        // Regression: Integer and Smallint fields compare as numbers, like Float.
        {"DB.ID = 1.0", true},
        {"DB.ID < 2", true},
        {"DB.ID > 0", true},
        {"DB.SCORE > 2", true},
        {"DB.SCORE >= 10", false},
    };
    for (const Case& each : cases) {
        screen.boxes.clear();
        std::string script = OpenSurvey() +
                             "DEFINE NUMERIC $N $M;\nDEFINE STRING $S;\nLET $N = 3;\n"
                             "LET $M = 2;\nLET $S = Smith;\nIF " +
                             each.condition + " THEN QBOX \"yes\" ELSE QBOX \"no\";";
        // Every case must complete: a condition that is false still runs the ELSE branch rather
        // than failing.
        ASSERT_TRUE(Run(script).completed) << each.condition << ": " << LastMessage();
        EXPECT_EQ(BoxTexts(), Lines{each.holds ? "yes" : "no"}) << each.condition;
    }
}

TEST_F(ControlTest, IfMistakes) {
    // A name without the leading $ is refused before any lookup, while an undefined $ name is
    // refused by the lookup with its name.
    EXPECT_FALSE(Run("IF X = 1 THEN BEEP;").completed);
    EXPECT_EQ(LastMessage(), "Variable expected");
    EXPECT_FALSE(Run("IF $NOPE = 1 THEN BEEP;").completed);
    EXPECT_EQ(LastMessage(), "Undefined variable: $NOPE");
    // $ITEM needs no DEFINE; it substitutes as 0 elsewhere in these tests, so the comparison is
    // false and nothing runs.
    EXPECT_TRUE(Run("IF $ITEM = 1 THEN BEEP;").completed);  // false, no ELSE: nothing
    EXPECT_EQ(screen.beeps, 0);
}

TEST_F(ControlTest, LetComputesRoundsAndReportsExpressionErrors) {
    // LET NUMERIC and LET NUMERIC AS declare the variable and assign it in one statement. The
    // expected box shows 2/3 as 0.6667 and -1/3 as -0.3333, while the literal 123456.78901 keeps
    // every digit.
    ASSERT_TRUE(Run("LET NUMERIC $X = 2/3;\nLET NUMERIC AS $Z = -1/3;\n"
                    "LET NUMERIC $B = 123456.78901;\nLET STRING $S = \"a b\";\n"
                    "QBOX \"$X|$Z|$B|$S\";")
                    .completed)
        << LastMessage();
    EXPECT_EQ(BoxTexts(), Lines{"0.6667|-0.3333|123456.78901|a b"});
    // A plain LET assigns only to a variable that already exists and never declares one.
    EXPECT_FALSE(Run("LET $Q = 1;").completed);
    EXPECT_EQ(LastMessage(), "Undefined variable: $Q");
    struct Case {
        const char* value;
        const char* message;
    };
    // Each bad expression stops the run with the evaluator's own message.
    const Case cases[] = {
        {"FOO + 1", "Unknown keyword: FOO"},
        {"SQRT(4", "')' expected"},
        {"4)", "Unmatched ')'"},
        {"1 +", "Syntax error"},
    };
    for (const Case& each : cases) {
        EXPECT_FALSE(Run(std::string("LET NUMERIC $V = ") + each.value + ";").completed);
        EXPECT_EQ(LastMessage(), each.message) << each.value;
    }
}

TEST_F(ControlTest, DefineNeedsAType) {
    // DEFINE without NUMERIC or STRING is refused as a whole, before any name is declared.
    EXPECT_FALSE(Run("DEFINE $A $B;").completed);
    EXPECT_EQ(LastMessage(), "Variable type missing");
    // DIM is accepted for DEFINE, AS may come before the type, and names may be separated by
    // commas. $B is declared but never assigned, so it substitutes as an empty string.
    EXPECT_TRUE(Run("DIM AS STRING $A, $B;\nLET $A = x;\nQBOX \"[$A][$B]\";").completed);
    EXPECT_EQ(BoxTexts(), Lines{"[x][]"});
}

// Regression: names without "$" or with brackets were skipped in silence and failed later
// as undefined variables; nothing of the statement is declared.
TEST_F(ControlTest, DefineRefusesNamesThatAreNoScriptVariables) {
    struct Case {
        const char* statement;
        const char* message;
    };
    // A name needs a leading $ and no bracket or parenthesis suffix, and the message quotes the
    // offending name as written.
    const Case cases[] = {
        {"DEFINE NUMERIC $A COUNT;", "Invalid variable name: COUNT"},
        {"DIM STRING $A $B(10);", "Invalid variable name: $B(10)"},
        {"DIM NUMERIC $A[3];", "Invalid variable name: $A[3]"},
    };
    for (const Case& each : cases) {
        // The LET that follows would fail as undefined if the run went on, so the message checked
        // must come from the DEFINE itself.
        EXPECT_FALSE(Run(std::string(each.statement) + "\nLET $A = 1;").completed);
        EXPECT_EQ(LastMessage(), each.message);
    }
}

// Regression: substitution replaces whole names, so $ITEMS is not $ITEM followed by S.
TEST_F(ControlTest, SubstitutionKeepsSimilarNamesApart) {
    ASSERT_TRUE(Run("DEFINE NUMERIC $N $ITEMS $ITEM2;\nDEFINE STRING $NAME;\nLET $N = 7;\n"
                    "LET $ITEMS = 12;\nLET $ITEM2 = 2;\nLET $NAME = Ann;\n"
                    "QBOX \"$ITEM $ITEMS $ITEM2 $N $NAME\";")
                    .completed);
    // $ITEM, which was not declared, shows 0, while $ITEMS and $ITEM2 keep their own values, so no
    // substitution matches only the start of a longer name.
    EXPECT_EQ(BoxTexts(), Lines{"0 12 2 7 Ann"});
}

TEST_F(ControlTest, SystemVariablesAndRecordMoves) {
    ASSERT_TRUE(Run(OpenSurvey() +
                    "QBOX \"$NB_RECORDS $CURRENT_RECNO $FIRST_RECORD $LAST_RECORD\";\n"
                    "RECORD NEXT;\nRECORD NEXT;\nQBOX \"$CURRENT_RECORD DB.NAME\";\n"
                    "RECORD LAST;\nRECORD NEXT;\nQBOX \"$CURRENT_RECNO $LAST_RECORD\";\n"
                    "TIMER;\nQBOX \"$$DELAY $CURRENT_PAGENO $CURRENT_CHARTNO\";")
                    .completed);
    // The survey holds four records. Starting on record 1, two NEXT moves reach record 3, whose
    // NAME is "smith". LAST then NEXT stays on record 4 with $LAST_RECORD set. After TIMER,
    // $$DELAY shows 0.0.
    EXPECT_EQ(BoxTexts(), (Lines{"4 1 1 0", "3 smith", "4 1", "0.0 0 0"}));
}

// Regression: $FIRST_RECORD and $LAST_RECORD were 1 only after moving past an end, so a
// loop that stops on $LAST_RECORD handled the last record twice.
TEST_F(ControlTest, FirstAndLastRecordHoldOnTheRecordItself) {
    ASSERT_TRUE(Run(OpenSurvey() +
                    "QBOX \"$CURRENT_RECNO $FIRST_RECORD $LAST_RECORD\";\n"
                    "RECORD NEXT;\nQBOX \"$CURRENT_RECNO $FIRST_RECORD $LAST_RECORD\";\n"
                    "RECORD LAST;\nQBOX \"$CURRENT_RECNO $FIRST_RECORD $LAST_RECORD\";\n"
                    "RECORD NEXT;\nQBOX \"$CURRENT_RECNO $FIRST_RECORD $LAST_RECORD\";\n"
                    "RECORD FIRST;\nRECORD PRIOR;\n"
                    "QBOX \"$CURRENT_RECNO $FIRST_RECORD $LAST_RECORD\";")
                    .completed);
    // $FIRST_RECORD is 1 only on record 1 and $LAST_RECORD only on record 4. Moving NEXT past the
    // end or PRIOR before the start leaves the record, and both flags, as they were.
    EXPECT_EQ(BoxTexts(), (Lines{"1 1 0", "2 0 0", "4 0 1", "4 0 1", "1 1 0"}));

    // The loop counts the survey's four records once each.
    screen.boxes.clear();
    // The loop tests $LAST_RECORD after counting the current record, so it counts records 1 to 4
    // and leaves on the fourth without counting it again.
    ASSERT_TRUE(Run(OpenSurvey() + "DEFINE NUMERIC $N $END;\nRECORD FIRST;\n:NEXTCASE\n"
                                   "LET $N = $N + 1;\nLET $END = $LAST_RECORD;\n"
                                   "IF $END = 1 THEN GOTO DONE;\nRECORD NEXT;\nGOTO NEXTCASE;\n"
                                   ":DONE\nQBOX \"$N\";")
                    .completed);
    EXPECT_EQ(BoxTexts(), Lines{"4"});
}

// Regression: each level of IFs nested on one line handed the rest of the line on as a
// new command, so a chain took time in the square of its length. Deep chains still
// choose as a short one does: the first ELSE belongs to the outermost IF.
TEST_F(ControlTest, DeepIfChainsOnOneLine) {
    // 20000 nested IFs on one line keep this test slow if each level rescans the rest of the line.
    constexpr int kLevels = 20000;
    std::string chain;
    for (int i = 0; i < kLevels; ++i) chain += "IF $A = 1 THEN ";
    struct Case {
        std::string statement;
        Lines boxes;
    };
    // The second case ends in a false IF with no ELSE, so no box shows. In the third and fifth
    // cases the ELSE after the chain belongs to the first IF on the line, so it runs only when
    // that IF's condition is false.
    const Case cases[] = {
        {chain + "QBOX \"deep\"", {"deep"}},
        {chain + "IF $A = 2 THEN QBOX \"no\"", {}},
        {"IF $A = 2 THEN " + chain + "QBOX \"no\" ELSE QBOX \"else\"", {"else"}},
        {"IF $A = 2 THEN QBOX \"no\" ELSE " + chain + "QBOX \"in else\"", {"in else"}},
        {chain + "QBOX \"then\" ELSE QBOX \"else\"", {"then"}},
    };
    for (const Case& each : cases) {
        screen.boxes.clear();
        EXPECT_TRUE(Run("DEFINE NUMERIC $A;\nLET $A = 1;\n" + each.statement + ";").completed)
            << LastMessage();
        EXPECT_EQ(BoxTexts(), each.boxes) << each.statement.substr(0, 40);
    }
}

TEST_F(ControlTest, RunModesAndTheCaret) {
    const std::string script = "QBOX \"one\";\nQBOX \"two\";\nQBOX \"three\";\nQBOX \"four\";";
    RunResult selection =
        Run(script, {.mode = RunMode::kSelection, .first_line = 2, .last_line = 3});
    EXPECT_EQ(BoxTexts(), (Lines{"two", "three"}));
    EXPECT_EQ(selection.cursor_line, 4);

    screen.boxes.clear();
    Run(script, {.mode = RunMode::kSelection,
                 .first_line = 2,
                 .last_line = 3,
                 .ends_at_first_column = true});
    EXPECT_EQ(BoxTexts(), Lines{"two"});

    screen.boxes.clear();
    // kFromCursor runs from first_line to the end of the script.
    Run(script, {.mode = RunMode::kFromCursor, .first_line = 3});
    EXPECT_EQ(BoxTexts(), (Lines{"three", "four"}));
}

TEST_F(ControlTest, TheCaretGoesToTheLineWithTheInvalidOption) {
    RunResult result = Run(OpenSurvey() + "FREQUENCY AGE\n  / TABLE\n  TABEL;\nBEEP;");
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(LastMessage(), "Invalid option(s): TABEL");
    EXPECT_EQ(result.cursor_line, 4);
    // Option checking happens before any output, so no notebook page is made.
    EXPECT_EQ(session.notebook().PageCount(), 0);
}

// The run reports the error it stopped on with its line, for the editor to select.
TEST_F(ControlTest, TheErrorThatStoppedARunCarriesItsLine) {
    struct Case {
        std::string script;
        int line;
        const char* text;
    };
    const Case cases[] = {
        {"BEEP;\n\nFRE AGE;", 3, "Unknown command: FRE"},
        {OpenSurvey() + "FREQUENCY AGE\n  / TABLE\n  TABEL;", 4, "Invalid option(s): TABEL"},
        {"DEFINE NUMERIC $A;\n* note\nLET $A = 1 +;", 3, "Syntax error"},
    };
    for (const Case& each : cases) {
        RunResult result = Run(each.script);
        ASSERT_TRUE(result.error) << each.script;
        EXPECT_EQ(result.error->line, each.line) << each.script;
        EXPECT_EQ(result.error->text, each.text);
        // Once a run is over, the ui's script line is reset to 0; the error line stays available
        // only in the result.
        EXPECT_EQ(ui.ScriptLine(), 0);  // no line once the run is over
    }
    // A run that ends without a failure carries no error.
    EXPECT_FALSE(Run("BEEP;").error);
}

TEST_F(ControlTest, StopAndQuit) {
    RunResult stopped = Run("QBOX \"a\";\nSTOP;\nQBOX \"b\";");
    // STOP ends the run early but still counts as completed.
    EXPECT_TRUE(stopped.completed);
    EXPECT_EQ(BoxTexts(), Lines{"a"});
    RunResult quit = Run("QUIT;\nQBOX \"b\";");
    // QUIT ends the run, sets quit in the result and leaves the session asking to quit; the QBOX
    // after it never runs.
    EXPECT_TRUE(quit.quit);
    EXPECT_TRUE(session.QuitRequested());
    EXPECT_EQ(BoxTexts(), Lines{"a"});
}

TEST_F(ControlTest, TheNotebookComesForwardAfterARunThatReadVariables) {
    // PopUpStat is turned on in the preferences form before the run whose statistics output should
    // bring the notebook forward.
    session.preferences().Form().SetChecked("PopUpStat", true);
    ASSERT_TRUE(Run(OpenSurvey() + "DESC AGE;").completed);
    ASSERT_FALSE(ui.brought_to_front.empty());
    EXPECT_EQ(ui.brought_to_front.back(), DocumentWindow::kNotebook);
    ui.brought_to_front.clear();
    // A run that writes no notebook output brings no window forward.
    ASSERT_TRUE(Run("BEEP;").completed);
    EXPECT_TRUE(ui.brought_to_front.empty());
    EXPECT_EQ(screen.backdrops.back(), -2);  // hidden at the end of every run
}

}  // namespace
}  // namespace vorlant::testing
