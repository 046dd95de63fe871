/*
 * Carries out the script commands that change variable definitions in the open data file:
 * definitions, value labels, renames and deletion. Each acts on the variables listed in the run's
 * selection, x names then y names, through ListedNames. Most handlers read their options or lines
 * first, then call run.Accept, then check a file right, and a refused right or failed save
 * interrupts the run. The label handler copies the dictionary so memory can be put back when
 * saving fails.
 */
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/datafile/variable_changes.h"
#include "core/dictionary/value_labels.h"
#include "core/dictionary/variable_names.h"
#include "core/dictionary/variable_selection.h"
#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/text/utf8.h"
#include "script/boxes/script_readers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "script/interpreter/script_words.h"

namespace vorlant {
namespace {

constexpr int kTextVariableQuestion = 630;
constexpr int kTextAlreadyExist = 670;
constexpr int kTextUnequalCount = 671;
constexpr int kTextNumericExpected = 675;
constexpr int kTextStringExpected = 676;

// kAbsent marks a DECIMAL or WIDTH not given. It lies outside both accepted ranges, so the
// variable keeps its setting.
constexpr int kAbsent = INT_MIN;
constexpr int kMaxDecimals = 15;
constexpr int kMaxWidth = 255;

// A missing value as VARDEF stores it: the number's text, at most 20 characters.
std::optional<std::string> MissingOption(CommandText& command, std::string_view keyword) {
    // Once the command is interrupted, later options are not read.
    if (command.Interrupted() || !command.FindOption(keyword)) return std::nullopt;
    std::string written = command.TakeValue();
    NumberValueResult value = NumberValue(written);
    if (!value.error.empty()) {
        command.CommandError(value.error);
        return std::nullopt;
    }
    // An empty value stores an empty text. Otherwise the parsed number is written in fmt's
    // shortest form, so "1.50" becomes "1.5", and then cut to kMaxMissingValueLength.
    std::string text = written.empty() ? std::string() : fmt::format("{}", value.value);
    return std::string(Utf8Substr(text, 0, kMaxMissingValueLength));
}

// One line of VLABELS: value = "label".
struct LabelLine {
    std::string value;
    std::string label;
};

// Reads the label lines; nullopt after the first bad one (reported).
std::optional<std::vector<LabelLine>> ReadLabelLines(ScriptRun& run, CommandText& command) {
    std::vector<LabelLine> entries;
    const std::vector<std::string>& lines = command.Lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string text = Trim(lines[i]);
        command.Erase(i, 0, lines[i].size());
        // The statement's closing ";" is dropped first.
        if (!text.empty() && text.back() == ';') text = Trim(text.substr(0, text.size() - 1));
        std::size_t equal = text.find('=');
        // Lines without "=" are skipped without an error.
        if (equal == std::string::npos) continue;
        std::string value = Trim(text.substr(0, equal));
        // Only the characters are checked, so "1-2" passes here.
        bool numeric =
            !value.empty() && value.find_first_not_of("0123456789,-.") == std::string::npos;
        if (!numeric) {
            run.CommandError(CatalogueText(kTextNumericExpected));
            return std::nullopt;
        }
        // The label needs matching outer quotes. An empty pair gives an empty label, which removes
        // an entry in MergeLabel.
        std::string label = Trim(text.substr(equal + 1));
        if (label.size() < 2 || (label.front() != '"' && label.front() != '\'') ||
            label.back() != label.front()) {
            run.CommandError(CatalogueText(kTextStringExpected));
            return std::nullopt;
        }
        entries.push_back({value, label.substr(1, label.size() - 2)});
    }
    return entries;
}

// Merges one entry into a label list: an equal value is replaced (removed for an empty
// label); a new value goes after the last entry with a smaller value.
void MergeLabel(std::vector<std::string>& labels, const LabelLine& line) {
    // Entries are matched by their numeric value, not by their text.
    double value = LabelValue(line.value);
    auto same = std::find_if(labels.begin(), labels.end(), [&](const std::string& entry) {
        return LabelEntryValue(entry) == value;
    });
    if (same != labels.end()) {
        if (line.label.empty()) {
            labels.erase(same);
        } else {
            *same = LabelEntry(line.value, line.label);
        }
        return;
    }
    if (line.label.empty()) return;
    auto after = labels.begin();
    for (auto entry = labels.begin(); entry != labels.end(); ++entry) {
        // after ends just past the last smaller value. With values 1, 3 and 5, a new 4 goes
        // between 3 and 5.
        if (LabelEntryValue(*entry) < value) after = entry + 1;
    }
    labels.insert(after, LabelEntry(line.value, line.label));
}

}  // namespace

// A name listed among both x and y appears twice.
std::vector<std::string> ListedNames(ScriptRun& run) {
    const VariableSelection& selection = run.services().selection;
    std::vector<std::string> names = selection.x_names;
    names.insert(names.end(), selection.y_names.begin(), selection.y_names.end());
    return names;
}

