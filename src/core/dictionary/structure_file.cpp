/*
 * Writes and reads the structure companion file. StructureLines flattens the dictionary's rights,
 * password and per-variable settings into TAB-separated lines, and ApplyStructureLines parses them
 * back onto entries already made from the table's fields. Parsing first maps upper-cased names to
 * positions and splits every non-empty line. It then applies each line to its matching entry,
 * recording the label link as a target name, and only after all lines resolves those names to
 * positions, so links survive reordered fields. ReadStructure and SaveStructure2 wrap this with
 * the companion-file line reader and writer.
 */
#include "core/dictionary/structure_file.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/dictionary/companion_files.h"
#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

// Column positions of a variable line; StructureLines writes the fields in this same order, with
// kEmpty1 and kEmpty2 as empty texts, and kFieldCount is their count, 18.
enum StructureField {
    kName = 0,
    kAlignment,
    kReadOnly,
    kDisplayWidth,
    kDecimals,
    kMissing1,
    kMissing2Mode,
    kMissing2,
    kMissing3Mode,
    kMissing3,
    kLabelLink,
    kReserved,
    kKeyValue,
    kDescription,
    kFormula,
    kEmpty1,
    kEmpty2,
    kLongDescription,
    kFieldCount,
};

// Parses the whole trimmed field as a decimal int within [low, high]; a leading '+' is dropped
// because from_chars rejects it. Empty text, trailing characters, overflow or an out-of-range
// value give nullopt, e.g. " 3 " with 0..2 gives nullopt and "+2" gives 2.
std::optional<int> Integer(std::string_view raw, int low, int high) {
    std::string trimmed = Trim(raw);
    std::string_view text = trimmed;
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// An empty or unreadable number keeps what the entry holds.
void ReadInt(std::string_view text, int low, int high, int& target) {
    if (std::optional<int> value = Integer(text, low, high)) target = *value;
}

// Any integer 0..255 is read, nonzero meaning true; other text leaves the flag unchanged.
void ReadBool(std::string_view text, bool& target) {
    if (std::optional<int> value = Integer(text, 0, 255)) target = *value != 0;
}

// Applies one variable line. The label link is returned as the name of the variable on
// the line it points at, to be found again once every line is read.
void ApplyVariableLine(const std::vector<std::string_view>& fields,
                       const std::vector<std::string>& line_names, VariableInfo& info,
                       std::optional<std::string>& link_target) {
    // A short line gives empty text for the columns it lacks, so the numeric readers keep their
    // values while the text fields become empty.
    auto field = [&](int index) -> std::string_view {
        return index < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(index)]
                                                       : std::string_view();
    };
    // Alignment goes through an int so that ReadInt can keep the current value when the field is
    // unreadable; only 0..2 is accepted.
    int alignment = static_cast<int>(info.alignment);
    ReadInt(field(kAlignment), 0, 2, alignment);
    info.alignment = static_cast<Alignment>(alignment);
    ReadBool(field(kReadOnly), info.read_only);
    ReadInt(field(kDisplayWidth), 0, 255, info.display_width);
    ReadInt(field(kDecimals), 0, 255, info.decimals);
    // Decimals read from the file are dropped for types that do not keep decimals.
    if (!KeepsDecimals(info.type)) info.decimals = 0;
    info.missing1 = std::string(field(kMissing1));
    ReadBool(field(kMissing2Mode), info.missing2_mode);
    info.missing2 = std::string(field(kMissing2));
    ReadBool(field(kMissing3Mode), info.missing3_mode);
    info.missing3 = std::string(field(kMissing3));
    // The stored link is a position among the non-empty variable lines and is turned into that
    // line's upper-cased name. -1 or a position beyond the lines gives an empty name. An
    // unreadable field leaves link_target unset, so the entry keeps its current link.
    if (std::optional<int> link = Integer(field(kLabelLink), -1, kMaxVariables)) {
        bool known = *link >= 0 && *link < static_cast<int>(line_names.size());
        link_target = known ? line_names[static_cast<std::size_t>(*link)] : std::string();
    }
    int reserved = info.reserved;
    ReadInt(field(kReserved), 0, 255, reserved);
    info.reserved = static_cast<std::uint8_t>(reserved);
    info.key_value = std::string(field(kKeyValue));
    info.description = std::string(field(kDescription));
    // A line with no fields past the description (14 or fewer) is the older layout: formula and
    // long description are cleared rather than read.
    bool older_layout = fields.size() <= static_cast<std::size_t>(kDescription) + 1;
    info.formula = older_layout ? std::string() : std::string(field(kFormula));
    info.long_description =
        older_layout ? std::string() : LineBreakMarksToCrLf(field(kLongDescription));
    // When the formula is empty, a description starting with '=' supplies it, e.g. description
    // "=A+B" gives formula "A+B"; the description itself stays.
    if (info.formula.empty() && !info.description.empty() && info.description.front() == '=') {
        info.formula = info.description.substr(1);
    }
}

}  // namespace

