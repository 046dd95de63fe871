/*
 * Holds an INI file as its list of lines and edits that list in place. Parse splits the text into
 * lines_, and Blocks finds the line ranges under every header of a section. Value, SetValue,
 * EraseEntry and EraseSection all work through those ranges and change only the lines they touch;
 * Serialize joins the lines again. Each lookup reads the stored lines afresh as headers, entries
 * or other text.
 */
#include "platform/ini/ini_document.h"

#include <fmt/format.h>

#include "platform/text/letter_case.h"
#include "platform/text/trim.h"

namespace vorlant {
namespace {

// Blanks and tabs around names and values are not part of them.
std::string_view TrimLine(std::string_view text) {
    return TrimView(text, " \t");
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// The name of a "[name]" header line, or nullopt for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
    std::string_view trimmed = TrimLine(line);
    // Blanks before the "[" are allowed, and text after the first "]" is ignored, so "[ Main ] x"
    // names "Main".
    if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
    std::size_t close = trimmed.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return TrimLine(trimmed.substr(1, close - 1));
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; comments (";") and lines without "=" are not entries.
std::optional<Entry> EntryOf(std::string_view line) {
    std::string_view trimmed = TrimLine(line);
    // The key stops at the first "=", so the value may hold more: "a = b=c" gives key "a" and
    // value "b=c".
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    std::size_t equals = trimmed.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string_view key = TrimLine(trimmed.substr(0, equals));
    if (key.empty()) return std::nullopt;
    return Entry{key, TrimLine(trimmed.substr(equals + 1))};
}

// These checks keep a written name readable by HeaderName and EntryOf. A "]" would end a header
// early, a key with "=" would split elsewhere, and a key starting with "[" or ";" would read as a
// header or a comment.
bool ValidSectionName(std::string_view name) {
    return !name.empty() && !HasLineBreak(name) && name.find(']') == std::string_view::npos;
}

bool ValidKey(std::string_view key) {
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

std::string EntryLine(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    for (char letter : value) line += (letter == '\r' || letter == '\n') ? ' ' : letter;
    return line;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view text) {
    IniDocument document;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        // Only a CR just before the LF is removed. A final LF adds no empty line, because the loop
        // stops once position reaches the end, so "a\r\nb\n" gives two lines.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        document.lines_.emplace_back(line);
        position = end + 1;
    }
    return document;
}

std::string IniDocument::Serialize() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        // The last line gets CR LF too, so Parse followed by Serialize turns LF endings into CR LF
        // and adds a final line end.
        text += "\r\n";
    }
    return text;
}

std::vector<IniDocument::Block> IniDocument::Blocks(std::string_view section) const {
    std::string_view wanted = TrimLine(section);
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = HeaderName(lines_[i]);
        if (!name) continue;
        // Any header, matching or not, ends the block still open, whose end is lines_.size() until
        // then. The lines [A], x, [B], y, [A], z give blocks {0, 2} and {4, 6}.
        if (!blocks.empty() && blocks.back().end == lines_.size()) blocks.back().end = i;
        if (EqualsIgnoringCase(*name, wanted)) blocks.push_back({i, lines_.size()});
    }
    return blocks;
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
    std::string_view wanted = TrimLine(key);
    for (const Block& block : Blocks(section)) {
        for (std::size_t i = block.header + 1; i < block.end; ++i) {
            auto entry = EntryOf(lines_[i]);
            if (entry && EqualsIgnoringCase(entry->key, wanted)) return std::string(entry->value);
        }
    }
    return std::nullopt;
}

bool IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    std::string_view section_name = TrimLine(section);
    std::string_view key_name = TrimLine(key);
    if (!ValidSectionName(section_name) || !ValidKey(key_name)) return false;
    std::string line = EntryLine(key_name, value);

    std::vector<Block> blocks = Blocks(section_name);
    // Only the first matching entry is replaced. Duplicates later in the section keep their old
    // value, but Value never reaches them.
    for (const Block& block : blocks) {
        for (std::size_t i = block.header + 1; i < block.end; ++i) {
            auto entry = EntryOf(lines_[i]);
            if (entry && EqualsIgnoringCase(entry->key, key_name)) {
                lines_[i] = std::move(line);
                return true;
            }
        }
    }
    if (!blocks.empty()) {
        // After the last non-blank line of the section, so the blank line that
        // separates it from the next one stays in place.
        std::size_t insert_at = blocks.front().header + 1;
        // New keys go into the first block. For [A], a=1, blank, [B] the loop ends with insert_at
        // at 2, before the blank line. A block holding only blanks gets the key right under its
        // header.
        for (std::size_t i = insert_at; i < blocks.front().end; ++i) {
            if (!TrimLine(lines_[i]).empty()) insert_at = i + 1;
        }
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(line));
        return true;
    }
    // A blank line separates the new section from the text above, unless the document is empty or
    // already ends blank.
    if (!lines_.empty() && !TrimLine(lines_.back()).empty()) lines_.emplace_back();
    lines_.push_back(fmt::format("[{}]", section_name));
    lines_.push_back(std::move(line));
    return true;
}

bool IniDocument::EraseEntry(std::string_view section, std::string_view key) {
    std::string_view wanted = TrimLine(key);
    bool erased = false;
    std::vector<Block> blocks = Blocks(section);
    // From the last block backwards so that earlier indexes stay valid.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        // The loop counts down from end - 1 to header + 1, and the i-- > header + 1 test avoids
        // unsigned wrap-around. Every matching entry in every block is removed.
        for (std::size_t i = block->end; i-- > block->header + 1;) {
            auto entry = EntryOf(lines_[i]);
            if (entry && EqualsIgnoringCase(entry->key, wanted)) {
                lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
                erased = true;
            }
        }
    }
    return erased;
}

bool IniDocument::EraseSection(std::string_view section) {
    std::vector<Block> blocks = Blocks(section);
    // Each range runs from a header up to the next header, so the comments and blank lines under
    // it go too. Working backwards keeps the indexes of earlier blocks valid.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(block->header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(block->end));
    }
    return !blocks.empty();
}

}  // namespace vorlant
