/*
 * Builds the readable codebook listing of an open data file. CodebookLines writes the path and
 * case count, a blank line, the column head, and one line per variable from VariableLine.
 * AddValueLabels and AddSets then append their blocks, each block preceded by a blank line. A
 * closed file gives an empty list.
 */
#include "core/datafile/codebook.h"

#include <algorithm>

#include "core/datafile/data_file.h"
#include "core/dictionary/missing_rules.h"
#include "core/dictionary/value_labels.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

constexpr int kTextDictionaryHead = 474;
constexpr int kTextValueLabels = 939;  // "Value labels: "
constexpr int kTextSetName = 857;      // "Set &name"

// Columns of the head "         NAME TYPE  LEN DEC MISSING    DESCRIPTION".
constexpr int kNameWidth = 13;
constexpr std::size_t kMemberLineWidth = 76;

// The declarations made; an empty one stands for its default and is left out.
std::string MissingText(const VariableInfo& variable) {
    // The first declaration is taken as written, trimmed. The second and third go through
    // MissingBoundText, and only when they are not blank; a blank is placed between parts only
    // once text exists. So with missing1 blank and only missing3 set, the result starts with the
    // third bound's text and has no leading blank.
    std::string text = Trim(variable.missing1);
    auto add = [&](int which, const std::string& declared) {
        if (Trim(declared).empty()) return;
        if (!text.empty()) text += ' ';
        text += MissingBoundText(variable, which);
    };
    add(2, variable.missing2);
    add(3, variable.missing3);
    return text;
}

std::string WithoutTrailingBlanks(std::string line) {
    // find_last_not_of gives npos for an all-blank line, and npos + 1 wraps to 0, so the whole
    // line is erased; "ab  " becomes "ab".
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

std::string VariableLine(const VariableInfo& variable, const FieldInfo& field) {
    std::string missing = MissingText(variable);
    // The missing text is padded to a fixed width so the descriptions start in one column. The
    // trailing blanks this can leave behind, for example when the description is empty, are
    // stripped again below.
    if (static_cast<int>(missing.size()) < catalogue::kIoErrorNumber)
        missing = PadRight(missing, catalogue::kIoErrorNumber);
    return WithoutTrailingBlanks(
        PadLeft(variable.name, kNameWidth) +
        PadLeft(std::string(1, field.letter), catalogue::kDiskFull) +
        PadLeft(std::to_string(field.Length()), catalogue::kDiskFull) +
        PadLeft(std::to_string(variable.decimals), catalogue::kDiskReadError) + ' ' + missing +
        ' ' + variable.description);
}

void AddValueLabels(const Dictionary& dictionary, std::vector<std::string>& lines) {
    for (int i = 0; i < dictionary.size(); ++i) {
        const VariableInfo& variable = dictionary.variables[static_cast<std::size_t>(i)];
        const std::vector<std::string>& labels = dictionary.LabelsOf(i);
        // Variables without labels add nothing at all, not even the blank separating line.
        if (labels.empty()) continue;
        lines.emplace_back();
        std::string head = CatalogueText(kTextValueLabels) + variable.name;
        // label_link is the index of another variable whose list is shared, giving a single line
        // such as "<head>A = B".
        if (variable.label_link >= 0) {
            // A borrowed list is named, not repeated.
            lines.push_back(
                head + " = " +
                dictionary.variables[static_cast<std::size_t>(variable.label_link)].name);
            continue;
        }
        lines.push_back(head);
        for (const std::string& entry : labels) {
            // Each entry's value text is trimmed and right-aligned in the name column, followed by
            // two blanks and the label.
            lines.push_back(PadLeft(Trim(LabelEntryValueText(entry)), kNameWidth) + "  " +
                            std::string(LabelEntryLabel(entry)));
        }
    }
}

void AddSets(const Dictionary& dictionary, std::vector<std::string>& lines) {
    std::string caption = CatalogueText(kTextSetName);
    // Every '&' is stripped from the catalogue text so the caption prints as plain words.
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    const std::string indent(3, ' ');
    for (const VariableSet& set : dictionary.sets) {
        lines.emplace_back();
        lines.push_back(caption + ": " + set.name);
        std::string line = indent;
        for (const std::string& member : set.members) {
            // The line is flushed before a member that would take it past 76 characters; for
            // example, 72 characters plus a blank and a 5-character name makes 78, so that name
            // starts a new indented line. A single member longer than the limit still goes on a
            // line of its own.
            if (line.size() + 1 + member.size() > kMemberLineWidth) {
                lines.push_back(line);
                line = indent;
            }
            line += ' ' + member;
        }
        // A set without members yields only its name line, because the line still equals the
        // indent.
        if (line.size() > indent.size()) lines.push_back(line);
    }
}

}  // namespace

std::vector<std::string> CodebookLines(const DataFile& file) {
    std::vector<std::string> lines;
    if (!file.IsOpen()) return lines;
    const Dictionary& dictionary = file.dictionary();
    lines.push_back(CatalogueText(catalogue::kDataCaptionLead) + file.Path().string());
    lines.push_back(CatalogueText(catalogue::kNumberOfCases) + " " +
                    std::to_string(file.table().RecordCount()));
    lines.emplace_back();
    lines.push_back(CatalogueText(kTextDictionaryHead));
    for (int i = 0; i < dictionary.size(); ++i) {
        lines.push_back(
            VariableLine(dictionary.variables[static_cast<std::size_t>(i)], file.Field(i)));
    }
    AddValueLabels(dictionary, lines);
    AddSets(dictionary, lines);
    return lines;
}

}  // namespace vorlant
