/*
 * Turns the bytes of a Triple-S description into a TripleSSurvey and then checks its variables for
 * import. ReadTripleSMetadata parses the whole XML with ParseXml and reads the record's data-file
 * href, format and skip count. It builds one TripleSVariable through ReadVariable for each
 * variable element whose type KindOf knows. Numbers that are missing or unreadable become 0 rather
 * than errors. CheckTripleSVariables, run afterwards on the same vector, reports bad positions,
 * sizes and codes, and fills in a spread's subfield width when the description leaves it out.
 */
#include "exchange/triple_s/triple_s_metadata.h"

#include <algorithm>
#include <charconv>

#include "exchange/triple_s/xml_tree.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"

namespace vorlant {
namespace {

constexpr std::string_view kNotTripleS = "This is not a valid Triple-s file";

std::string Trimmed(std::string_view text) {
    return std::string(TrimView(text));
}

// Reads an attribute as a plain decimal int after trimming. A missing element or attribute, a
// leading '+', trailing text or an out-of-range number all give 0: " 12 " gives 12 and "12a" gives
// 0. Callers treat 0 as not given.
int NumberAttribute(const XmlElement* element, std::string_view attribute) {
    if (element == nullptr) return 0;
    std::string text = Trimmed(element->Attribute(attribute));
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Flattens a label for one-line display, so "Age\nin years" becomes "Age in years"; the '\n' may
// come from a <br/> in the XML.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return Trimmed(text);
}

// A text element, or the one of its <text> children in `language` (else the first).
std::string TextOf(const XmlElement* element, std::string_view language) {
    if (element == nullptr) return {};
    std::vector<const XmlElement*> texts = element->Children("text");
    if (texts.empty()) return Trimmed(element->text);
    for (const XmlElement* text : texts) {
        if (text->Attribute("xml:lang") == language) return Trimmed(text->text);
    }
    return Trimmed(texts.front()->text);
}

// Only the first letter of the upper-cased type counts, so "single" and "S" both give kSingle. An
// empty or unknown type gives nullopt, and the caller drops that variable.
std::optional<TripleSKind> KindOf(const XmlElement& variable) {
    std::string type = AsciiUpper(variable.Attribute("type"));
    if (type.empty()) return std::nullopt;
    switch (type.front()) {
        case 'C': return TripleSKind::kCharacter;
        case 'L': return TripleSKind::kLogical;
        case 'M':
            return variable.Child("spread") != nullptr ? TripleSKind::kSpread
                                                       : TripleSKind::kMultiple;
        case 'Q': return TripleSKind::kQuantity;
        case 'S': return TripleSKind::kSingle;
        case 'D': return TripleSKind::kDate;
        case 'T': return TripleSKind::kTime;
        default: return std::nullopt;
    }
}

int LongestCode(const TripleSVariable& variable) {
    // A quantity's range says which values are allowed, not how wide they are written:
    // "-2147483648" may bound a field of 9 columns.
    std::size_t longest = 0;
    // Without value elements the result is 0; codes "1", "2" and "10" give 2.
    for (const TripleSValue& value : variable.values) {
        longest = std::max(longest, value.code.size());
    }
    return static_cast<int>(longest);
}

// Settles size by kind. A character variable's size comes from its <size> text (0 when that is not
// a plain number). A logical one is one column, dates and times take their whole position, and
// every other kind takes its longest code.
TripleSVariable ReadVariable(const XmlElement& element, TripleSKind kind,
                             std::string_view language) {
    TripleSVariable variable;
    variable.kind = kind;
    variable.name = Trimmed(element.Child("name") ? element.Child("name")->text : std::string());
    variable.label = OneLine(TextOf(element.Child("label"), language));
    const XmlElement* position = element.Child("position");
    variable.start = NumberAttribute(position, "start");
    // A position without finish covers one column: start 5 alone gives finish 5 and PositionWidth
    // 1. A missing position leaves start at 0, which CheckTripleSVariables reports.
    variable.finish = position != nullptr && !position->Attribute("finish").empty()
                          ? NumberAttribute(position, "finish")
                          : variable.start;
    if (const XmlElement* values = element.Child("values")) {
        if (const XmlElement* range = values->Child("range")) {
            variable.range_from = Trimmed(range->Attribute("from"));
            variable.range_to = Trimmed(range->Attribute("to"));
        }
        for (const XmlElement* value : values->Children("value")) {
            variable.values.push_back(
                {Trimmed(value->Attribute("code")), OneLine(TextOf(value, language))});
        }
    }
    if (const XmlElement* spread = element.Child("spread")) {
        variable.subfields = NumberAttribute(spread, "subfields");
        variable.width = NumberAttribute(spread, "width");
    }
    switch (kind) {
        case TripleSKind::kCharacter: {
            const XmlElement* size = element.Child("size");
            std::string text = size != nullptr ? Trimmed(size->text) : std::string();
            int value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            variable.size = error == std::errc() && end == text.data() + text.size() ? value : 0;
            break;
        }
        case TripleSKind::kLogical: variable.size = 1; break;
        case TripleSKind::kDate:
        case TripleSKind::kTime: variable.size = variable.PositionWidth(); break;
        // A quantity with a range but no value elements gets size 0 here, so it never fails the
        // size check.
        default: variable.size = LongestCode(variable); break;
    }
    return variable;
}

// Accepts only a whole, non-negative decimal that fits in an int. "7" passes, while "", "-1", "3a"
// and "99999999999" fail, so the std::stoi call after it cannot throw.
bool IsInteger(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

std::optional<TripleSSurvey> ReadTripleSMetadata(std::string_view bytes, std::string* error) {
    std::string reason;
    std::optional<XmlElement> root = ParseXml(bytes, &reason);
    if (!root || root->name != "sss") {
        if (error != nullptr) {
            *error = std::string(kNotTripleS) + (reason.empty() ? "" : " (" + reason + ")");
        }
        return std::nullopt;
    }
    // The attribute may list several codes separated by blanks, and only the first is kept: "en
    // fr" gives "en".
    std::string language = Trimmed(root->Attribute("languages"));
    language = language.substr(0, language.find(' '));
    TripleSSurvey survey;
    const XmlElement* survey_element = root->Child("survey");
    const XmlElement* record = survey_element ? survey_element->Child("record") : nullptr;
    // A description without a survey or record still counts as Triple-S, and comes back with no
    // href and no variables.
    if (record == nullptr) return survey;
    survey.href = Trimmed(record->Attribute("href"));
    survey.csv = AsciiUpper(record->Attribute("format")) == "CSV";
    survey.skip = NumberAttribute(record, "skip");
    for (const XmlElement* element : record->Children("variable")) {
        if (std::optional<TripleSKind> kind = KindOf(*element)) {
            survey.variables.push_back(ReadVariable(*element, *kind, language));
        }
    }
    return survey;
}

// Reports every problem rather than stopping at the first one. In CSV data the positions are field
// numbers, so the column-width checks run only when `csv` is false.
std::vector<std::string> CheckTripleSVariables(std::vector<TripleSVariable>& variables, bool csv) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < variables.size(); ++i) {
        TripleSVariable& variable = variables[i];
        std::string name = AsciiUpper(variable.name);
        auto problem = [&](std::string_view text) { problems.push_back(name + std::string(text)); };
        // An unnamed variable is reported by its 1-based index, and its other problems then begin
        // with an empty name.
        if (variable.name.empty()) {
            problems.push_back("Variable " + std::to_string(i + 1) + " without a name.");
        }
        if (variable.start <= 0) problem(" has no valid starting position.");
        if (variable.finish < variable.start)
            problem(" end position is lower than start position.");
        bool coded = variable.kind == TripleSKind::kMultiple ||
                     variable.kind == TripleSKind::kSingle || variable.kind == TripleSKind::kSpread;
        if (coded && variable.values.empty()) problem(" has no value codes.");
        int width = variable.PositionWidth();
        if (!csv && variable.kind != TripleSKind::kMultiple &&
            variable.kind != TripleSKind::kSpread && width < variable.size) {
            problem(" size is too small to hold all values.");
        }
        // The codes must be non-negative integers, and the largest must not exceed the columns:
        // codes 1 to 12 over a width of 10 are reported. A non-numeric code resets largest, so the
        // width is not reported as well.
        if (variable.kind == TripleSKind::kMultiple) {
            int largest = 0;
            for (const TripleSValue& value : variable.values) {
                if (!IsInteger(value.code)) {
                    problem(" contains a non-numeric value");
                    largest = 0;
                    break;
                }
                largest = std::max(largest, std::stoi(value.code));
            }
            if (!csv && largest > width) problem(" size is too small to hold all values.");
        }
        if (variable.kind == TripleSKind::kSpread) {
            if (variable.subfields <= 0) {
                problem(" has no subfield values.");
            } else if (!csv) {
                // A missing width is derived. Six columns with 3 subfields give width 2, and 2 × 3
                // = 6 passes; seven columns also give 2, and 6 ≠ 7 is reported. The product is
                // taken in long long so that a large given width cannot overflow int.
                if (variable.width == 0) variable.width = width / variable.subfields;
                if (static_cast<long long>(variable.subfields) * variable.width != width) {
                    problem(" size is invalid.");
                }
            }
        }
        if (variable.kind == TripleSKind::kCharacter && variable.size == 0) {
            problem(" has no variable size defined");
        }
    }
    return problems;
}

}  // namespace vorlant
