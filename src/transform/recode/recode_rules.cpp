/*
 * Checks, parses and applies the rules text of RECODE. CheckRulesText tests characters and
 * parenthesis pairing before parsing. RulesParser then turns each item into a RecodeEntry interval
 * and fills in the rule's new value once the part after "=" is read. RecodeRules::NewValue walks
 * the entries in written order, so for the same value an earlier rule wins over a later one.
 */
#include "transform/recode/recode_rules.h"

#include <charconv>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/base/missing_values.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

constexpr int kTextSyntaxErrorAt = 624;

constexpr std::string_view kKeywords[] = {"ELSE", "SYSMIS", "MISSING"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllowedInRules(char c) {
    return c == ' ' || c == ',' || c == '-' || c == '.' || IsDigit(c) || c == '=' || c == 'E' ||
           c == 'e' || c == '(' || c == ')';
}

// Length of the keyword that starts at `at`, 0 when none does.
std::size_t KeywordAt(std::string_view text, std::size_t at, bool any_case) {
    for (std::string_view word : kKeywords) {
        std::string_view here = text.substr(at, word.size());
        // substr stops at the end of the text, so a keyword cut short by the end never matches.
        if (any_case ? EqualsIgnoringCase(here, word) : here == word) return word.size();
    }
    return 0;
}

// Reads the rules left to right, keeping the position of the first fault.
class RulesParser {
public:
    RulesParser(std::string_view text, char decimal_separator)
        : text_(text), separator_(decimal_separator) {}

    ParsedRules Parse() {
        ParsedRules parsed;
        // Between rules only blanks are skipped; commas are passed over only between items inside
        // a rule.
        while (SkipBlanks(false), at_ < text_.size()) {
            if (!Rule(parsed.rules)) {
                // On a fault the partial rules are dropped. The 1-based position points at the
                // character where reading stopped.
                parsed.rules.entries.clear();
                parsed.error_position = static_cast<int>(at_) + 1;
                return parsed;
            }
        }
        return parsed;
    }

private:
    bool Rule(RecodeRules& rules) {
        if (!Take('(')) return false;
        std::size_t first = rules.entries.size();
        while (SkipBlanks(true), at_ < text_.size() && text_[at_] != '=') {
            // The limit counts entries across all rules, not per rule.
            if (rules.entries.size() == kMaxRecodeEntries) return false;
            std::optional<RecodeEntry> entry = Item();
            if (!entry) return false;
            rules.entries.push_back(*entry);
        }
        // A rule needs at least one item before "=", so "(= 1)" fails here.
        if (rules.entries.size() == first || !Take('=')) return false;
        SkipBlanks(false);
        std::optional<double> value = Value(false);
        if (!value) return false;
        SkipBlanks(false);
        if (!Take(')')) return false;
        // Every item of the rule gets the same new value: "(1 2 = 0)" gives [1,1] and [2,2], both
        // with value 0.
        for (std::size_t i = first; i < rules.entries.size(); ++i) rules.entries[i].value = *value;
        return true;
    }

    std::optional<RecodeEntry> Item() {
        // Keywords match in upper case only. ELSE gets kElseMarker at both ends so that NewValue
        // can recognise it.
        if (text_.substr(at_).starts_with("ELSE")) {
            at_ += 4;
            return RecodeEntry{kElseMarker, kElseMarker, 0};
        }
        std::optional<double> low = Value(false);
        if (!low) return std::nullopt;
        std::size_t after_low = at_;
        SkipBlanks(false);
        // A single value, or any SYSMIS low, ends the item. The position goes back to before the
        // blanks so the loop in Rule sees the next item or "=".
        if (*low == SYSMIS || !text_.substr(at_).starts_with("..")) {
            at_ = after_low;
            return RecodeEntry{*low, *low, 0};
        }
        at_ += 2;
        SkipBlanks(false);
        // The high end must be a number; MISSING or SYSMIS here fails.
        std::optional<double> high = Value(true);
        if (!high) return std::nullopt;
        return RecodeEntry{*low, *high, 0};
    }

    // MISSING or SYSMIS (as SYSMIS), or a number; only a number when `number_only`.
    std::optional<double> Value(bool number_only) {
        // Both words read as SYSMIS.
        for (std::string_view word : {"MISSING", "SYSMIS"}) {
            if (!number_only && text_.substr(at_).starts_with(word)) {
                at_ += word.size();
                return SYSMIS;
            }
        }
        std::size_t start = at_;
        std::string number;
        while (at_ < text_.size()) {
            char c = text_[at_];
            bool decimal = c == '.' || c == separator_;
            // Two dots start the range mark, so "3..5" reads 3 and leaves ".." for Item.
            if (c == '.' && text_.substr(at_).starts_with("..")) break;
            // A minus is taken only as the first character. The separator is stored as "." because
            // from_chars expects it: with "," as separator, "2,5" reads 2.5.
            if (!(IsDigit(c) || decimal || (c == '-' && at_ == start))) break;
            number += decimal ? '.' : c;
            ++at_;
        }
        double value = 0;
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole collected text must convert: "-" alone or "1.2.3" fails, and the position
        // returns to where the number began.
        if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
            at_ = start;
            return std::nullopt;
        }
        return value;
    }

    bool Take(char c) {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    void SkipBlanks(bool commas_too) {
        while (at_ < text_.size() && (text_[at_] == ' ' || (commas_too && text_[at_] == ','))) {
            ++at_;
        }
    }

    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<double> RecodeRules::NewValue(double value) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RecodeEntry& entry = entries[i];
        // An ELSE entry answers only as the last entry. In "(ELSE = 0) (1 = 2)" it is skipped, so
        // 5 stays unchanged.
        if (entry.low == kElseMarker) {
            if (i + 1 == entries.size()) return entry.value;
            continue;
        }
        // A MISSING or SYSMIS item has SYSMIS at both ends, so it matches a stored value equal to
        // SYSMIS.
        if (entry.low <= value && value <= entry.high) return entry.value;
    }
    return std::nullopt;
}

std::optional<std::string> CheckRulesText(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        // Keywords are skipped whole, so their letters are not checked one by one.
        if (std::size_t word = KeywordAt(text, at, true); word > 0) {
            at += word;
            continue;
        }
        if (!AllowedInRules(text[at])) {
            return CatalogueText(catalogue::kInvalidCharacterAt) + std::to_string(at + 1);
        }
        ++at;
    }
    bool open = false;
    for (char c : text) {
        if (c != '(' && c != ')') continue;
        // Only one "(" may be open. A second "(" before ")" is a fault, and so is a ")" with none
        // open: "((1=2))" fails at the second "(".
        if (open == (c == '(')) return CatalogueText(catalogue::kParenthesisError);
        open = c == '(';
    }
    if (open) return CatalogueText(catalogue::kUnbalancedParenthesis);
    return std::nullopt;
}

ParsedRules ParseRecodeRules(std::string_view text, char decimal_separator) {
    return RulesParser(text, decimal_separator).Parse();
}

std::string RulesSyntaxErrorText(int position) {
    return CatalogueText(kTextSyntaxErrorAt) + std::to_string(position);
}

}  // namespace vorlant
