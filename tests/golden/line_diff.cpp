/*
 * Renders the first stretch where two line lists differ as a unified-diff-like text.
 * FirstDifference finds where the lists first part with std::mismatch, trims the lines they share
 * at their ends, then prints up to three agreeing lines before the stretch, the expected side
 * marked '-' and the actual side marked '+'. AddSide caps each side at twelve lines and counts the
 * rest, and Visible makes form feeds, tabs, other control bytes and trailing blanks readable.
 */
#include "line_diff.h"

#include <algorithm>
#include <cstdio>

namespace vorlant::golden {
namespace {

constexpr std::size_t kContext = 3;
constexpr std::size_t kShownPerSide = 12;

// Control characters (the form feed between pages) and trailing blanks made visible.
std::string Visible(const std::string& line) {
    std::string shown;
    for (char c : line) {
        if (c == '\f') {
            shown += "\\f";
        } else if (c == '\t') {
            shown += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned>(c));
            shown += code;
        } else {
            shown += c;
        }
    }
    if (!line.empty() && line.back() == ' ') shown += "|";
    return shown;
}

void AddSide(std::string& text, char mark, const std::vector<std::string>& lines, std::size_t from,
             std::size_t to) {
    for (std::size_t i = from; i < to && i < from + kShownPerSide; ++i) {
        text += mark + Visible(lines[i]) + '\n';
    }
    // With 15 differing lines on one side, 12 are shown and then '... 3 more lines'.
    if (to - from > kShownPerSide) {
        text += mark + std::string("... ") + std::to_string(to - from - kShownPerSide) +
                " more lines\n";
    }
}

}  // namespace

std::string FirstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual, std::string_view expected_name,
                            std::string_view actual_name) {
    if (expected == actual) return {};
    const auto [expected_end, actual_end] =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    const auto first = static_cast<std::size_t>(expected_end - expected.begin());
    // The differing stretch ends where the two lists agree again to their ends.
    std::size_t expected_last = expected.size();
    std::size_t actual_last = actual.size();
    // Never trimmed past first, so for {a} against {a, b} the expected side keeps nothing and the
    // actual side keeps only b.
    while (expected_last > first && actual_last > first &&
           expected[expected_last - 1] == actual[actual_last - 1]) {
        --expected_last;
        --actual_last;
    }
    const std::size_t context = first < kContext ? first : kContext;
    // Both sides start at the same line because every line before first agrees; first 4 with 3
    // lines of context gives '@@ -2 +2 @@'.
    std::string text = "--- " + std::string(expected_name) + "\n+++ " + std::string(actual_name) +
                       "\n@@ -" + std::to_string(first - context + 1) + " +" +
                       std::to_string(first - context + 1) + " @@ (first difference at line " +
                       std::to_string(first + 1) + "; a trailing | marks blanks at a line's end)\n";
    // The context comes from expected; mismatch has shown these lines equal in actual.
    for (std::size_t i = first - context; i < first; ++i) text += ' ' + Visible(expected[i]) + '\n';
    AddSide(text, '-', expected, first, expected_last);
    AddSide(text, '+', actual, first, actual_last);
    return text;
}

}  // namespace vorlant::golden
