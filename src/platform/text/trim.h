#pragma once

#include <string_view>

namespace vorlant {

// `text` without the leading and trailing characters found in `characters` (by default
// every white-space character). Listings use `Trim`, which removes blanks only.
inline std::string_view TrimView(std::string_view text,
                                 std::string_view characters = " \t\n\v\f\r") {
    std::size_t first = text.find_first_not_of(characters);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

}  // namespace vorlant
