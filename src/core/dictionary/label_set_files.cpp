/*
 * Converts the value labels and variable sets of a Dictionary to and from companion lines, and
 * reads or writes them through ReadCompanionLines and WriteCompanionLines. A label file has a
 * header "NAME<TAB>count" followed by that many entry lines. A set file has a set-name line
 * followed by TAB-led member lines. Applying lines matches names against the current variables
 * with upper-cased keys and ignores names that are not variables.
 */
#include "core/dictionary/label_set_files.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <unordered_map>

#include "core/dictionary/companion_files.h"
#include "core/dictionary/value_labels.h"
#include "core/dictionary/variable_names.h"
#include "core/text/listing_text.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// Characters 2 to 12 of a member line hold the name.
constexpr std::size_t kMemberNameWidth = 11;

// Anything but a whole non-negative number gives 0: "3x" and "-2" both give 0.
int LabelCount(std::string_view text) {
    std::string trimmed = Trim(text);
    int count = 0;
    auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), count);
    if (error != std::errc{} || end != trimmed.data() + trimmed.size() || count < 0) return 0;
    return count;
}

// Lines starting with '*' or '+' are never headers, even with a TAB in them.
bool IsLabelHeader(std::string_view line) {
    return line.find('\t') != std::string_view::npos && !line.empty() && line.front() != '*' &&
           line.front() != '+';
}

std::unordered_map<std::string, int> PositionsByName(const Dictionary& dictionary) {
    std::unordered_map<std::string, int> positions;
    positions.reserve(dictionary.variables.size());
    for (int i = 0; i < dictionary.size(); ++i) {
        positions.emplace(UpperCaseName(dictionary.variables[static_cast<std::size_t>(i)].name), i);
    }
    return positions;
}

}  // namespace

std::vector<std::string> ValueLabelLines(const Dictionary& dictionary) {
    std::vector<std::string> lines;
    for (const VariableInfo& info : dictionary.variables) {
        if (info.value_labels.empty()) continue;
        // Only variables with labels of their own get a block, and the count equals the lines that
        // follow. OneLineText keeps each entry to exactly one line.
        lines.push_back(info.name + "\t" + std::to_string(info.value_labels.size()));
        for (const std::string& entry : info.value_labels) {
            lines.push_back(OneLineText(NormalisedLabelEntry(entry)));
        }
    }
    // The file always ends with one empty line.
    lines.emplace_back();
    return lines;
}

void ApplyValueLabelLines(const std::vector<std::string>& lines, Dictionary& dictionary) {
    std::unordered_map<std::string, int> positions = PositionsByName(dictionary);
    std::size_t at = 0;
    while (at < lines.size()) {
        std::string_view line = lines[at++];
        if (!IsLabelHeader(line)) continue;
        std::vector<std::string_view> fields = SplitTabs(line);
        auto count = static_cast<std::size_t>(LabelCount(fields[1]));
        // A count past the end of the file is cut to the lines that remain.
        std::size_t end = std::min(lines.size(), at + count);
        auto found = positions.find(UpperCaseName(Trim(fields[0])));
        // Blocks for unknown names are still skipped by their count. Variables not named in the
        // file keep the labels they had.
        if (found != positions.end()) {
            std::vector<std::string>& labels =
                dictionary.variables[static_cast<std::size_t>(found->second)].value_labels;
            labels.clear();
            for (std::size_t i = at; i < end; ++i) {
                // Empty lines inside a block take up a place in the count but add no label.
                if (!lines[i].empty()) labels.push_back(NormalisedLabelEntry(lines[i]));
            }
        }
        at = end;
    }
}

bool ReadValueLabels(const std::filesystem::path& path, Dictionary& dictionary,
                     std::string* error) {
    std::optional<std::vector<std::string>> lines = ReadCompanionLines(path, error);
    if (!lines) return false;
    ApplyValueLabelLines(*lines, dictionary);
    return true;
}

TableStatus SaveValueLabels(const std::filesystem::path& path, const Dictionary& dictionary) {
    return WriteCompanionLines(path, ValueLabelLines(dictionary));
}

std::vector<std::string> VariableSetLines(const VariableSets& sets) {
    std::vector<std::string> lines;
    for (const VariableSet& set : sets) {
        lines.push_back(OneLineText(set.name));
        for (const std::string& member : set.members) lines.push_back("\t" + member);
    }
    return lines;
}

void ApplyVariableSetLines(const std::vector<std::string>& lines, Dictionary& dictionary) {
    std::unordered_map<std::string, int> positions = PositionsByName(dictionary);
    // Sets are replaced entirely, not merged.
    dictionary.sets.clear();
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (line.front() != '\t') {
            dictionary.sets.push_back(
                {std::string(Utf8Substr(Trim(line), 0, kMaxSetNameLength)), {}});
            continue;
        }
        // Member lines before any set name are ignored.
        if (dictionary.sets.empty()) continue;
        std::string name = UpperCaseName(Trim(Utf8Substr(line, 1, kMemberNameWidth)));
        auto found = positions.find(name);
        if (found == positions.end()) continue;
        // The member is stored with the dictionary's spelling of the name.
        AddSetMember(dictionary.sets.back(),
                     dictionary.variables[static_cast<std::size_t>(found->second)].name);
    }
}

bool ReadVariableSets(const std::filesystem::path& path, Dictionary& dictionary,
                      std::string* error) {
    std::optional<std::vector<std::string>> lines = ReadCompanionLines(path, error);
    if (!lines) {
        // Unlike ReadValueLabels, a failed read clears the sets rather than keeping the old ones.
        dictionary.sets.clear();
        return false;
    }
    ApplyVariableSetLines(*lines, dictionary);
    return true;
}

TableStatus SaveVariableSets(const std::filesystem::path& path, const VariableSets& sets) {
    if (sets.empty()) {
        // With no sets the file is removed instead of written. A file that is already absent
        // counts as success.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return SystemFailure("remove", path);
        return {};
    }
    return WriteCompanionLines(path, VariableSetLines(sets));
}

}  // namespace vorlant
