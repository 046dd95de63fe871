#include <fmt/format.h>

#include <optional>
#include <string>

#include "core/options/command_text.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "script/boxes/script_readers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "script/interpreter/script_values.h"
#include "script/interpreter/script_words.h"

namespace vorlant {
namespace {

constexpr int kTextEqualExpected = 227;
constexpr int kTextVariableExpected = 683;
constexpr int kTextUndefinedVariable = 684;
constexpr int kTextTypeMissing = 689;

constexpr std::string_view kComparison = "<=>";

std::optional<ScriptValueType> TypeWord(std::string_view word) {
    if (EqualsIgnoringCase(word, "NUMERIC")) return ScriptValueType::kNumber;
    if (EqualsIgnoringCase(word, "STRING")) return ScriptValueType::kString;
    return std::nullopt;
}

bool HoldsComparison(std::string_view op, double left, double right) {
    return (op.find('=') != std::string_view::npos && left == right) ||
           (op.find('>') != std::string_view::npos && left > right) ||
           (op.find('<') != std::string_view::npos && left < right);
}

bool HoldsText(std::string_view op, const std::string& left, const std::string& right) {
    if (op == "<>" || op == "><") return left != right;
    return op.find('=') != std::string_view::npos && left == right;
}

}  // namespace

void RunIf(ScriptRun& run, CommandText& command) {
    std::string text = TakeAllText(command);
    std::size_t name_end = text.find_first_of(" <=>");
    std::string name = text.substr(0, name_end);
    if (name.empty() || !(name.front() == '$' || IsDataReference(name))) {
        run.CommandError(CatalogueText(kTextVariableExpected));
        return;
    }
    std::optional<ValueTarget> target = FindTarget(run, name);
    if (!target) {
        run.CommandError(CatalogueText(kTextUndefinedVariable) + name);
        return;
    }
    std::size_t op_start = text.find_first_not_of(' ', name.size());
    std::size_t op_end =
        op_start == std::string::npos ? op_start : text.find_first_not_of(kComparison, op_start);
    std::size_t then_at = FindWord(text, "THEN", name.size());
    if (op_start == std::string::npos || op_end == op_start || then_at == std::string::npos ||
        op_end > then_at) {
        run.CommandError(CatalogueText(catalogue::kSyntaxError));
        return;
    }
    std::string op = text.substr(op_start, op_end - op_start);
    std::string written = Trim(std::string_view(text).substr(op_end, then_at - op_end));
    bool quoted = written.size() >= 2 && (written.front() == '"' || written.front() == '\'');
    std::string value = quoted ? Unquoted(written) : run.Substitute(written);
    std::optional<double> right;
    if (!quoted && value.find(' ') != std::string::npos) {
        std::string error;
        right = CalculateValue(run, value, error);
        if (!right) {
            run.CommandError(error);
            return;
        }
        value = ScriptNumberText(*right);
    } else if (!quoted) {
        right = ProgramLocale().ParseNumber(value);
    }

    bool holds = false;
    std::optional<double> left = target->numeric ? TargetNumber(run, *target) : std::nullopt;
    if (left && right) {
        holds = HoldsComparison(op, *left, *right);
    } else {
        holds = HoldsText(op, TargetText(run, *target), value);
    }

    std::size_t then_start = then_at + 4;
    std::size_t else_at = FindWord(text, "ELSE", then_start);
    std::string then_text = Trim(std::string_view(text).substr(
        then_start, else_at == std::string::npos ? std::string::npos : else_at - then_start));
    std::string else_text = else_at == std::string::npos
                                ? std::string()
                                : Trim(std::string_view(text).substr(else_at + 4));
    std::string next = holds ? then_text : else_text;
    if (!next.empty()) run.ExecuteNext(std::move(next));
}

void RunGoto(ScriptRun& run, CommandText& command) {
    run.GoTo(TakeAllText(command));
}

void RunGosub(ScriptRun& run, CommandText& command) {
    run.Gosub(TakeAllText(command));
}

void RunReturn(ScriptRun& run, CommandText& command) {
    (void)TakeAllText(command);
    run.Return();
}

void RunCall(ScriptRun& run, CommandText& command) {
    std::string file = QuotedOrRest(command);
    if (run.Report(command)) run.Call(file);
}

void RunStop(ScriptRun& run, CommandText&) {
    run.Stop();
}

void RunQuit(ScriptRun& run, CommandText&) {
    run.Quit();
}

void RunDefine(ScriptRun& run, CommandText& command) {
    std::optional<ScriptValueType> type;
    std::vector<std::string> names;
    for (const std::string& word : SplitWords(TakeAllText(command))) {
        if (EqualsIgnoringCase(word, "AS")) continue;
        if (std::optional<ScriptValueType> named = TypeWord(word)) {
            type = named;
        } else if (IsScriptVariableName(word)) {
            names.push_back(word);
        }
    }
    if (!type) {
        run.CommandError(CatalogueText(kTextTypeMissing));
        return;
    }
    for (const std::string& name : names) run.variables().Declare(name, *type);
}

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
    if (target->variable != nullptr) {
        StoreTarget(run, *target, ScriptNumberText(*number));
    } else {
        StoreTarget(run, *target, fmt::format("{}", *number), *number);
    }
}

void RunTimer(ScriptRun& run, CommandText& command) {
    if (run.Accept(command)) run.StartTimer();
}

}  // namespace vorlant
