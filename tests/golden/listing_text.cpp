/*
 * Decodes listing files written in Windows-1252 with CR LF line ends into UTF-8 lines, and reads
 * or splits plain text files. DecodeListing walks the bytes once: 0x80..0x9F go through the table,
 * every other byte is taken as the code point of the same value, and AppendUtf8 encodes the
 * result. A break other than CR LF, a byte the table marks undefined or a last line without CR LF
 * ends the decode with an error and no lines. ReadListingFile reads the file with ReadBytes, then
 * decodes it.
 */
#include "listing_text.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace vorlant::golden {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
// Written out here rather than taken from the program, so that a fault of its encoder
// shows as a difference.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes one to three bytes, enough for every code point passed here; the euro sign 0x20AC becomes
// E2 82 AC, and 0xF6 becomes C3 B6.
void AppendUtf8(std::string& text, char32_t code) {
    auto byte = [](char32_t value) { return static_cast<char>(value); };
    if (code < 0x80) {
        text += byte(code);
    } else if (code < 0x800) {
        text += byte(0xC0 | (code >> 6));
        text += byte(0x80 | (code & 0x3F));
    } else {
        text += byte(0xE0 | (code >> 12));
        text += byte(0x80 | ((code >> 6) & 0x3F));
        text += byte(0x80 | (code & 0x3F));
    }
}

}  // namespace

ListingLines DecodeListing(std::string_view bytes) {
    ListingLines result;
    std::string line;
    // The number of the line being read, from 1, used only in error messages.
    int number = 1;
    // Clears the lines read so far, so an error always comes with an empty list.
    auto fail = [&](const std::string& why) {
        result.lines.clear();
        result.error = "listing line " + std::to_string(number) + ": " + why;
        return result;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[i]);
        if (byte == '\r' || byte == '\n') {
            if (byte == '\n' || i + 1 == bytes.size() || bytes[i + 1] != '\n') {
                return fail("a line break other than CR LF");
            }
            result.lines.push_back(std::move(line));
            line.clear();
            ++number;
            // Steps over the LF of the pair.
            ++i;
        } else if (byte >= 0x80 && byte < 0xA0) {
            const char32_t code = kHighControls[byte - 0x80];
            if (code == 0) return fail("a byte that Windows-1252 does not define");
            AppendUtf8(line, code);
        } else {
            // Bytes below 0x80 and from 0xA0 up equal their Unicode code points, so a form feed or
            // an o umlaut passes through unchanged.
            AppendUtf8(line, byte);
        }
    }
    // Empty input gives no lines and no error.
    if (!line.empty()) return fail("no CR LF at the end of the file");
    return result;
}

ListingLines ReadListingFile(const std::filesystem::path& path) {
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) return {.lines = {}, .error = "cannot read " + path.string()};
    return DecodeListing(*bytes);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        // A text ending in LF gives no empty last line: 'a\n\nb\n' gives a, an empty line and b.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) return std::nullopt;
    // Read in binary so that CR bytes reach DecodeListing unchanged.
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace vorlant::golden
