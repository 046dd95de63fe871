/*
 * Splits an xBase expression into tokens in one left-to-right pass over its bytes. Blanks are
 * skipped, then the first character picks the branch: number, name, quoted string, dotted word, or
 * a one- or two-character operator. Each token records its byte offset and length, and a final
 * kEnd token marks the end. The pass stops with a message and the byte offset at the first
 * character that fits no branch, a number out of double range, an unclosed quote, or an unknown
 * dotted word.
 */
#include "platform/xbase/expression_lexer.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/text/code_page.h"
#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool IsNameStart(char letter) {
    // ASCII letters only; the bytes of other characters never start a name.
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') || letter == '_';
}

bool IsNamePart(char letter) {
    return IsNameStart(letter) || IsDigit(letter);
}

bool IsBlank(char letter) {
    return letter == ' ' || letter == '\t' || letter == '\r' || letter == '\n';
}

// Digits with an optional fraction and exponent, starting at a digit or at "." before a
// digit. A "." without a digit after it is left for the dotted words (1.AND.).
std::size_t NumberLength(std::string_view text, std::size_t start) {
    std::size_t end = start;
    while (end < text.size() && IsDigit(text[end])) ++end;
    // A fraction needs a digit after the dot. Example: "1.AND." has length 1 and "1.5e3" has
    // length 5.
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
    }
    if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
        std::size_t digits = end + 1;
        if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
        // An exponent is kept only when it has at least one digit, so "2e" has length 1 and the
        // "e" is read next as a name.
        if (digits < text.size() && IsDigit(text[digits])) {
            end = digits;
            while (end < text.size() && IsDigit(text[end])) ++end;
        }
    }
    return end - start;
}

// The words between dots: .AND. .OR. .NOT. .T. .F. (and .Y. .N.).
bool DottedWord(std::string_view word, TokenKind& kind) {
    // Case-insensitive, so .and. and .AND. both match.
    std::string upper = AsciiUpper(word);
    if (upper == "AND")
        kind = TokenKind::kAnd;
    else if (upper == "OR")
        kind = TokenKind::kOr;
    else if (upper == "NOT")
        kind = TokenKind::kNot;
    else if (upper == "T" || upper == "Y")
        kind = TokenKind::kTrue;
    else if (upper == "F" || upper == "N")
        kind = TokenKind::kFalse;
    else
        return false;
    return true;
}

}  // namespace

bool SplitTokens(std::string_view text, std::vector<Token>& tokens, std::string& error,
                 std::size_t& error_offset) {
    tokens.clear();
    std::size_t at = 0;
    auto add = [&](TokenKind kind, std::size_t length) {
        Token token;
        token.kind = kind;
        token.offset = at;
        token.length = length;
        tokens.push_back(std::move(token));
        at += length;
    };
    auto fail = [&](std::string reason) {
        error = std::move(reason);
        error_offset = at;
        return false;
    };
    while (at < text.size()) {
        char letter = text[at];
        // next is '\0' at the end of the text, which matches none of the two-character operators
        // below.
        char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (IsBlank(letter)) {
            ++at;
            continue;
        }
        // Literals are unsigned: "-5" is a kMinus token followed by a number.
        if (IsDigit(letter) || (letter == '.' && IsDigit(next))) {
            std::size_t length = NumberLength(text, at);
            double value = 0;
            auto [end, status] =
                std::from_chars(text.data() + at, text.data() + at + length, value);
            // from_chars fails on a value too large for a double, such as 1e999, or when it stops
            // short of the measured span.
            if (status != std::errc{} || end != text.data() + at + length) {
                return fail(fmt::format("Number {} is out of range", text.substr(at, length)));
            }
            add(TokenKind::kNumber, length);
            tokens.back().number = value;
            continue;
        }
        if (IsNameStart(letter)) {
            std::size_t end = at;
            while (end < text.size() && IsNamePart(text[end])) ++end;
            std::string name = AsciiUpper(text.substr(at, end - at));
            TokenKind kind = TokenKind::kName;
            // AND, OR and NOT also work without dots; the name is stored in upper case either way.
            if (name == "AND")
                kind = TokenKind::kAnd;
            else if (name == "OR")
                kind = TokenKind::kOr;
            else if (name == "NOT")
                kind = TokenKind::kNot;
            add(kind, end - at);
            tokens.back().text = std::move(name);
            continue;
        }
        if (letter == '\'' || letter == '"') {
            // The same quote character closes the string; there is no escape, so a string cannot
            // contain its own quote character.
            std::size_t close = text.find(letter, at + 1);
            if (close == std::string_view::npos) return fail("The text has no closing quote");
            std::string_view inside = text.substr(at + 1, close - at - 1);
            // The token length covers both quotes.
            add(TokenKind::kString, close + 1 - at);
            // Literals are kept in Windows-1252, the encoding of the record bytes they are
            // compared with.
            tokens.back().text = Utf8ToWindows1252(inside);
            continue;
        }
        if (letter == '.') {
            // Only letters may come between the dots; ".5" never gets here because the number
            // branch takes it first.
            std::size_t end = at + 1;
            while (end < text.size() && IsNameStart(text[end])) ++end;
            TokenKind kind = TokenKind::kEnd;
            if (end < text.size() && text[end] == '.' &&
                DottedWord(text.substr(at + 1, end - at - 1), kind)) {
                // The token covers both dots, for example 5 bytes for .AND.
                add(kind, end + 1 - at);
                continue;
            }
            return fail("Unknown operator starting with \".\"");
        }
        switch (letter) {
            case '+': add(TokenKind::kPlus, 1); continue;
            case '-': add(TokenKind::kMinus, 1); continue;
            case '*': add(TokenKind::kStar, 1); continue;
            case '/': add(TokenKind::kSlash, 1); continue;
            case '$': add(TokenKind::kContains, 1); continue;
            case '#': add(TokenKind::kNotEqual, 1); continue;
            case '=': add(TokenKind::kEqual, 1); continue;
            case '(': add(TokenKind::kLeftParenthesis, 1); continue;
            case ')': add(TokenKind::kRightParenthesis, 1); continue;
            case ',': add(TokenKind::kComma, 1); continue;
            case '<':
                if (next == '>')
                    add(TokenKind::kNotEqual, 2);
                else if (next == '=')
                    add(TokenKind::kLessEqual, 2);
                else
                    add(TokenKind::kLess, 1);
                continue;
            case '>':
                if (next == '=')
                    add(TokenKind::kGreaterEqual, 2);
                else
                    add(TokenKind::kGreater, 1);
                continue;
            case '!':
                // "!=", "!<" (not less) and "!>" (not greater) are relations; "!" alone
                // is NOT.
                if (next == '=')
                    add(TokenKind::kNotEqual, 2);
                else if (next == '<')
                    add(TokenKind::kGreaterEqual, 2);
                else if (next == '>')
                    add(TokenKind::kLessEqual, 2);
                else
                    add(TokenKind::kNot, 1);
                continue;
            default: break;
        }
        std::size_t end = at;
        char32_t code_point = 0;
        // Decodes one UTF-8 character so the message quotes it whole; a malformed byte is quoted
        // alone.
        DecodeUtf8(text, end, code_point);
        return fail(fmt::format("Unexpected character \"{}\"", text.substr(at, end - at)));
    }
    // The kEnd token has length 0 and sits at the offset of the end of the text.
    add(TokenKind::kEnd, 0);
    return true;
}

}  // namespace vorlant
