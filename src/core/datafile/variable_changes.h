#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/definition_rows.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_sets.h"
#include "platform/table/field_definition.h"

namespace vorlant {

class DataFile;
class UserInterface;

// Changes to the variables of the open data file. Each checks the access right that
// governs it, restructures the table when it must, and keeps the dictionary, the sets,
// the filter and sort, and the variable choice in step. The file is reopened after a
// restructuring whether it succeeded or not.

// The variable-definition dialog's save (`SaveNvarStructure`): needs the right to modify
// variable information; writes the structure and value-label files.
bool SaveVariableDefinition(DataFile& file, int variable, const VariableInfo& edited);

// The set editor's save: needs the right to modify variable information; writes the set
// file (or removes it when no set is left).
bool StoreVariableSets(DataFile& file, VariableSets sets);

// Renames a variable: nothing for the same name, "Variable name already exists" for the
// name of another variable, "Invalid variable name: " for a bad one. The field keeps its
// own type and size; filter and sort follow token by token; the dictionary, the sets,
// the value labels and the variable choice follow; RENAME old / new; is recorded.
bool RenameVariable(DataFile& file, int variable, std::string_view new_name);

struct VariableRename {
    std::string old_name;
    std::string new_name;
};

// RENAME of several pairs in one restructuring: every pair is checked first (an unknown
// old name, a new name that is taken or given twice, or an invalid one refuses them all
// with its message), a pair that keeps its name is skipped, and the rest are renamed
// together as RenameVariable does for one. True when nothing was refused.
bool RenameVariables(DataFile& file, const std::vector<VariableRename>& renames);

enum class AddResult { kAdded, kShowAgain, kFailed };

// Adds the rows of the definition grid (already past its own checks) as new fields: too
// many variables or names that exist already are reported and kShowAgain asks for the
// grid again. New double and integer fields start missing in every record; the new
// variables join `shown_set` (the set tab the data window shows, empty for "All").
// `fill`, when given, writes the new fields' values in the same restructuring.
AddResult AddVariables(DataFile& file, const std::vector<DefinitionRow>& rows,
                       std::string_view shown_set, FieldValuesFiller fill = {});

// The question of the delete dialog's OK, asked when the preference says so.
bool ConfirmVariableDeletion(bool confirm_preference, UserInterface& ui);

// Deletes the named variables (the dialog's list or the command's): one restructuring;
// their entries, set memberships and label links go; a filter that names one of them is
// dropped with a message, a sort that mentions one is dropped; the cursor goes back to
// its record; DELETE is recorded and the names leave the variable choice. Unknown names
// are ignored. Returns whether anything was deleted.
bool DeleteVariables(DataFile& file, const std::vector<std::string>& names);

// The grid column after deleting: the same position, or the last one when it is gone.
int ColumnAfterDelete(int column, int variable_count);

// Puts the variables in `order` (every name once): one restructuring that keeps each
// field's type and data; the dictionary is read again by name.
bool ReorderVariables(DataFile& file, const std::vector<std::string>& order);

}  // namespace vorlant
