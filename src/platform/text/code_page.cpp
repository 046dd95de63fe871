/*
 * Converts between Windows-1252 bytes and UTF-8 text using one 32-entry table for bytes
 * 0x80..0x9F, with every other byte equal to its code point. Decoding text goes through
 * DecodeUtf8, and the reverse lookup searches the same table, so both directions agree.
 * EncodeAnsiText and DecodeAnsiText choose between plain Windows-1252 and UTF-8 behind a
 * byte-order mark, and each undoes the other.
 */
#include "platform/text/code_page.h"

#include <array>
#include <cstdint>

#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// Code points of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOfByte(unsigned char byte) {
    // Only bytes 0x80..0x9F are looked up, at index byte - 0x80; for example, 0x85 reads entry 5.
    if (byte >= 0x80 && byte < 0xA0) return kHighControls[byte - 0x80];
    return byte;
}

// Returns -1 for a code point outside the code page.
int ByteOfCodePoint(char32_t code_point) {
    // Below 0x80 and in 0xA0..0xFF the code point is the byte itself. Everything else is searched
    // linearly in the table, so 0x0081 at index 1 gives back byte 0x81.
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF)) {
        return static_cast<int>(code_point);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code_point) return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    // An eighth is reserved on top of the input size, because each byte from 0x80 up grows to two
    // or three UTF-8 bytes.
    text.reserve(bytes.size() + bytes.size() / 8);
    for (char byte : bytes) {
        auto value = static_cast<unsigned char>(byte);
        if (value < 0x80) {
            text.push_back(byte);
        } else {
            AppendUtf8(text, CodePointOfByte(value));
        }
    }
    return text;
}

std::string Utf8ToWindows1252(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    std::size_t position = 0;
    while (position < text.size()) {
        auto start = position;
        char32_t code_point = 0;
        // On a malformed sequence the byte at `start` is copied through unchanged, and decoding
        // resumes one byte later whatever position DecodeUtf8 left.
        if (!DecodeUtf8(text, position, code_point)) {
            bytes.push_back(text[start]);
            position = start + 1;
            continue;
        }
        int byte = ByteOfCodePoint(code_point);
        // Well-formed characters that have no byte are written as '?'.
        bytes.push_back(byte < 0 ? '?' : static_cast<char>(byte));
    }
    return bytes;
}

bool FitsWindows1252(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        char32_t code_point = 0;
        // Malformed UTF-8 counts as not fitting here, unlike in Utf8ToWindows1252, which passes
        // such bytes through.
        if (!DecodeUtf8(text, position, code_point) || ByteOfCodePoint(code_point) < 0) {
            return false;
        }
    }
    return true;
}

std::string FirstCharacterOutsideWindows1252(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t start = position;
        char32_t code_point = 0;
        // Malformed sequences are not reported, so text whose only problem is bad UTF-8 gives an
        // empty result.
        if (DecodeUtf8(text, position, code_point) && ByteOfCodePoint(code_point) < 0) {
            return std::string(text.substr(start, position - start));
        }
    }
    return {};
}

namespace {
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
}  // namespace

bool HasUtf8Mark(std::string_view bytes) {
    return bytes.starts_with(kUtf8Mark);
}

std::string EncodeAnsiText(std::string_view text) {
    // The mark and the unchanged text are used only when a well-formed character lacks a code;
    // text with only malformed bytes still takes the Windows-1252 path.
    if (FirstCharacterOutsideWindows1252(text).empty()) return Utf8ToWindows1252(text);
    return std::string(kUtf8Mark) + std::string(text);
}

std::string DecodeAnsiText(std::string_view bytes) {
    // The bytes after the mark are returned as they are, without checking that they are valid
    // UTF-8.
    if (HasUtf8Mark(bytes)) return std::string(bytes.substr(kUtf8Mark.size()));
    return Windows1252ToUtf8(bytes);
}

}  // namespace vorlant
