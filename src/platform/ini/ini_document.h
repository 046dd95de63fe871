#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The text of an INI file, kept line by line so that comments, blank lines and the order
// of entries survive an edit. Section and key names are compared without regard to
// letter case and without their surrounding blanks; values are read without them too.
// A section written more than once reads as one: the first matching key wins.
class IniDocument {
public:
    IniDocument() = default;

    // Lines end with LF or CR LF; the text is UTF-8.
    static IniDocument Parse(std::string_view text);

    // Every line ends with CR LF, as the file format expects.
    std::string Serialize() const;

    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Replaces the key's value, or adds the key at the end of its section, or adds the
    // section at the end of the document. Line breaks in the value become blanks, since
    // an entry is one line. Returns false, changing nothing, for names the format cannot
    // hold: empty, with a line break, a key with "=" or beginning with "[" or ";", a
    // section with "]".
    bool SetValue(std::string_view section, std::string_view key, std::string_view value);

    // Each returns whether something was removed.
    bool EraseEntry(std::string_view section, std::string_view key);
    bool EraseSection(std::string_view section);

    bool empty() const { return lines_.empty(); }

private:
    // Index range [first, end) of the lines below each header of `section`.
    struct Block {
        std::size_t header;
        std::size_t end;
    };
    std::vector<Block> Blocks(std::string_view section) const;

    std::vector<std::string> lines_;
};

}  // namespace vorlant