std::vector<std::string> StructureLines(const Dictionary& dictionary) {
    std::vector<std::string> lines;
    lines.reserve(dictionary.variables.size() + 1);
    // First line: the rights flags directly followed by the password slot, with no separator;
    // ApplyStructureLines takes the first kRightCount characters as the flags.
    lines.push_back(dictionary.security.rights.Flags() +
                    OneLineText(dictionary.security.password_slot));
    for (const VariableInfo& info : dictionary.variables) {
        std::string line;
        // Every field is followed by a TAB, and the long description comes last without one: 17
        // added fields plus it make the 18 columns.
        auto add = [&line](std::string_view text) {
            line += text;
            line += '\t';
        };
        add(info.name);
        add(std::to_string(static_cast<int>(info.alignment)));
        add(info.read_only ? "1" : "0");
        add(std::to_string(info.display_width));
        add(std::to_string(info.decimals));
        add(OneLineText(info.missing1));
        add(info.missing2_mode ? "1" : "0");
        add(OneLineText(info.missing2));
        add(info.missing3_mode ? "1" : "0");
        add(OneLineText(info.missing3));
        // Written as a plain position in variable order, which is also the order of the lines
        // written here, so reading can map it through the line names.
        add(std::to_string(info.label_link));
        add(std::to_string(info.reserved));
        add(OneLineText(info.key_value));
        add(OneLineText(info.description));
        add(OneLineText(info.formula));
        add("");
        add("");
        line += OneLineText(info.long_description);
        lines.push_back(std::move(line));
    }
    return lines;
}

void ApplyStructureLines(const std::vector<std::string>& lines, Dictionary& dictionary) {
    // An empty file changes nothing, not even the rights.
    if (lines.empty()) return;
    std::string_view first = lines.front();
    constexpr std::size_t kFlagCount = kRightCount;
    dictionary.security.rights = AccessRights::FromFlags(first.substr(0, kFlagCount));
    dictionary.security.password_slot =
        first.size() > kFlagCount ? Trim(first.substr(kFlagCount)) : "";

    // Names are upper-cased on both sides, so matching ignores case; for duplicate upper-cased
    // names emplace keeps the first position.
    std::unordered_map<std::string, int> positions;
    positions.reserve(dictionary.variables.size());
    for (int i = 0; i < dictionary.size(); ++i) {
        positions.emplace(UpperCaseName(dictionary.variables[static_cast<std::size_t>(i)].name), i);
    }
    std::vector<std::vector<std::string_view>> split;
    std::vector<std::string> line_names;
    split.reserve(lines.size());
    line_names.reserve(lines.size());
    // Starts at 1 to skip the rights line; empty lines are dropped, so link positions count only
    // the non-empty variable lines.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        split.push_back(SplitTabs(lines[i]));
        line_names.push_back(UpperCaseName(Trim(split.back().front())));
    }

    std::vector<std::optional<std::string>> link_targets(dictionary.variables.size());
    // Lines whose name matches no entry are skipped; a second line for the same name is applied
    // over the first, so the later one wins.
    for (std::size_t i = 0; i < split.size(); ++i) {
        auto found = positions.find(line_names[i]);
        if (found == positions.end()) continue;
        auto position = static_cast<std::size_t>(found->second);
        ApplyVariableLine(split[i], line_names, dictionary.variables[position],
                          link_targets[position]);
    }
    // Second pass, after all lines are applied: each recorded target name is looked up among the
    // entries' names, giving its current position or -1. Entries without a readable link field
    // keep their label_link.
    for (std::size_t i = 0; i < dictionary.variables.size(); ++i) {
        if (!link_targets[i]) continue;
        auto found = positions.find(*link_targets[i]);
        dictionary.variables[i].label_link = found == positions.end() ? -1 : found->second;
    }
    dictionary.CheckLabelLinks();
}

bool ReadStructure(const std::filesystem::path& path, Dictionary& dictionary, std::string* error) {
    std::optional<std::vector<std::string>> lines = ReadCompanionLines(path, error);
    if (!lines) return false;
    ApplyStructureLines(*lines, dictionary);
    return true;
}

TableStatus SaveStructure2(const std::filesystem::path& path, const Dictionary& dictionary) {
    return WriteCompanionLines(path, StructureLines(dictionary));
}

}  // namespace vorlant
