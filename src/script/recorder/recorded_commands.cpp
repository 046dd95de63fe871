/*
 * Builds the script text of FILTER, SORT, PRINT and variable-definition commands from plain
 * values, so a recorder can add lines that the interpreter reads back. Double quotes in
 * expressions become single quotes, so the expression fits inside FILTER's own double quotes. Free
 * texts are wrapped in whichever quote they do not hold. VariableDefinitionLines first emits one
 * VARDEF line per listed variable. It then groups the listed variables by the variable that owns
 * their labels and emits one VLABELS block per group.
 */
#include "script/recorder/recorded_commands.h"

#include <algorithm>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_labels.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

// Each double quote becomes a single quote, so name="A" turns into name='A' and can sit inside
// FILTER's double quotes.
std::string SingleQuoted(std::string_view expression) {
    return ReplaceAll(expression, "\"", "'");
}

// The text in double quotes, or in single quotes when it holds a double quote.
std::string Quoted(std::string_view text) {
    // A text that holds a double quote, such as 5" disk, gets single quotes: '5" disk'.
    char quote = text.find('"') == std::string_view::npos ? '"' : '\'';
    return quote + std::string(text) + quote;
}

// Each optional clause appears only when its field is non-empty. DECIMAL depends on the type
// rather than the value, so a type that keeps decimals still gets DECIMAL=0.
std::string VardefLine(const VariableInfo& variable) {
    std::string line = "VARDEF " + variable.name + " /";
    if (!variable.description.empty()) line += " LABEL " + Quoted(variable.description);
    line += " WIDTH=" + std::to_string(variable.display_width);
    if (KeepsDecimals(variable.type)) line += " DECIMAL=" + std::to_string(variable.decimals);
    if (!variable.missing1.empty()) line += " MISSING=" + variable.missing1;
    if (!variable.missing2.empty()) line += " MISSING2=" + variable.missing2;
    if (!variable.missing3.empty()) line += " MISSING3=" + variable.missing3;
    if (!variable.key_value.empty()) line += " KEY=" + Quoted(variable.key_value);
    return line + ";";
}

}  // namespace

std::string FilterCommandText(std::string_view expression) {
    // A blank or whitespace-only expression records the bare command that clears the filter, not
    // an empty quoted string.
    if (Trim(expression).empty()) return "FILTER ;";
    return "FILTER \"" + SingleQuoted(expression) + "\";";
}

std::string SortCommandText(std::string_view expression, bool descending) {
    return "SORT " + SingleQuoted(expression) + (descending ? " (D)" : "") + ";";
}

std::string PrintCommandText(PrintedDocument document, int from, int to) {
    switch (document) {
        case PrintedDocument::kData: return "PRINT DATA;";
        case PrintedDocument::kScript: return "PRINT SCRIPT;";
        case PrintedDocument::kNotebook:
        case PrintedDocument::kChart: break;
    }
    // Only NOTEBOOK and CHART reach here; the other two kinds returned inside the switch.
    std::string line = document == PrintedDocument::kNotebook ? "PRINT NOTEBOOK" : "PRINT CHART";
    // The range is written when either bound is positive, so from=3, to=0 gives " FROM=3 TO=0",
    // while 0 to 0 leaves it out.
    if (from > 0 || to > 0) {
        line += " FROM=" + std::to_string(from) + " TO=" + std::to_string(to);
    }
    return line + ";";
}

std::vector<std::string> VariableDefinitionLines(const Dictionary& dictionary,
                                                 const std::vector<int>& variables) {
    std::vector<std::string> lines;
    for (int variable : variables) {
        // Each index must be a valid position in dictionary.variables; it is used without a check.
        lines.push_back(VardefLine(dictionary.variables[static_cast<std::size_t>(variable)]));
    }
    // A variable with a non-negative label_link shares that variable's labels; otherwise it owns
    // its own. Owners are kept once each, in first-seen order, so variables 4 and 7 both linked to
    // 2 give the single owner 2.
    std::vector<int> owners;
    for (int variable : variables) {
        int link = dictionary.variables[static_cast<std::size_t>(variable)].label_link;
        int owner = link >= 0 ? link : variable;
        if (std::find(owners.begin(), owners.end(), owner) == owners.end()) {
            owners.push_back(owner);
        }
    }
    for (int owner : owners) {
        const std::vector<std::string>& labels = dictionary.LabelsOf(owner);
        // An owner without label entries gets no VLABELS block, even when variables linked to it
        // were listed.
        if (labels.empty()) continue;
        // The owner's name comes first even when the owner itself was not listed; the listed
        // variables linked to it follow in list order.
        std::string head = "VLABELS " + dictionary.variables[static_cast<std::size_t>(owner)].name;
        for (int variable : variables) {
            if (variable != owner &&
                dictionary.variables[static_cast<std::size_t>(variable)].label_link == owner) {
                head += " " + dictionary.variables[static_cast<std::size_t>(variable)].name;
            }
        }
        lines.push_back(head + " /");
        for (const std::string& entry : labels) {
            lines.push_back("  " + NormalisedLabelEntry(entry));
        }
        // labels is non-empty here, so the last line pushed is a label entry and takes the closing
        // semicolon.
        lines.back() += ";";
    }
    return lines;
}

}  // namespace vorlant
