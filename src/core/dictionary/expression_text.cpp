/*
 * Lets the dictionary inspect and rewrite xBase expression text without parsing it fully.
 * ScanNames walks the text once. It skips quoted or bracketed literals, numbers with an optional
 * exponent, and dotted words, and hands each remaining name to a visitor with a flag telling
 * whether "(" follows. The visitor returns where scanning resumes. The rewriting functions keep a
 * `copied` cursor and append the untouched text between matched tokens, then the tail after the
 * scan.
 */
#include "core/dictionary/expression_text.h"

#include <fmt/format.h>

#include "core/dictionary/variable_names.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsNamePart(char c) {
    return IsNameStart(c) || IsDigit(c);
}

// Only blanks and TABs are skipped, not line breaks.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

struct NameToken {
    std::size_t begin;
    std::size_t end;
    bool is_function;  // followed by "("
};

// Calls `visit` for every name in `expression` that may be a field or a function,
// skipping quoted texts, numbers and dotted operators. `visit` returns the position to
// continue from (normally the token's end).
template <typename Visit>
void ScanNames(std::string_view expression, Visit visit) {
    std::size_t at = 0;
    while (at < expression.size()) {
        char c = expression[at];
        if (c == '\'' || c == '"' || c == '[') {
            char close = c == '[' ? ']' : c;
            // A literal with no closing mark swallows the rest of the expression.
            std::size_t end = expression.find(close, at + 1);
            at = end == std::string_view::npos ? expression.size() : end + 1;
        } else if (IsDigit(c)) {
            while (at < expression.size() && (IsDigit(expression[at]) || expression[at] == '.')) {
                ++at;
            }
            // The exponent is taken only when digits follow, with an optional sign: "1.5E+3" is
            // consumed whole.
            if (at < expression.size() && (expression[at] == 'E' || expression[at] == 'e')) {
                std::size_t exponent = at + 1;
                if (exponent < expression.size() &&
                    (expression[exponent] == '+' || expression[exponent] == '-')) {
                    ++exponent;
                }
                if (exponent < expression.size() && IsDigit(expression[exponent])) {
                    at = exponent;
                    while (at < expression.size() && IsDigit(expression[at])) ++at;
                }
            }
        } else if (IsNameStart(c)) {
            std::size_t end = at;
            while (end < expression.size() && IsNamePart(expression[end])) ++end;
            // A name with a dot on both sides, such as AND in ".AND.", is skipped along with the
            // closing dot.
            bool dotted = at > 0 && expression[at - 1] == '.' && end < expression.size() &&
                          expression[end] == '.';
            if (dotted) {
                at = end + 1;
                continue;
            }
            std::size_t next = SkipBlanks(expression, end);
            bool is_function = next < expression.size() && expression[next] == '(';
            at = visit(NameToken{at, end, is_function});
        } else {
            ++at;
        }
    }
}

}  // namespace

bool ExpressionNamesField(std::string_view expression, std::string_view name) {
    bool found = false;
    ScanNames(expression, [&](const NameToken& token) {
        // Function names are never fields, so "AGE(1)" does not count as using AGE.
        if (!token.is_function &&
            SameVariableName(expression.substr(token.begin, token.end - token.begin), name)) {
            found = true;
        }
        return token.end;
    });
    return found;
}

std::string RenameFieldInExpression(std::string_view expression, std::string_view old_name,
                                    std::string_view new_name) {
    std::string result;
    std::size_t copied = 0;
    ScanNames(expression, [&](const NameToken& token) {
        if (!token.is_function &&
            SameVariableName(expression.substr(token.begin, token.end - token.begin), old_name)) {
            // Example: renaming AGE to X in "AGE2+AGE". AGE2 does not match, and AGE spans 5 to 8,
            // so "AGE2+" then "X" are appended, copied becomes 8, and the empty tail follows.
            result.append(expression, copied, token.begin - copied);
            result += new_name;
            copied = token.end;
        }
        return token.end;
    });
    result.append(expression, copied);
    return result;
}

MissingRewrite RewriteMissing(std::string_view expression,
                              const std::function<FieldStorage(std::string_view)>& storage,
                              char decimal_separator) {
    MissingRewrite rewrite;
    std::size_t copied = 0;
    ScanNames(expression, [&](const NameToken& token) {
        // Any other name, including a field named in the argument, resumes at the token's end
        // untouched.
        if (!SameVariableName(expression.substr(token.begin, token.end - token.begin), "MISSING")) {
            return token.end;
        }
        if (!token.is_function) {
            // A MISSING with no "(" is cut out: the text before it is copied and the cursor jumps
            // past it.
            rewrite.errors.emplace_back("'('Expected");
            rewrite.expression.append(expression, copied, token.begin - copied);
            copied = token.end;
            return token.end;
        }
        // is_function guarantees that "(" comes after the blanks, so the + 1 steps over it.
        std::size_t name_begin = SkipBlanks(expression, SkipBlanks(expression, token.end) + 1);
        std::size_t name_end = name_begin;
        if (name_begin < expression.size() && IsNameStart(expression[name_begin])) {
            while (name_end < expression.size() && IsNamePart(expression[name_end])) ++name_end;
        }
        std::size_t close = SkipBlanks(expression, name_end);
        if (name_end == name_begin || close >= expression.size() || expression[close] != ')') {
            // copied is not moved, so this MISSING stays verbatim in the output.
            return token.end;  // not a plain MISSING(name): left for the engine to judge
        }
        std::string_view name = expression.substr(name_begin, name_end - name_begin);
        rewrite.expression.append(expression, copied, token.begin - copied);
        switch (storage(name)) {
            case FieldStorage::kDouble:
                // With ',' as the separator this gives "(AGE <= VAL('-1,6E308'))".
                rewrite.expression +=
                    fmt::format("({} <= VAL('-1{}6E308'))", name, decimal_separator);
                break;
            case FieldStorage::kInteger:
                rewrite.expression += fmt::format("({} <= {})", name, kEmptyInteger);
                break;
            case FieldStorage::kOther: rewrite.expression += fmt::format("EMPTY({})", name); break;
        }
        copied = close + 1;
        // Resuming after ")" keeps the argument from being scanned again as a field.
        return close + 1;
    });
    rewrite.expression.append(expression, copied);
    return rewrite;
}

}  // namespace vorlant
