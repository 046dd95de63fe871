#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlant {

// Listing columns count characters, not bytes: these helpers measure and cut UTF-8
// text by code point. Malformed bytes count as one character each.

// Decodes the code point at `position` and advances past it. Returns false (and
// advances by one byte) on a malformed sequence.
bool DecodeUtf8(std::string_view text, std::size_t& position, char32_t& code_point);

void AppendUtf8(std::string& text, char32_t code_point);

std::size_t Utf8Length(std::string_view text);

// Byte offset of character `index` (clamped to the end of the text).
std::size_t Utf8Offset(std::string_view text, std::size_t index);

// Characters [first, first + count) of `text`.
std::string_view Utf8Substr(std::string_view text, std::size_t first,
                            std::size_t count = std::string_view::npos);

// UTF-16 bytes (little- or big-endian, without their byte-order mark) as UTF-8; an
// unpaired surrogate or an odd last byte becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool big_endian);

}  // namespace vorlant