void RunVardef(ScriptRun& run, CommandText& command) {
    std::optional<std::string> label = QuotedOption(command, "LABEL");
    std::optional<std::string> missing2 = MissingOption(command, "MISSING2");
    std::optional<std::string> missing3 = MissingOption(command, "MISSING3");
    std::optional<std::string> missing1 = MissingOption(command, "MISSING");
    std::optional<std::string> key = QuotedOption(command, "KEY");
    int decimals = IntegerOption(command, "DECIMAL", kAbsent);
    int width = IntegerOption(command, "WIDTH", kAbsent);
    // Options are all read before Accept decides whether the command goes on.
    if (!run.Accept(command)) return;
    DataFile& file = run.services().data_file;
    if (!file.Require(Right::kModifyVariableInformation)) {
        run.Interrupt();
        return;
    }
    for (const std::string& name : ListedNames(run)) {
        int position = file.dictionary().Find(name);
        // Listed names not in the dictionary are skipped without an error.
        if (position < 0) continue;
        VariableInfo& variable = file.dictionary().variables[static_cast<std::size_t>(position)];
        if (label) variable.description = *label;
        if (missing1) variable.missing1 = *missing1;
        if (missing2) variable.missing2 = *missing2;
        if (missing3) variable.missing3 = *missing3;
        if (key) variable.key_value = std::string(Utf8Substr(*key, 0, kMaxMissingValueLength));
        // Out-of-range values, like kAbsent, are ignored without an error.
        if (decimals >= 0 && decimals <= kMaxDecimals) variable.decimals = decimals;
        if (width >= 1 && width <= kMaxWidth) variable.display_width = width;
        // With width 8 and decimals 10, decimals drops to 6. With width 1 and decimals 3, width
        // grows to 7.
        if (variable.decimals > variable.display_width - 2) {
            if (variable.display_width < 2) {
                variable.display_width = variable.decimals + 4;
            } else {
                variable.decimals = variable.display_width - 2;
            }
        }
    }
    // The structure is saved once, after every listed variable is changed.
    if (!file.SaveStructure()) run.Interrupt();
}

void RunVlabels(ScriptRun& run, CommandText& command) {
    std::optional<std::vector<LabelLine>> entries = ReadLabelLines(run, command);
    // A bad label line stops the command before Accept.
    if (!entries || !run.Accept(command)) return;
    DataFile& file = run.services().data_file;
    if (!file.Require(Right::kModifyVariableInformation)) {
        run.Interrupt();
        return;
    }
    std::vector<int> positions;
    for (const std::string& name : ListedNames(run)) {
        int position = file.dictionary().Find(name);
        if (position >= 0) positions.push_back(position);
    }
    // When no listed variable is in the dictionary, nothing is changed or saved.
    if (positions.empty()) return;
    Dictionary& dictionary = file.dictionary();
    // A full copy, put back below when saving fails.
    const Dictionary before = dictionary;
    // Labels given through a variable that borrows another's go into the lender's list,
    // and the other listed variables borrow from the lender too.
    int first = positions.front();
    // An out-of-range label_link means the first variable keeps its own list.
    int owner = dictionary.variables[static_cast<std::size_t>(first)].label_link;
    if (owner < 0 || owner >= dictionary.size()) owner = first;
    std::vector<std::string>& labels = dictionary.EditableLabelsOf(first);
    for (const LabelLine& entry : *entries) MergeLabel(labels, entry);
    for (int position : positions) {
        // Every other listed variable is linked to the owner, so all share the merged list.
        if (position != first && position != owner) dictionary.SetLabelLink(position, owner);
    }
    bool saved = file.SaveValueLabels();
    // The structure is saved only when more than one variable was listed, that is, when links may
    // have been set.
    if (saved && positions.size() > 1) saved = file.SaveStructure();
    // The labels are saved again after the copy is restored, with the result ignored, and the run
    // is interrupted either way.
    if (!saved) {
        // Memory goes back to what the files hold.
        dictionary = before;
        (void)file.SaveValueLabels();
        run.Interrupt();
    }
}

void RunRename(ScriptRun& run, CommandText& command) {
    std::string rest = TakeAllText(command);
    // One leading "/" before the new names is dropped.
    if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
    std::vector<std::string> new_names;
    // New names pair with listed names by position.
    for (const std::string& word : SplitWords(rest)) new_names.push_back(UpperCaseName(word));
    std::vector<std::string> old_names = ListedNames(run);
    // Three listed variables need exactly three new names.
    if (new_names.size() != old_names.size()) {
        run.CommandError(CatalogueText(kTextUnequalCount));
        return;
    }
    DataFile& file = run.services().data_file;
    std::vector<VariableRename> renames;
    for (std::size_t i = 0; i < new_names.size(); ++i) {
        int existing = file.dictionary().Find(new_names[i]);
        // A new name already in use is refused unless it is the same variable's own name, so
        // keeping a name passes.
        if (existing >= 0 && !SameVariableName(new_names[i], old_names[i])) {
            run.CommandError(CatalogueText(kTextVariableQuestion) + new_names[i] +
                             CatalogueText(kTextAlreadyExist));
            return;
        }
        renames.push_back({old_names[i], new_names[i]});
    }
    // A pair that keeps its name is no change; a refused pair refuses them all.
    if (!RenameVariables(file, renames)) run.Interrupt();
}

void RunDelete(ScriptRun& run, CommandText& command) {
    if (!run.Accept(command)) return;
    DataFile& file = run.services().data_file;
    if (!file.Require(Right::kDeleteVariables)) {
        run.Interrupt();
        return;
    }
    // Every listed name goes to DeleteVariables in one call.
    if (!DeleteVariables(file, ListedNames(run))) run.Interrupt();
}

}  // namespace vorlant
