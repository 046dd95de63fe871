/*
 * Converts text between the DOS code page and UTF-8 by way of Windows-1252. Reading swaps each
 * byte from 129 up from its DOS code to its Windows code before decoding. Writing encodes to
 * Windows-1252 first and then swaps each such byte the other way. Bytes below 129, and bytes found
 * in no pair, pass unchanged.
 */
#include "exchange/spss_pc/dos_code_page.h"

#include <array>
#include <cstdint>
#include <utility>

#include "platform/text/code_page.h"

namespace vorlant {
namespace {

// Each pair is (Windows code, DOS code). Both lookups scan in table order and stop at the first
// match, so a code listed in two pairs takes the earlier pair.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 46> kPairs = {{
    {0xE0, 0x85}, {0xE1, 0xA0}, {0xE2, 0x83}, {0xE3, 0x00}, {0xE4, 0x84}, {0xE5, 0x86},
    {0xE6, 0x91}, {0xE7, 0x87}, {0xE8, 0x8A}, {0xE9, 0x82}, {0xEA, 0x88}, {0xEB, 0x89},
    {0xEC, 0x8D}, {0xED, 0xA1}, {0xEE, 0x8C}, {0xEF, 0x8D}, {0xF1, 0xA4}, {0xF2, 0x95},
    {0xF3, 0xA2}, {0xF4, 0x93}, {0xF5, 0x01}, {0xF6, 0x94}, {0xF7, 0xF6}, {0xF8, 0xED},
    {0xF9, 0x97}, {0xFA, 0xA3}, {0xFB, 0x96}, {0xFC, 0x81}, {0xFD, 0x79}, {0xFF, 0x98},
    {0xBC, 0xBC}, {0xBD, 0xBD}, {0xC0, 0x29}, {0xC1, 0x29}, {0xC2, 0x29}, {0xC3, 0x29},
    {0xC4, 0x8E}, {0xC5, 0x8F}, {0xC6, 0x92}, {0xC7, 0x80}, {0xC9, 0x90}, {0xD1, 0xA5},
    {0xD6, 0x99}, {0xDC, 0x9A}, {0xDF, 0xE1}, {0x8B, 0xC0},
}};

// Bytes below this are never looked up in the table in either direction.
constexpr std::uint8_t kFirstMapped = 129;

}  // namespace

std::string DosToUtf8(std::string_view bytes) {
    std::string windows(bytes);
    for (char& letter : windows) {
        auto code = static_cast<std::uint8_t>(letter);
        if (code < kFirstMapped) continue;
        for (const auto& [windows_code, dos_code] : kPairs) {
            if (dos_code == code) {
                letter = static_cast<char>(windows_code);
                break;
            }
        }
    }
    return Windows1252ToUtf8(windows);
}

std::string Utf8ToDos(std::string_view text) {
    std::string bytes = Utf8ToWindows1252(text);
    for (char& letter : bytes) {
        auto code = static_cast<std::uint8_t>(letter);
        if (code < kFirstMapped) continue;
        for (const auto& [windows_code, dos_code] : kPairs) {
            if (windows_code == code) {
                letter = static_cast<char>(dos_code);
                break;
            }
        }
    }
    return bytes;
}

}  // namespace vorlant
