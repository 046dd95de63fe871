#include "script/interpreter/command_table.h"

#include <algorithm>

#include "platform/text/letter_case.h"
#include "script/interpreter/command_handlers.h"

namespace vorlant {
namespace {

using V = VariablePart;
using S = SubstitutionScope;
using A = CommandAction;

constexpr ScriptCommand Procedure(std::string_view word, VariablePart variables,
                                  std::string_view summary) {
    return {word, variables, S::kAll, {}, A::kProcedure, nullptr, summary};
}
constexpr ScriptCommand Handler(std::string_view word, CommandHandler handler,
                                std::string_view summary, VariablePart variables = V::kNone,
                                SubstitutionScope substitution = S::kAll,
                                std::string_view block_end = {}) {
    return {word, variables, substitution, block_end, A::kHandler, handler, summary};
}
constexpr ScriptCommand Missing(std::string_view word, std::string_view summary,
                                VariablePart variables = V::kNone) {
    return {word, variables, S::kAll, {}, A::kMissing, nullptr, summary};
}
constexpr ScriptCommand Ignored(std::string_view word, VariablePart variables = V::kNone) {
    return {word, variables, S::kAll, {}, A::kIgnored, nullptr, "accepted, without effect"};
}

// The command words in the order that decides abbreviations.
constexpr ScriptCommand kCommands[] = {
    Handler("OPEN", RunOpen, "open a data file, a notebook or a chart file"),
    Procedure("LIST", V::kOneList, "list cases"),
    Procedure("DESC", V::kOneList, "descriptive statistics"),
    Procedure("FREQUENCY", V::kOneList, "frequency tables and statistics"),
    Procedure("CROSSTAB", V::kTwoLists, "crosstabulation"),
    Procedure("INTERRATERS", V::kTwoLists, "agreement between raters"),
    Procedure("BREAKDOWN", V::kTwoLists, "breakdown by groups"),
    Procedure("T-TEST", V::kTwoLists, "t-tests"),
    Procedure("ONEWAY", V::kTwoLists, "oneway analysis of variance"),
    Procedure("GLMANOVA", V::kTwoLists, "GLM analysis of variance"),
    Procedure("CORRELATION", V::kOneList, "correlation matrix"),
    Procedure("REGRESSION", V::kTwoLists, "simple regression"),
    Procedure("MULTREG", V::kTwoLists, "multiple regression"),
    Procedure("RELIABILITY", V::kOneList, "reliability analysis"),
    Procedure("SENSITIVITY", V::kTwoLists, "ROC analysis"),
    Procedure("TIME-SERIES", V::kOneList, "time series"),
    Procedure("SCED", V::kTwoLists, "single-case design"),
    Procedure("BINOMIAL", V::kOneList, "binomial test"),
    Procedure("CHISQUARE", V::kOneList, "chi-square test"),
    Procedure("RUNS", V::kOneList, "runs test"),
    Procedure("MCNEMAR", V::kTwoLists, "McNemar test"),
    Procedure("MANN", V::kTwoLists, "Mann-Whitney test"),
    Procedure("WILCOXON", V::kTwoLists, "Wilcoxon test"),
    Procedure("SIGN", V::kTwoLists, "sign test"),
    Procedure("KS1", V::kOneList, "Kolmogorov-Smirnov test, one sample"),
    Procedure("KS2", V::kTwoLists, "Kolmogorov-Smirnov test, two samples"),
    Procedure("MOSES", V::kTwoLists, "Moses test"),
    Procedure("KRUSKAL", V::kTwoLists, "Kruskal-Wallis test"),
    Procedure("MEDIAN", V::kTwoLists, "median test"),
    Procedure("FRIEDMAN", V::kOneList, "Friedman test"),
    Procedure("NPAR", V::kOneList, "nonparametric association matrix"),
    Procedure("BOOTSTRAP1", V::kOneList, "bootstrap of one variable"),
    Procedure("BOOTSTRAP2", V::kTwoLists, "bootstrap of two variables"),
    Procedure("RANDOM", V::kTwoLists, "randomisation test"),
    Missing("FULL", "a procedure with full resampling", V::kByProcedure),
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
    Missing("RECODE", "recode a variable"),
    Handler("COMPUTE", RunCompute, "compute a numeric variable"),
    Missing("RANK", "rank variables"),
    Handler("SET", RunSet, "change preferences: DEMO, TOOLBAR, DECIMAL, SLENGTH, HEADER..."),
    Handler("DATA", RunData, "a new data file from the lines up to ENDDATA", V::kNone, S::kOwn,
            "ENDDATA"),
    Handler("RUN", RunProgram, "start a program: \"program parameters\""),
    Procedure("LOGISTIC", V::kTwoLists, "logistic regression"),
    Procedure("FACTOR", V::kOneList, "factor analysis"),
    Procedure("ITEM", V::kOneList, "item analysis"),
    Handler("DIM", RunDefine, "declare script variables, as DEFINE", V::kNone, S::kOwn),
    Handler("VARDEF", RunVardef, "set descriptions, missing values, widths and decimals",
            V::kOneList),
    Handler("VLABELS", RunVlabels, "set value labels, one per line", V::kOneList),
    Handler("PRINT", RunPrint, "print NOTEBOOK, DATA, CHART or SCRIPT"),
    Handler("SAVE", RunSave, "save NOTEBOOK, CHART or SCRIPT FILE=\"name\""),
    Missing("IMPORT", "import a data file of another format"),
    Missing("APPENDFROM", "append the records of another data file"),
    Procedure("CLUSTER", V::kOneList, "cluster analysis"),
    Procedure("CORANAL", V::kOneList, "correspondence analysis"),
    Procedure("PCO", V::kOneList, "principal coordinates"),
    Procedure("PCA", V::kOneList, "principal components"),
    Procedure("DIVERSITY", V::kNone, "diversity analysis"),
    Handler("CALL", RunCall, "run another script, then continue here"),
    Handler("TIMER", RunTimer, "start the timer of $$DELAY"),
    Handler("DELETE", RunDelete, "delete variables", V::kOneList),
    Handler("RENAME", RunRename, "rename variables: old names / new names", V::kOneList),
    Procedure("BANNER", V::kTwoLists, "banner tables"),
    Procedure("EXTRACT", V::kNone, "extract resampled statistics"),
    Missing("NUMRECODE", "numeric codes for a text variable"),
    Missing("DUMMY", "dummy variables"),
    Missing("MATCH ", "add variables of another file by a key"),
    Handler("XCOMPUTE", RunXcompute, "compute a text variable"),
    Missing("EXPORT", "export the data file to another format"),
    Handler("NEW", RunNew, "empty the NOTEBOOK or the CHART window"),
    Ignored("IFCOMPUTE"),
    Ignored("FORECAST", V::kOneList),
    Ignored("ACORR", V::kOneList),
    Handler("WEIGHT", RunWeight, "name the weight variable"),
    Missing("AGGREGATE", "aggregate cases into another file", V::kOneList),
};

constexpr std::size_t kShortWord = 3;

}  // namespace

std::span<const ScriptCommand> ScriptCommands() {
    return kCommands;
}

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

std::vector<std::string_view> CompleteCommand(std::string_view prefix) {
    std::vector<std::string_view> words;
    for (const ScriptCommand& command : kCommands) {
        if (StartsWithIgnoringCase(command.word, prefix)) words.push_back(command.word);
    }
    return words;
}

std::vector<std::string> CommandHelpLines(
    const std::function<bool(std::string_view word)>& procedure_available) {
    std::size_t width = 0;
    for (const ScriptCommand& command : kCommands) width = std::max(width, command.word.size());
    std::vector<std::string> lines;
    for (const ScriptCommand& command : kCommands) {
        std::string line(command.word);
        line.resize(width + 2, ' ');
        line += command.summary;
        bool missing = command.action == CommandAction::kMissing ||
                       (command.action == CommandAction::kProcedure &&
                        !(procedure_available && procedure_available(command.word)));
        if (missing) line += " (not available yet)";
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace vorlant
