#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

enum class TokenKind {
    kNumber,
    kString,
    kName,
    kTrue,
    kFalse,
    kAnd,
    kOr,
    kNot,
    kPlus,
    kMinus,
    kStar,
    kSlash,
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kContains,
    kLeftParenthesis,
    kRightParenthesis,
    kComma,
    kEnd,
};

struct Token {
    TokenKind kind = TokenKind::kEnd;
    std::size_t offset = 0;  // byte offset in the expression text
    std::size_t length = 0;  // bytes of the text the token covers
    double number = 0;
    // Names in upper case; string literals in Windows-1252, without their quotes.
    std::string text;
};

// Tokens of an expression, ending with kEnd; or, when a character cannot start a
// token, false with `error` and `error_offset` set.
bool SplitTokens(std::string_view text, std::vector<Token>& tokens, std::string& error,
                 std::size_t& error_offset);

}  // namespace vorlant
