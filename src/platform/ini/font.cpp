/*
 * Converts a Font to and from its "name,size, styles" text. ParseFont keeps from its fallback
 * whatever the text cannot carry.
 */
#include "platform/ini/font.h"

#include <charconv>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"

namespace vorlant {
std::string FontToString(const Font& font) {
    std::string text = font.name + "," + std::to_string(font.size) + ",";
    if (font.bold) text += " Bold";
    if (font.italic) text += " Italic";
    return text;
}

Font ParseFont(std::string_view text, const Font& fallback) {
    // The name ends at the first comma, so a name cannot hold one. Text with no comma at all
    // yields the fallback.
    std::size_t name_end = text.find(',');
    if (name_end == std::string_view::npos) return fallback;
    std::string_view name = TrimView(text.substr(0, name_end), " ");
    std::string_view rest = text.substr(name_end + 1);
    std::size_t size_end = rest.find(',');
    // With no second comma, the rest becomes the size and the styles stay empty, so "Arial,12"
    // reads as plain Arial at 12.
    std::string_view size_text = TrimView(rest.substr(0, size_end), " ");
    std::string_view styles =
        size_end == std::string_view::npos ? std::string_view{} : rest.substr(size_end + 1);

    int size = 0;
    auto [end, error] =
        std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    if (name.empty() || error != std::errc{} || end != size_text.data() + size_text.size() ||
        size <= 0) {
        return fallback;
    }
    Font font = fallback;
    font.name = std::string(name);
    font.size = size;
    // Style words are found anywhere in the remainder, letter case ignored, so " italic bold" sets
    // both flags.
    font.bold = FindIgnoringCase(styles, "Bold") != std::string_view::npos;
    font.italic = FindIgnoringCase(styles, "Italic") != std::string_view::npos;
    return font;
}

}  // namespace vorlant
