/*
 * Converts between code points and UTF-8 bytes, and counts, indexes and slices UTF-8 text by code
 * point. The counting helpers step through text with DecodeUtf8, which moves forward at least one
 * byte on every call, so their loops always end and each malformed byte counts as one character.
 * Utf16ToUtf8 builds its output through AppendUtf8.
 */
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool DecodeUtf8(std::string_view text, std::size_t& position, char32_t& code_point) {
    // The caller must keep position below text.size(), because this read happens before any bounds
    // check.
    auto lead = static_cast<unsigned char>(text[position]);
    std::size_t extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code_point = lead;
        ++position;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code_point = lead & 0x1F;
        // minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it fails.
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code_point = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code_point = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++position;
        return false;
    }
    // The last continuation byte is at position + extra, which must be a valid index; a sequence
    // cut short by the end of the text fails and skips only its lead byte.
    if (position + extra >= text.size()) {
        ++position;
        return false;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        auto byte = static_cast<unsigned char>(text[position + i]);
        if (!IsContinuation(byte)) {
            ++position;
            return false;
        }
        code_point = (code_point << 6) | (byte & 0x3F);
    }
    // Besides overlong forms, values above U+10FFFF and UTF-16 surrogate halves count as
    // malformed.
    if (code_point < minimum || code_point > 0x10FFFF ||
        (code_point >= 0xD800 && code_point <= 0xDFFF)) {
        ++position;
        return false;
    }
    position += extra + 1;
    return true;
}

// Picks 1 to 4 bytes by range. Example: U+00E9 is 233, so 233 >> 6 = 3 gives C3 and 233 & 0x3F =
// 0x29 gives A9.
void AppendUtf8(std::string& text, char32_t code_point) {
    if (code_point < 0x80) {
        text.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    std::size_t position = 0;
    char32_t ignored = 0;
    while (position < text.size()) {
        // The result is ignored: a malformed byte still advances by one and counts as one
        // character.
        DecodeUtf8(text, position, ignored);
        ++count;
    }
    return count;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index) {
    std::size_t position = 0;
    char32_t ignored = 0;
    // Stops at the end of the text, so an index past the last character yields text.size().
    for (std::size_t i = 0; i < index && position < text.size(); ++i) {
        DecodeUtf8(text, position, ignored);
    }
    return position;
}

std::string_view Utf8Substr(std::string_view text, std::size_t first, std::size_t count) {
    std::size_t begin = Utf8Offset(text, first);
    std::string_view rest = text.substr(begin);
    if (count == std::string_view::npos) return rest;
    // count is measured from the new start. For "aéb" with first 1 and count 1, rest is "éb" and
    // the cut keeps its first 2 bytes, "é".
    return rest.substr(0, Utf8Offset(rest, count));
}

std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
    constexpr char32_t kReplacement = 0xFFFD;
    auto unit = [&](std::size_t at) {
        auto first = static_cast<unsigned char>(bytes[at]);
        auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(big_endian ? (first << 8) | second : (second << 8) | first);
    };
    std::string text;
    text.reserve(bytes.size() / 2);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        char32_t code = unit(at);
        // A high surrogate pairs only with a following low one: D83D DE00 gives 0x10000 + (0x3D <<
        // 10) + 0x200 = U+1F600.
        if (code >= 0xD800 && code <= 0xDBFF && at + 3 < bytes.size()) {
            char32_t low = unit(at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        // A lone high or low surrogate, including a high one in the last unit, becomes U+FFFD.
        AppendUtf8(text, code >= 0xD800 && code <= 0xDFFF ? kReplacement : code);
    }
    // An odd byte left after the last full unit adds one more U+FFFD.
    if (at < bytes.size()) AppendUtf8(text, kReplacement);
    return text;
}

}  // namespace vorlant
