/*
 * Reads RTF into a RichDocument in a single forward pass over the source. Reader keeps a stack of
 * GroupState, one per open brace, each starting as a copy of its parent so that a closing brace
 * restores the state outside it. Control words change the top state, fill the colour table or
 * stand for characters. Every character passes through Text, which keeps it only in a text
 * destination and only once any pending Unicode fallback is used up. \cf and \highlight look up
 * the colour table by index.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtf/rtf_codec.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// Groups whose content is not text of the document, each name between blanks.
constexpr std::string_view kSkippedDestinations =
    " fonttbl stylesheet info pict object header headerl headerr headerf footer footerl"
    " footerr footerf footnote fldinst listtable listoverridetable rsidtbl xmlnstbl filetbl"
    " revtbl themedata colorschememapping latentstyles datastore bkmkstart bkmkend generator"
    " pgdsctbl nonshppict shp shpinst ";

// The word is never empty, since Word is reached only after a letter. The list begins and ends
// with a blank, so at - 1 and at + size stay inside it. Only whole words count: "pic" is found
// inside " pict ", but the next character is not a blank, so the search moves on.
bool IsSkippedDestination(std::string_view word) {
    std::size_t at = kSkippedDestinations.find(word);
    while (at != std::string_view::npos) {
        if (kSkippedDestinations[at - 1] == ' ' && kSkippedDestinations[at + word.size()] == ' ') {
            return true;
        }
        at = kSkippedDestinations.find(word, at + 1);
    }
    return false;
}

// Control words that stand for one character.
struct SymbolWord {
    std::string_view word;
    char32_t code_point;
};
constexpr std::array<SymbolWord, 15> kSymbolWords = {{{"par", U'\n'},
                                                      {"line", U'\n'},
                                                      {"sect", U'\n'},
                                                      {"row", U'\n'},
                                                      {"tab", U'\t'},
                                                      {"cell", U'\t'},
                                                      {"page", U'\f'},
                                                      {"emdash", 0x2014},
                                                      {"endash", 0x2013},
                                                      {"bullet", 0x2022},
                                                      {"lquote", 0x2018},
                                                      {"rquote", 0x2019},
                                                      {"ldblquote", 0x201C},
                                                      {"rdblquote", 0x201D},
                                                      {"emspace", U' '}}};

enum class Destination { kText, kColourTable, kSkipped };

struct GroupState {
    CharacterStyle style;
    Destination destination = Destination::kText;
    int unicode_skip = 1;  // fallback characters that follow "\uN"
};

struct ControlWord {
    std::string_view word;
    bool has_parameter = false;
    long parameter = 0;
};

bool IsLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    RichDocument Read() {
        // The caller checked the "{\rtf" opening; the outer group is the document.
        while (position_ < source_.size()) {
            char c = source_[position_++];
            if (c == '{') {
                OpenGroup();
            } else if (c == '}') {
                // Text after the brace that closes the outer group is ignored.
                if (!CloseGroup()) break;
            } else if (c == '\\') {
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                // Line ends of the source are layout only.
            } else {
                Byte(static_cast<unsigned char>(c));
            }
        }
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        GroupState copy = stack_.empty() ? GroupState{} : State();
        stack_.push_back(copy);
        // A brace ends any Unicode fallback characters still waiting to be skipped.
        pending_skip_ = 0;
    }

    // False when the outermost group closed: the document ends there.
    bool CloseGroup() {
        if (!stack_.empty()) stack_.pop_back();
        pending_skip_ = 0;
        return !stack_.empty();
    }

    ControlWord ReadWord() {
        ControlWord control;
        std::size_t start = position_;
        while (position_ < source_.size() && IsLetter(source_[position_])) ++position_;
        control.word = source_.substr(start, position_ - start);
        bool negative = false;
        // A minus counts only when a digit follows, so in "\x-" the minus stays and is read as
        // text.
        if (position_ < source_.size() && source_[position_] == '-' &&
            position_ + 1 < source_.size() && IsDigit(source_[position_ + 1])) {
            negative = true;
            ++position_;
        }
        constexpr long kLargest = 1'000'000'000;
        while (position_ < source_.size() && IsDigit(source_[position_])) {
            control.has_parameter = true;
            // Once the value reaches one billion, further digits are consumed without being added.
            if (control.parameter < kLargest) {
                control.parameter = control.parameter * 10 + (source_[position_] - '0');
            }
            ++position_;
        }
        // The sign is applied after the digits. A delimiter other than a blank, such as a
        // backslash or a brace, is left for the main loop.
        if (negative) control.parameter = -control.parameter;
        // One blank delimits the word and belongs to it.
        if (position_ < source_.size() && source_[position_] == ' ') ++position_;
        return control;
    }

    void ReadControl() {
        // A backslash at the very end of the source produces nothing.
        if (position_ >= source_.size()) return;
        char c = source_[position_];
        if (IsLetter(c)) {
            Word(ReadWord());
            return;
        }
        ++position_;
        switch (c) {
            case '\\':
            case '{':
            case '}': Byte(static_cast<unsigned char>(c)); break;
            case '\'': {
                // Two hex digits are needed: "\'e9" gives byte 0xE9, which Byte reads as
                // Windows-1252. With fewer digits nothing is emitted, and the characters after it
                // are read as text.
                int high = position_ < source_.size() ? HexValue(source_[position_]) : -1;
                int low = position_ + 1 < source_.size() ? HexValue(source_[position_ + 1]) : -1;
                if (high >= 0 && low >= 0) {
                    position_ += 2;
                    Byte(static_cast<unsigned char>(high * 16 + low));
                }
                break;
            }
            // The flag goes on the group just opened, so everything inside it is dropped, unless a
            // later word such as colortbl sets another destination.
            case '*':
                // "{\*\word": a destination that readers who do not know it skip.
                if (!stack_.empty()) State().destination = Destination::kSkipped;
                break;
            case '~': CodePoint(0x00A0); break;
            case '_': CodePoint(U'-'); break;
            case '\r':
            // A backslash before a source line end is a paragraph break.
            case '\n': CodePoint(U'\n'); break;
            default: break;  // "\-" optional hyphen and unknown symbols
        }
    }

    void Word(const ControlWord& control) {
        std::string_view word = control.word;
        // A parameter of 0 turns a style off: "\b" and "\b1" set bold, and "\b0" clears it.
        bool on = !control.has_parameter || control.parameter != 0;
        GroupState& state = State();
        if (word == "colortbl") {
            state.destination = Destination::kColourTable;
            return;
        }
        if (IsSkippedDestination(word)) {
            state.destination = Destination::kSkipped;
            return;
        }
        // Inside the colour table, every other control word is taken as a colour component.
        if (state.destination == Destination::kColourTable) {
            ColourComponent(word, control.parameter);
            return;
        }
        // \bin is read past before any style handling, since its bytes could otherwise be read as
        // braces or control words.
        if (word == "bin") {
            // Raw binary data of the given length, which may hold any byte, braces too.
            position_ += static_cast<std::size_t>(std::max(0L, control.parameter));
            return;
        }
        if (word == "u" && control.has_parameter) {
            long value = control.parameter < 0 ? control.parameter + 65536 : control.parameter;
            UnicodeUnit(static_cast<char32_t>(value));
            // The count is set after UnicodeUnit has emitted the character and cleared it, so the
            // next unicode_skip characters (the fallback text) are dropped.
            pending_skip_ = state.unicode_skip;
            return;
        }
        if (word == "uc") {
            // The value is stored in the group state, so it lasts until the group closes.
            state.unicode_skip = static_cast<int>(control.parameter);
            return;
        }
        for (const SymbolWord& symbol : kSymbolWords) {
            if (word == symbol.word) {
                CodePoint(symbol.code_point);
                return;
            }
        }
        CharacterStyle& style = state.style;
        if (word == "plain") {
            // "\plain" returns every style field, colours included, to its default.
            style = {};
        } else if (word == "b") {
            style.bold = on;
        } else if (word == "i") {
            style.italic = on;
        } else if (word == "strike" || word == "striked") {
            style.strikeout = on;
        } else if (word == "ulnone") {
            style.underline = false;
        } else if (word.substr(0, 2) == "ul" && word.find("ulc") != 0) {
            // \ul, \uld, \uldb, \ulw ... all underline; "\ulc" only colours it.
            style.underline = on;
        } else if (word == "cf") {
            style.colour = TableColour(control.parameter);
        } else if (word == "highlight" || word == "cb" || word == "chcbpat") {
            style.highlight = TableColour(control.parameter);
        }
    }

    void ColourComponent(std::string_view word, long value) {
        // Components are clamped to 0..255.
        auto component = static_cast<std::uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
        if (word == "red") current_colour_.red = component;
        if (word == "green") current_colour_.green = component;
        if (word == "blue") current_colour_.blue = component;
        if (word == "red" || word == "green" || word == "blue") colour_given_ = true;
    }

    // Entry 0 and entries without components are the reader's default colour.
    std::optional<RgbColour> TableColour(long index) const {
        // For "{\colortbl;\red255\green0\blue0;}", colours_ is {none, red}, so \cf1 gives red
        // while \cf0 and \cf5 give the default colour.
        if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
        return colours_[static_cast<std::size_t>(index)];
    }

    void Byte(unsigned char byte) {
        // Bytes outside every group are ignored.
        if (stack_.empty()) return;
        if (State().destination == Destination::kColourTable) {
            if (byte == ';') {
                // Each ";" closes one table entry. An entry with no components stays empty, and
                // TableColour reports it as the default.
                colours_.push_back(colour_given_ ? std::optional(current_colour_) : std::nullopt);
                current_colour_ = {};
                colour_given_ = false;
            }
            return;
        }
        if (byte < 0x80) {
            CodePoint(byte);
        } else {
            char raw = static_cast<char>(byte);
            Text(Windows1252ToUtf8(std::string_view(&raw, 1)));
        }
    }

    void UnicodeUnit(char32_t unit) {
        if (unit >= 0xD800 && unit < 0xDC00) {
            high_surrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit < 0xE000 && high_surrogate_ != 0) {
            unit = 0x10000 + ((high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00);
        }
        // A low half without a stored high half passes on unchanged. A stored high half that no
        // low half follows is dropped.
        high_surrogate_ = 0;
        pending_skip_ = 0;
        CodePoint(unit);
    }

    void CodePoint(char32_t code_point) {
        std::string text;
        AppendUtf8(text, code_point);
        Text(text);
    }

    void Text(std::string_view text) {
        if (stack_.empty() || State().destination != Destination::kText) return;
        // Each call counts as one fallback character, whether it came from a plain byte, a \'hh
        // escape or a symbol word.
        if (pending_skip_ > 0) {
            --pending_skip_;
            return;
        }
        document_.Append(text, State().style);
    }

    std::string_view source_;
    std::size_t position_ = 0;
    // The stack is not empty while text is read: the first character is the outer "{", and the
    // loop ends when that group closes.
    std::vector<GroupState> stack_;
    RichDocument document_;
    // Holds one entry per ";" of the colour table, in order, indexed by \cf and \highlight.
    std::vector<std::optional<RgbColour>> colours_;
    RgbColour current_colour_;
    bool colour_given_ = false;
    int pending_skip_ = 0;
    char32_t high_surrogate_ = 0;
};

std::string_view SkipBlanks(std::string_view source) {
    // isspace also skips line ends and tabs before the opening brace.
    while (!source.empty() && std::isspace(static_cast<unsigned char>(source.front()))) {
        source.remove_prefix(1);
    }
    return source;
}

}  // namespace

bool LooksLikeRtf(std::string_view source) {
    // The comparison is exact, so "{\RTF" is not accepted.
    return SkipBlanks(source).substr(0, 5) == "{\\rtf";
}

std::optional<RichDocument> ReadRtf(std::string_view source) {
    if (!LooksLikeRtf(source)) return std::nullopt;
    // The Reader gets the source from the "{" on, so its first character opens the outer group.
    return Reader(SkipBlanks(source)).Read();
}

std::string RtfToPlainText(std::string_view source) {
    std::optional<RichDocument> document = ReadRtf(source);
    return document ? document->PlainText() : std::string();
}

}  // namespace vorlant
