/*
 * Holds the script language's command table: one constexpr entry per command word, built by small
 * helpers that fill in the action kind and defaults, plus the lookups over that table.
 * FindScriptCommand resolves a typed word to the first matching entry, CompleteCommand lists the
 * words that start with a prefix, and CommandHelpLines builds the help listing with an
 * availability note. Table order matters, because an abbreviation resolves to the earliest entry
 * that matches it.
 */
#include "script/interpreter/command_table.h"

#include <algorithm>

#include "analysis/listing/list_row.h"
#include "platform/text/letter_case.h"
#include "script/interpreter/command_handlers.h"
#include "stats/bootstrap/bootstrap_rows.h"
#include "stats/correlation/correlation_rows.h"
#include "stats/crosstab/crosstab_rows.h"
#include "stats/frequencies/frequency_rows.h"
#include "stats/glm/glm_rows.h"
#include "stats/means/means_rows.h"
#include "stats/nonparametric/nonparametric_rows.h"
#include "stats/registry/planned_rows.h"
#include "stats/regression/regression_rows.h"
#include "stats/timeseries/timeseries_rows.h"

namespace vorlant {
namespace {

using V = VariablePart;
using S = SubstitutionScope;
using A = CommandAction;

// A procedure entry takes its word, variable lists and summary from its row, and keeps a pointer
// to the row for CommandAvailable to query; substitution covers the whole command.
constexpr ScriptCommand Procedure(const ProcedureRow& row) {
    return {row.command_word, row.lists, S::kAll, {}, A::kProcedure, nullptr, row.summary, &row};
}
// Handler entries default to no variable lists, substitution over the whole command and no block;
// a non-empty block_end names the word that closes the command's block of lines.
constexpr ScriptCommand Handler(std::string_view word, CommandHandler handler,
                                std::string_view summary, VariablePart variables = V::kNone,
                                SubstitutionScope substitution = S::kAll,
                                std::string_view block_end = {}) {
    return {word, variables, substitution, block_end, A::kHandler, handler, summary};
}
// A known word with nothing to run; CommandAvailable reports it unavailable.
constexpr ScriptCommand Missing(std::string_view word, std::string_view summary,
                                VariablePart variables = V::kNone) {
    return {word, variables, S::kAll, {}, A::kMissing, nullptr, summary};
}
// Accepted words that run nothing; they all share one fixed summary.
constexpr ScriptCommand Ignored(std::string_view word, VariablePart variables = V::kNone) {
    return {word, variables, S::kAll, {}, A::kIgnored, nullptr, "accepted, without effect"};
}

// The command words in the order that decides abbreviations.
constexpr ScriptCommand kCommands[] = {
    Handler("OPEN", RunOpen, "open a data file, a notebook or a chart file"),
    Procedure(kListRow),
    Procedure(kDescriptivesRow),
    Procedure(kFrequencyRow),
    Procedure(kCrosstabRow),
    Procedure(kInterratersRow),
    Procedure(kBreakdownRow),
    Procedure(kTtestRow),
    Procedure(kOnewayRow),
    Procedure(kGlmAnovaRow),
    Procedure(kCorrelationRow),
    Procedure(kPartialCorrelationRow),
    Procedure(kRegressionRow),
    Procedure(kMultipleRegressionRow),
    Procedure(kReliabilityRow),
    Procedure(kSensitivityRow),
    Procedure(kTimeSeriesRow),
    Procedure(kSingleCaseRow),
    Procedure(kBinomialRow),
    Procedure(kChiSquareRow),
    Procedure(kRunsRow),
    Procedure(kMcNemarRow),
    Procedure(kMannWhitneyRow),
    Procedure(kWilcoxonRow),
    Procedure(kSignRow),
    Procedure(kKs1Row),
    Procedure(kKs2Row),
    Procedure(kMosesRow),
    Procedure(kKruskalWallisRow),
    Procedure(kMedianRow),
    Procedure(kFriedmanRow),
    Procedure(kNparMatrixRow),
    Procedure(kBootstrapOneRow),
    Procedure(kBootstrapTwoRow),
    Procedure(kRandomRow),
    Handler("FULL", RunFull, kFullAnalysisRow.summary, V::kByProcedure),
    Handler("MRESPONSE", RunMresponse, "multiple responses: FREQUENCY, CROSSTAB, INTERRATERS",
            V::kByProcedure),
    Handler("BOX", RunBox, "message box with the lines up to ENDBOX", V::kNone, S::kAll, "ENDBOX"),
    Handler("QBOX", RunQbox, "message box with one text"),
    Handler("FILTER", RunFilter, "set or remove the filter"),
    Handler("MENU", RunMenu, "pop-up menu of the lines up to ENDMENU", V::kNone, S::kFirstLine,
            "ENDMENU"),
    Handler("IF", RunIf, "IF $var|DB.field op value THEN command [ELSE command]", V::kNone,
            S::kOwn),
    Handler("GOTO", RunGoto, "continue after a label"),
    Handler("GOSUB", RunGosub, "call a label, back with RETURN"),
    Handler("QUIT", RunQuit, "end the program"),
    Handler("STOP", RunStop, "end the script (or return to its caller)"),
    Handler("WINDOW", RunWindow, "place and size the document windows"),
    Handler("BEEP", RunBeep, "sound the beep"),
    Handler("SORT", RunSort, "sort the data file: expression [(A) | (D)]"),
    Ignored("PAUSE"),
    Handler("DELAY", RunDelay, "wait so many milliseconds"),
    Handler("RETURN", RunReturn, "back after the last GOSUB", V::kNone, S::kOwn),
    Handler("INPUT", RunInput, "ask for a value", V::kNone, S::kOwn),
    Handler("GETNUM", RunInput, "ask for a value", V::kNone, S::kOwn),
    Handler("DEFINE", RunDefine, "declare script variables: NUMERIC or STRING, $names", V::kNone,
            S::kOwn),
    Handler("LET", RunLet, "assign a script variable or a field", V::kNone, S::kOwn),
    Handler("QUESTION", RunQuestion, "multiple-choice box up to END", V::kNone, S::kOwn, "END"),
    Handler("SCREEN", RunScreen, "show or hide the backdrop"),
    Handler("PICTURE", RunPicture, "a picture on the backdrop"),
    Handler("PLAY", RunPlay, "play a sound or a video"),
    Handler("TITLE", RunTitle, "a title on the backdrop"),
    Ignored("GRAPH"),
    Handler("NOTE", RunNote, "a note on the backdrop (block up to ENDNOTE)", V::kNone, S::kAll,
            "ENDNOTE"),
    Handler("RECORD", RunRecord, "move in the data file: FIRST, LAST, NEXT, PRIOR, NEW"),
    Missing("CHART", "move to a chart and change its options"),
    Handler("RECODE", RunRecode, "recode a variable: name (old = new) ..."),
    Handler("COMPUTE", RunCompute, "compute a numeric variable"),
    Handler("RANK", RunRank, "replace values by their ranks"),
    Handler("SET", RunSet, "change preferences: DEMO, TOOLBAR, DECIMAL, SLENGTH, HEADER..."),
    Handler("DATA", RunData, "a new data file from the lines up to ENDDATA", V::kNone, S::kOwn,
            "ENDDATA"),
    Handler("RUN", RunProgram, "start a program: \"program parameters\""),
    Procedure(kLogisticRow),
    Procedure(kFactorRow),
    Procedure(kItemAnalysisRow),
    Handler("DIM", RunDefine, "declare script variables, as DEFINE", V::kNone, S::kOwn),
    Handler("VARDEF", RunVardef, "set descriptions, missing values, widths and decimals",
            V::kOneList),
    Handler("VLABELS", RunVlabels, "set value labels, one per line", V::kOneList),
    Handler("PRINT", RunPrint, "print NOTEBOOK, DATA, CHART or SCRIPT"),
    Handler("SAVE", RunSave, "save NOTEBOOK, CHART or SCRIPT FILE=\"name\""),
    Handler("IMPORT", RunImport, "import a data file of another format"),
    Handler("APPENDFROM", RunAppendfrom, "append the records of another data file: \"file\""),
    Procedure(kClusterRow),
    Procedure(kCorrespondenceRow),
    Procedure(kPrincipalCoordinatesRow),
    Procedure(kPrincipalComponentsRow),
    Procedure(kDiversityRow),
    Handler("CALL", RunCall, "run another script, then continue here"),
    Handler("TIMER", RunTimer, "start the timer of $$DELAY"),
    Handler("DELETE", RunDelete, "delete variables", V::kOneList),
    Handler("RENAME", RunRename, "rename variables: old names / new names", V::kOneList),
    Procedure(kBannerRow),
    Procedure(kExtractRow),
    Handler("NUMRECODE", RunNumrecode, "numeric codes for a text variable: name INTO target"),
    Handler("DUMMY", RunDummy, "dummy variables: name /PREFIX=\"p\" [EFFECT] [LAST]"),
    Handler("MATCH ", RunMatch,
            "add variables of another file by a key: FILE=\"file\" KEY=\"keys\" [/KEEP names]"),
    Handler("XCOMPUTE", RunXcompute, "compute a text variable"),
    Handler("EXPORT", RunExport, "export the data file to another format"),
    Handler("NEW", RunNew, "empty the NOTEBOOK or the CHART window"),
    Ignored("IFCOMPUTE"),
    Ignored("FORECAST", V::kOneList),
    Ignored("ACORR", V::kOneList),
    Handler("WEIGHT", RunWeight, "name the weight variable"),
    Handler("AGGREGATE", RunAggregate,
            "aggregate cases into another file: names /FILE=\"file\" /BREAK=\"names\" / SUM ...",
            V::kOneList),
};

// Typed words of up to this many letters must equal a command word; longer ones match any word
// that contains them. So DIM needs its full word, ELAY finds DELAY, and ECODE finds RECODE because
// RECODE comes before NUMRECODE.
constexpr std::size_t kShortWord = 3;

}  // namespace

std::span<const ScriptCommand> ScriptCommands() {
    return kCommands;
}

// Empty words match nothing. The word is upper-cased and the entries are tried in table order, the
// first match winning.
const ScriptCommand* FindScriptCommand(std::string_view word) {
    if (word.empty()) return nullptr;
    std::string wanted = AsciiUpper(word);
    for (const ScriptCommand& command : kCommands) {
        bool selected = wanted.size() <= kShortWord
                            ? command.word == wanted
                            : command.word.find(wanted) != std::string_view::npos;
        if (selected) return &command;
    }
    return nullptr;
}

// Unlike lookup, completion matches prefixes only, ignoring case, and returns every match in table
// order.
std::vector<std::string_view> CompleteCommand(std::string_view prefix) {
    std::vector<std::string_view> words;
    for (const ScriptCommand& command : kCommands) {
        if (StartsWithIgnoringCase(command.word, prefix)) words.push_back(command.word);
    }
    return words;
}

// Handlers and ignored words are always available and missing ones never are; a procedure asks its
// row. The final return only covers values outside the enumeration.
bool CommandAvailable(const ScriptCommand& command) {
    switch (command.action) {
        case CommandAction::kMissing: return false;
        case CommandAction::kProcedure: return command.procedure->Available();
        case CommandAction::kHandler:
        case CommandAction::kIgnored: return true;
    }
    return false;
}

// Two passes: the first finds the longest word, the second pads each word to that width plus two
// spaces so the summaries line up. With a longest word of 10 letters, BOX is padded to 12
// characters before its summary.
std::vector<std::string> CommandHelpLines() {
    std::size_t width = 0;
    for (const ScriptCommand& command : kCommands) width = std::max(width, command.word.size());
    std::vector<std::string> lines;
    for (const ScriptCommand& command : kCommands) {
        std::string line(command.word);
        line.resize(width + 2, ' ');
        line += command.summary;
        // Entries reported unavailable get a note appended to their summary.
        if (!CommandAvailable(command)) line += " (not available yet)";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vorlant
