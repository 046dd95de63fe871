/*
 * Carries out the variable edits of the open data file: saving one definition, replacing the sets,
 * renaming, adding, deleting and reordering. Each operation first checks that a file is open and
 * asks the file for the right that governs it. Structural changes are gathered into one
 * RestructurePlan (changed, added or dropped fields) and passed to CloseAndRestructure, which
 * closes the table. The file is then reopened with a view whose filter and sort were adjusted to
 * the change. After a successful restructuring, the dictionary and its companions are updated and
 * saved. Command lines go to the optional record callback, and names go to the optional variable
 * selection.
 */
#include "core/datafile/variable_changes.h"

#include <unordered_set>

#include "core/datafile/command_text.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/variable_definition.h"
#include "core/dictionary/variable_names.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/table/field_definition.h"

namespace vorlant {
namespace {

constexpr int kTextConfirmDelete = 852;
constexpr int kTextNameExists = 943;

// Guards every index into the dictionary's variables. It holds only for an open file and a
// position in 0..size-1.
bool ValidVariable(const DataFile& file, int variable) {
    return file.IsOpen() && variable >= 0 && variable < file.dictionary().size();
}

// The record callback is optional. Without it, nothing is recorded.
void RecordLine(DataFile& file, std::string_view line) {
    if (file.services().record) file.services().record(line);
}

}  // namespace

bool SaveVariableDefinition(DataFile& file, int variable, const VariableInfo& edited) {
    if (!ValidVariable(file, variable) || !file.Require(Right::kModifyVariableInformation)) {
        return false;
    }
    SaveNvarStructure(file.dictionary(), variable, edited, file.Field(variable));
    // SaveValueLabels sits on the left of the && below, so it runs even when this save failed. The
    // result is true only when both succeeded.
    bool saved = file.SaveStructure();
    return file.SaveValueLabels() && saved;
}

bool StoreVariableSets(DataFile& file, VariableSets sets) {
    if (!file.IsOpen() || !file.Require(Right::kModifyVariableInformation)) return false;
    // The whole set list is replaced, not merged.
    file.dictionary().sets = std::move(sets);
    return file.SaveVariableSets();
}

bool RenameVariable(DataFile& file, int variable, std::string_view new_name) {
    if (!ValidVariable(file, variable)) return false;
    std::string old_name = file.dictionary().variables[static_cast<std::size_t>(variable)].name;
    // An unchanged name does nothing.
    if (SameVariableName(UpperCaseName(Trim(new_name)), old_name)) return false;
    // The raw text is passed on, because RenameVariables does its own trimming and upper-casing.
    return RenameVariables(file, {{old_name, std::string(new_name)}});
}

bool RenameVariables(DataFile& file, const std::vector<VariableRename>& renames) {
    if (!file.IsOpen() || !file.Require(Right::kModifyVariableInformation)) return false;
    UserInterface& ui = file.services().ui;
    const Dictionary& dictionary = file.dictionary();
    // Every pair is checked before anything changes: all are renamed or none.
    std::vector<std::pair<int, std::string>> changes;
    // Catches two pairs that ask for one new name. With A→X and B→X, the second insert fails and
    // the whole batch is refused with "name exists".
    std::unordered_set<std::string> taken;
    for (const VariableRename& rename : renames) {
        std::string name = UpperCaseName(Trim(rename.new_name));
        int variable = dictionary.Find(Trim(rename.old_name));
        if (variable < 0) {
            ui.ShowError(CatalogueText(catalogue::kInvalidVariableName) + Trim(rename.old_name));
            return false;
        }
        // A pair that keeps its own name is skipped before the checks below, so its own entry
        // cannot make its name look taken.
        if (SameVariableName(name, dictionary.variables[static_cast<std::size_t>(variable)].name)) {
            continue;
        }
        // Any name already held by a variable is refused, even when that variable is being renamed
        // in the same call. A swap of A and B is therefore refused.
        if (dictionary.Find(name) >= 0 || !taken.insert(name).second) {
            ui.ShowError(CatalogueText(kTextNameExists));
            return false;
        }
        // CheckVariableName shows its own message when it refuses.
        if (!CheckVariableName(name, ui)) return false;
        changes.emplace_back(variable, std::move(name));
    }
    // When no pair needs a change, the call succeeds without any restructuring.
    if (changes.empty()) return true;

    // The filter and sort are renamed in this copy, and the copy is used only after a successful
    // restructuring. On failure, the file reopens with its current, untouched view.
    ViewState view = file.View();
    RestructurePlan plan;
    for (const auto& [variable, name] : changes) {
        const std::string& old_name = dictionary.variables[static_cast<std::size_t>(variable)].name;
        RenameFieldInView(view, old_name, name);
        // The field keeps its own storage: only its name changes.
        FieldDefinition definition = file.Field(variable).definition;
        definition.name = name;
        plan.changed.push_back({old_name, definition, 0});
    }
    if (!file.CloseAndRestructure(plan)) {
        file.Reopen(file.View());
        return false;
    }
    for (const auto& [variable, name] : changes) {
        // The old name is read before the dictionary entry is renamed two lines below, so the
        // record and the selection see the old name.
        std::string old_name = file.dictionary().variables[static_cast<std::size_t>(variable)].name;
        RecordLine(file, RenameCommandText(old_name, name));
        if (file.services().selection != nullptr) {
            file.services().selection->RenameVariable(old_name, name);
        }
        file.dictionary().RenameVariable(variable, name);
    }
    // The companions are matched by name, so they are written under the new names before
    // the file is read again.
    file.SaveStructure();
    file.SaveValueLabels();
    file.SaveVariableSets();
    file.Reopen(view);
    // Once the restructuring has succeeded, the result is true whatever the saves above returned.
    return true;
}

AddResult AddVariables(DataFile& file, const std::vector<DefinitionRow>& rows,
                       std::string_view shown_set, FieldValuesFiller fill) {
    // An empty row list ends with kFailed, not kShowAgain, so the grid is not asked for again.
    if (!file.IsOpen() || rows.empty() || !file.Require(Right::kCreateVariables)) {
        return AddResult::kFailed;
    }
    UserInterface& ui = file.services().ui;
    // CheckAddedRows reports the problem itself. kShowAgain tells the caller to show the grid
    // again.
    if (!CheckAddedRows(rows, file.dictionary(), ui)) return AddResult::kShowAgain;

    RestructurePlan plan;
    plan.fill = std::move(fill);
    for (const DefinitionRow& row : rows) {
        TableResult<std::vector<FieldDefinition>> fields =
            ParseFieldDefinitions(AddedFieldDefinition(row));
        if (!fields) {
            ui.ShowError(fields.ErrorText());
            return AddResult::kShowAgain;
        }
        plan.added.insert(plan.added.end(), fields->begin(), fields->end());
    }
    // One restructuring for all rows: the table gains all of them or none.
    bool added = file.CloseAndRestructure(plan);
    if (added) {
        Dictionary& dictionary = file.dictionary();
        // An empty name (the "All" tab) or an unknown set gives -1, and then no set gains members.
        int set = shown_set.empty() ? -1 : FindSet(dictionary.sets, shown_set);
        for (const DefinitionRow& row : rows) {
            // Dictionary entries are added only after the restructuring succeeded, one per row, in
            // row order.
            dictionary.variables.push_back(AddedVariableInfo(row));
            if (set >= 0) {
                AddSetMember(dictionary.sets[static_cast<std::size_t>(set)],
                             dictionary.variables.back().name);
            }
        }
        file.SaveStructure();
        if (set >= 0) file.SaveVariableSets();
    }
    // The file is reopened and its structure written whether or not the fields were added.
    file.Reopen(file.View());
    file.SaveStructure();
    return added ? AddResult::kAdded : AddResult::kFailed;
}

bool ConfirmVariableDeletion(bool confirm_preference, UserInterface& ui) {
    // With the preference off, deletion goes ahead without asking.
    return !confirm_preference || ui.AskConfirmation(CatalogueText(kTextConfirmDelete));
}

bool DeleteVariables(DataFile& file, const std::vector<std::string>& names) {
    if (!file.IsOpen() || !file.Require(Right::kDeleteVariables)) return false;
    std::vector<std::string> known;
    std::unordered_set<int> seen;
    for (const std::string& name : names) {
        int position = file.dictionary().Find(Trim(name));
        // Names are resolved to the dictionary's own spelling. Two names that find the same
        // variable yield one entry.
        if (position >= 0 && seen.insert(position).second) {
            known.push_back(file.dictionary().variables[static_cast<std::size_t>(position)].name);
        }
    }
    // When no name matches a variable, the call returns false without touching the table.
    if (known.empty()) return false;

    // The current record is remembered before the table closes, so it can be found again after the
    // reopen below.
    std::uint32_t record = file.table().RecordNumber();
    RestructurePlan plan;
    plan.dropped = known;
    ViewState view = file.View();
    bool deleted = file.CloseAndRestructure(plan);
    if (deleted) {
        Dictionary& dictionary = file.dictionary();
        // The set file is written only when removing the variables changed a set.
        if (dictionary.RemoveVariables(known)) file.SaveVariableSets();
        file.SaveStructure();
        // Labels of a deleted variable must not come back with a new one of its name.
        file.SaveValueLabels();
        // The filter is copied first because DropDeletedFieldsFromView may clear it, and the
        // message must still show it.
        std::string filter = view.filter;
        if (DropDeletedFieldsFromView(view, known).filter_dropped) {
            file.services().ui.ShowInformation(
                CatalogueText(catalogue::kInvalidFilteringCondition) +
                CatalogueText(catalogue::kFilterLead) + filter);
        }
    }
    file.Reopen(view);
    // The cursor is restored even after a failed restructuring. A record number of 0 skips it, and
    // the result of GoTo is ignored.
    if (file.IsOpen() && record > 0) (void)file.table().GoTo(record);
    if (!deleted) return false;
    // Recording and the selection update happen only after a successful deletion, and after the
    // reopen.
    for (const std::string& line : DeleteCommandLines(known)) RecordLine(file, line);
    if (file.services().selection != nullptr) file.services().selection->RemoveVariables(known);
    return true;
}

int ColumnAfterDelete(int column, int variable_count) {
    // For example, column 5 with 5 variables left gives 4, column 2 gives 2, and no variables at
    // all gives 0.
    if (variable_count <= 0) return 0;
    return column < variable_count ? column : variable_count - 1;
}

bool ReorderVariables(DataFile& file, const std::vector<std::string>& order) {
    if (!file.IsOpen() || !file.Require(Right::kModifyVariableInformation)) return false;
    const Dictionary& dictionary = file.dictionary();
    // Together with the seen set below, this makes `order` a permutation: the same count, and each
    // variable found exactly once.
    if (static_cast<int>(order.size()) != dictionary.size()) return false;
    RestructurePlan plan;
    std::unordered_set<int> seen;
    for (std::size_t i = 0; i < order.size(); ++i) {
        int position = dictionary.Find(order[i]);
        if (position < 0 || !seen.insert(position).second) return false;
        const FieldDefinition& definition = file.Field(position).definition;
        // Each field keeps its name and definition and gets the 1-based position i + 1.
        plan.changed.push_back({definition.name, definition, static_cast<int>(i) + 1});
    }
    bool reordered = file.CloseAndRestructure(plan);
    file.Reopen(file.View());
    return reordered;
}

}  // namespace vorlant
