/*
 * Carries out the script's flow and variable commands: IF, GOTO, GOSUB, RETURN, CALL, STOP, QUIT,
 * DEFINE, LET and TIMER. Each handler takes its text from the CommandText and acts through the
 * ScriptRun, which holds the variables, moves through the script and reports command errors.
 * ReadIf reads one level of an IF, and RunIf loops over a chain of IFs, sharing one ElseFinder
 * across the levels. When the chosen part is not another IF, RunIf hands it back to the run as the
 * next command. IF and LET resolve their left side to a value target, then compare or store it as
 * a number when it is numeric and as text otherwise.
 */
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "core/options/command_text.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/trim.h"
#include "script/boxes/script_readers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "script/interpreter/script_values.h"
#include "script/interpreter/script_words.h"

namespace vorlant {
namespace {

// Catalogue numbers of the messages these handlers report; the text itself comes from
// CatalogueText.
constexpr int kTextEqualExpected = 227;
constexpr int kTextVariableExpected = 683;
constexpr int kTextUndefinedVariable = 684;
constexpr int kTextTypeMissing = 689;

// The characters that make up an IF operator; ReadIf takes the whole run of them after the name,
// so "<", ">=", "=<" and "<>" each read as one operator.
constexpr std::string_view kComparison = "<=>";

// Maps the type words of DEFINE and LET, ignoring letter case; any other word gives nullopt, so
// callers treat it as a name.
std::optional<ScriptValueType> TypeWord(std::string_view word) {
    if (EqualsIgnoringCase(word, "NUMERIC")) return ScriptValueType::kNumber;
    if (EqualsIgnoringCase(word, "STRING")) return ScriptValueType::kString;
    return std::nullopt;
}

// Each character of the operator adds one outcome that satisfies it, in any order: ">=" holds for
// 3 against 3 through '=', "<>" holds whenever the sides differ, and "=<>" always holds.
bool HoldsComparison(std::string_view op, double left, double right) {
    return (op.find('=') != std::string_view::npos && left == right) ||
           (op.find('>') != std::string_view::npos && left > right) ||
           (op.find('<') != std::string_view::npos && left < right);
}

// Text has no order here. Only "<>" and "><" test inequality; any other operator containing '='
// (so "<=" and ">=" too) tests equality; "<" or ">" alone never holds.
bool HoldsText(std::string_view op, const std::string& left, const std::string& right) {
    if (op == "<>" || op == "><") return left != right;
    return op.find('=') != std::string_view::npos && left == right;
}

// The first ELSE at or after a place of a statement's text. The levels of a chain of IFs
// on one line search the same text from places further and further on; the answer found
// is kept while it still holds, so a long chain is read in linear time.
class ElseFinder {
public:
    explicit ElseFinder(std::string_view text) : text_(text) {}

