#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtf/rtf_codec.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// Colour table entries in order of first use; entry 0 of the table is "auto".
class ColourTable {
public:
    // Indexes start at 1 because entry 0 is the auto colour. A new colour is appended, so its
    // index is the size after the push. A colour already present reuses its index and is never
    // stored twice. For example, red gives 1, blue gives 2, and red again gives 1.
    int IndexOf(const RgbColour& colour) {
        auto found = std::find(colours_.begin(), colours_.end(), colour);
        if (found == colours_.end()) {
            colours_.push_back(colour);
            return static_cast<int>(colours_.size());
        }
        return static_cast<int>(found - colours_.begin()) + 1;
    }

    std::string Rtf() const {
        // With no colours there is no table, and then no \cf or \highlight word refers to one.
        if (colours_.empty()) return {};
        // The lone ";" after the keyword is the empty entry 0.
        std::string table = "{\\colortbl ;";
        for (const RgbColour& colour : colours_) {
            table +=
                fmt::format("\\red{}\\green{}\\blue{};", colour.red, colour.green, colour.blue);
        }
        return table + "}\r\n";
    }

private:
    std::vector<RgbColour> colours_;
};

void AppendEscaped(std::string& rtf, char32_t code_point) {
    switch (code_point) {
        case U'\\': rtf += "\\\\"; return;
        case U'{': rtf += "\\{"; return;
        case U'}': rtf += "\\}"; return;
        case U'\t': rtf += "\\tab "; return;
        case U'\f': rtf += "\\page "; return;
        case U'\n': rtf += "\\par\r\n"; return;
        default: break;
    }
    if (code_point >= 0x20 && code_point < 0x7F) {
        rtf.push_back(static_cast<char>(code_point));
        return;
    }
    std::string character;
    AppendUtf8(character, code_point);
    if (FitsWindows1252(character)) {
        // For example, é (U+00E9) becomes the single byte 0xE9 and is written as "\'e9".
        auto byte = static_cast<unsigned char>(Utf8ToWindows1252(character).front());
        rtf += fmt::format("\\'{:02x}", byte);
        return;
    }
    // "\uN" takes a signed 16-bit number; characters beyond go as a surrogate pair.
    auto unicode = [&rtf](unsigned unit) {
        rtf += fmt::format("\\u{}?", static_cast<int>(unit) - (unit >= 0x8000 ? 0x10000 : 0));
    };
    if (code_point >= 0x10000) {
        unsigned offset = static_cast<unsigned>(code_point) - 0x10000;
        unicode(0xD800 + (offset >> 10));
        unicode(0xDC00 + (offset & 0x3FF));
    } else {
        unicode(static_cast<unsigned>(code_point));
    }
}

void AppendText(std::string& rtf, std::string_view text) {
    std::size_t position = 0;
    char32_t code_point = 0;
    while (position < text.size()) {
        // start keeps the first byte of this step so that a byte which fails to decode can be
        // written out by itself.
        std::size_t start = position;
        if (DecodeUtf8(text, position, code_point)) {
            AppendEscaped(rtf, code_point);
        } else {
            // A byte that is not UTF-8 is taken as the code page's byte.
            rtf += fmt::format("\\'{:02x}", static_cast<unsigned char>(text[start]));
        }
    }
}

// The words are concatenated with no spaces, since each word ends where the next backslash begins.
// Colour indexes are assigned here in the order the runs are styled.
std::string StyleWords(const CharacterStyle& style, ColourTable& colours) {
    std::string words;
    if (style.bold) words += "\\b";
    if (style.italic) words += "\\i";
    if (style.underline) words += "\\ul";
    if (style.strikeout) words += "\\strike";
    if (style.colour) words += fmt::format("\\cf{}", colours.IndexOf(*style.colour));
    if (style.highlight) words += fmt::format("\\highlight{}", colours.IndexOf(*style.highlight));
    return words;
}

}  // namespace

std::string WriteRtf(const RichDocument& document, const RtfFont& font) {
    ColourTable colours;
    std::string body;
    for (const StyledRun& run : document.runs) {
        std::string words = StyleWords(run.style, colours);
        // An unstyled run goes straight into the body. A styled run is wrapped in a group, so its
        // formatting ends at the closing brace.
        if (words.empty()) {
            AppendText(body, run.text);
        } else {
            body += "{" + words + " ";
            AppendText(body, run.text);
            body += "}";
        }
    }
    std::string font_name;
    // The font name is escaped the same way, so braces or backslashes in it cannot break the font
    // table.
    AppendText(font_name, font.name);
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n";
    rtf += "{\\fonttbl{\\f0\\fmodern\\fcharset0 " + font_name + ";}}\r\n";
    rtf += colours.Rtf();
    // \fs counts half-points, so 10 points gives \fs20.
    rtf += fmt::format("\\viewkind4\\pard\\plain\\f0\\fs{}\r\n", font.size_points * 2);
    rtf += body;
    // When the body did not end with a paragraph break, this puts the closing brace on a line of
    // its own.
    if (!rtf.empty() && rtf.back() != '\n') rtf += "\r\n";
    rtf += "}\r\n";
    return rtf;
}

}  // namespace vorlant