    // The cached answer still holds when searched_from_ <= from <= found_, since no ELSE lies
    // between the old start and found_. After searching from 10 and finding 40, From(25) returns
    // 40 at once, while From(45) or From(5) searches again. A found_ of npos is reused in the same
    // way.
    std::size_t From(std::size_t from) {
        if (from < searched_from_ || from > found_) {
            searched_from_ = from;
            found_ = FindWord(text_, "ELSE", from);
        }
        return found_;
    }

private:
    std::string_view text_;
    // Starting at npos makes the first call search from whatever place it is given.
    std::size_t searched_from_ = std::string_view::npos;
    std::size_t found_ = 0;
};

// Whether a command begins with the word IF.
bool IsIfCommand(std::string_view command) {
    // IF must be followed by the end or by a space, tab, ';', '(' or '=', so a command such as
    // "IFX = 1" is not taken for an IF.
    return command.size() >= 2 && EqualsIgnoringCase(command.substr(0, 2), "IF") &&
           (command.size() == 2 ||
            std::string_view(" \t;(=").find(command[2]) != std::string_view::npos);
}

// One IF of the text `text` (which ends where an enclosing THEN part ends): whether its
// condition holds, and where its THEN and ELSE parts lie; nullopt after a command error.
struct IfParts {
    bool holds = false;
    std::string_view then_part;
    // then_part and else_part point into the text given to ReadIf; else_part stays empty when
    // there is no ELSE.
    std::string_view else_part;
};

// start is where the variable name begins. The name runs to the first space or comparison
// character and must start with "$" or be a data reference.
std::optional<IfParts> ReadIf(ScriptRun& run, std::string_view text, std::size_t start,
                              ElseFinder& elses) {
    std::size_t name_end = std::min(text.find_first_of(" <=>", start), text.size());
    std::string name(text.substr(start, name_end - start));
    if (name.empty() || !(name.front() == '$' || IsDataReference(name))) {
        run.CommandError(CatalogueText(kTextVariableExpected));
        return std::nullopt;
    }
    std::optional<ValueTarget> target = FindTarget(run, name);
    if (!target) {
        run.CommandError(CatalogueText(kTextUndefinedVariable) + name);
        return std::nullopt;
    }
    // The operator follows the name after any spaces, and THEN is searched from the name's end. A
    // missing operator, a missing THEN, or an operator running into THEN is a syntax error.
    std::size_t op_start = text.find_first_not_of(' ', name_end);
    std::size_t op_end =
        op_start == std::string::npos ? op_start : text.find_first_not_of(kComparison, op_start);
    std::size_t then_at = FindWord(text, "THEN", name_end);
    if (op_start == std::string::npos || op_end == op_start || then_at == std::string::npos ||
        op_end > then_at) {
        run.CommandError(CatalogueText(catalogue::kSyntaxError));
        return std::nullopt;
    }
    std::string op(text.substr(op_start, op_end - op_start));
    std::string written = Trim(text.substr(op_end, then_at - op_end));
    // A quoted value is compared literally once its quotes are removed. An unquoted value is
    // substituted first; if it then holds a space (e.g. "$B + 1") it is computed and written back
    // as number text, and otherwise it is parsed as a number in the program's locale.
    bool quoted = written.size() >= 2 && (written.front() == '"' || written.front() == '\'');
    std::string value = quoted ? Unquoted(written) : run.Substitute(written);
    std::optional<double> right;
    if (!quoted && value.find(' ') != std::string::npos) {
        std::string error;
        right = CalculateValue(run, value, error);
        if (!right) {
            run.CommandError(error);
            return std::nullopt;
        }
        value = ScriptNumberText(*right);
    } else if (!quoted) {
        right = ProgramLocale().ParseNumber(value);
    }

    IfParts parts;
    // Numbers are compared only when the target is numeric and the value parsed as a number.
    // Otherwise both sides compare as text, and a quoted value always does.
    std::optional<double> left = target->numeric ? TargetNumber(run, *target) : std::nullopt;
    if (left && right) {
        parts.holds = HoldsComparison(op, *left, *right);
    } else {
        parts.holds = HoldsText(op, TargetText(run, *target), value);
    }
    std::size_t then_start = then_at + 4;
    // ELSE is searched through the whole statement, so an ELSE past the end of this IF's text
    // belongs to an enclosing level and is dropped. In "$A = 1 THEN IF $B = 2 THEN X ELSE Y" the
    // outer IF gets then_part "IF $B = 2 THEN X" and else_part "Y", and the inner IF, whose text
    // ends at X, has no ELSE.
    std::size_t else_at = elses.From(then_start);
    if (else_at >= text.size()) else_at = std::string_view::npos;
    parts.then_part =
        TrimView(text.substr(then_start, else_at == std::string::npos ? std::string::npos
                                                                      : else_at - then_start),
                 " ");
    if (else_at != std::string_view::npos)
        parts.else_part = TrimView(text.substr(else_at + 4), " ");
    return parts;
}

}  // namespace

// An IF whose chosen part is another IF is read here in place, without handing the rest of
// the text on as a new command at each level.
void RunIf(ScriptRun& run, CommandText& command) {
    // text must outlive the loop, since every part and the finder point into it.
    std::string text = TakeAllText(command);
    ElseFinder elses(text);
    std::string_view rest = text;
    std::size_t start = 0;
    for (;;) {
        std::optional<IfParts> parts = ReadIf(run, rest, start, elses);
        if (!parts) return;
        // An empty chosen part, such as a false condition without ELSE, does nothing.
        std::string_view next = parts->holds ? parts->then_part : parts->else_part;
        if (next.empty()) return;
        if (!IsIfCommand(next)) {
            // A part that is not an IF is handed to the run as the next command, and the loop
            // ends.
            run.ExecuteNext(std::string(next));
            return;
        }
        // The chosen part is a view into text, so its offset places the next level in the same
        // string. rest is cut to end where that part ends, which is how ReadIf drops the ELSEs of
        // outer levels.
        auto next_start = static_cast<std::size_t>(next.data() - text.data());
        rest = std::string_view(text).substr(0, next_start + next.size());
        // The next name starts after the two letters of IF and any blanks. If that reaches the end
        // of rest, ReadIf finds an empty name and reports that a variable is expected.
        start = rest.find_first_not_of(" \t", next_start + 2);
        if (start == std::string_view::npos) start = rest.size();
    }
}

void RunGoto(ScriptRun& run, CommandText& command) {
    run.GoTo(TakeAllText(command));
}

void RunGosub(ScriptRun& run, CommandText& command) {
    run.Gosub(TakeAllText(command));
}

// Whatever follows RETURN is read off the command and dropped.
void RunReturn(ScriptRun& run, CommandText& command) {
    (void)TakeAllText(command);
    run.Return();
}

void RunCall(ScriptRun& run, CommandText& command) {
    std::string file = QuotedOrRest(command);
    // The file is called only when run.Report returns true for the command.
    if (run.Report(command)) run.Call(file);
}

void RunStop(ScriptRun& run, CommandText&) {
    run.Stop();
}

void RunQuit(ScriptRun& run, CommandText&) {
    run.Quit();
}

// Type words and AS may stand anywhere among the names, and the last type word wins: "$A $B AS
// NUMERIC" declares both as numbers. Every name is checked before any is declared, so one invalid
// name means none is declared.
void RunDefine(ScriptRun& run, CommandText& command) {
    std::optional<ScriptValueType> type;
    std::vector<std::string> names;
    for (const std::string& word : SplitWords(TakeAllText(command))) {
        if (EqualsIgnoringCase(word, "AS")) continue;
        if (std::optional<ScriptValueType> named = TypeWord(word)) {
            type = named;
        } else {
            names.push_back(word);
        }
    }
    if (!type) {
        run.CommandError(CatalogueText(kTextTypeMissing));
        return;
    }
    // A name without "$" or with brackets (there are no arrays) was once skipped in
    // silence, to fail later as an undefined variable.
    for (const std::string& name : names) {
        if (!IsScriptVariableName(name)) {
            run.CommandError(CatalogueText(catalogue::kInvalidScriptName) + name);
            return;
        }
    }
    for (const std::string& name : names) run.variables().Declare(name, *type);
}

// Only the text before the first '=' names the target; everything after it is the value.
void RunLet(ScriptRun& run, CommandText& command) {
    std::string text = TakeAllText(command);
    std::size_t equal = text.find('=');
    if (equal == std::string::npos) {
        run.CommandError(CatalogueText(kTextEqualExpected));
        return;
    }
    std::optional<ScriptValueType> type;
    std::string name;
    for (const std::string& word : SplitWords(text.substr(0, equal))) {
        // A type word counts only before the name, so "NUMERIC $X = 3" declares $X as a number
        // before storing. Without a type word, the target must already exist.
        if (std::optional<ScriptValueType> named = TypeWord(word); named && name.empty()) {
            type = named;
        } else if (!EqualsIgnoringCase(word, "AS")) {
            name = word;
        }
    }
    if (type && IsScriptVariableName(name)) run.variables().Declare(name, *type);
    std::optional<ValueTarget> target = FindTarget(run, name);
    if (!target) {
        run.CommandError(CatalogueText(kTextUndefinedVariable) + name);
        return;
    }
    std::string value = run.Substitute(Trim(std::string_view(text).substr(equal + 1)));
    // Text targets and empty values are stored as written, with quotes removed. A numeric target
    // needs the value to compute, so "$N + 1" is stored as the sum.
    if (!target->numeric || value.empty()) {
        StoreTarget(run, *target, Unquoted(value));
        return;
    }
    std::string error;
    std::optional<double> number = CalculateValue(run, value, error);
    if (!number) {
        run.CommandError(error);
        return;
    }
    // A script variable keeps the script's number text, while any other target gets plain
    // formatted text together with the number itself.
    if (target->variable != nullptr) {
        StoreTarget(run, *target, ScriptNumberText(*number));
    } else {
        StoreTarget(run, *target, fmt::format("{}", *number), *number);
    }
}

void RunTimer(ScriptRun& run, CommandText& command) {
    // The timer starts only when run.Accept returns true for the command.
    if (run.Accept(command)) run.StartTimer();
}

}  // namespace vorlant
