#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/access_rights.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/expression_text.h"
#include "core/dictionary/variable_definition.h"
#include "core/dictionary/variable_selection.h"
#include "core/dictionary/view_state.h"
#include "platform/table/field_definition.h"
#include "platform/table/table.h"

namespace vorlant {

class UserInterface;
class ViewKeeper;

// What the data file works with and reports to, handed in by its owner.
struct DataFileServices {
    UserInterface& ui;
    // Receives each line of a recorded command (OPEN, RENAME, DELETE); empty when
    // nothing records.
    std::function<void(std::string_view line)> record;
    // The X and Y lists and weight of the variable choice, kept in step; may be null.
    VariableSelection* selection = nullptr;
    // The filter and sort machinery; may be null (no filter, no sort).
    ViewKeeper* view_keeper = nullptr;
};

// How a data file is opened.
struct OpenOptions {
    bool shared = false;        // preference "Data file access:" set to shared
    bool read_only = false;     // nothing that writes the table is allowed
    bool through_menu = false;  // modify variable information follows modify data
};

// The open data file: the table with its dictionary, its filter and sort, its access
// rights and the record-label variable. Exactly one is open at a time.
class DataFile {
public:
    explicit DataFile(DataFileServices services);
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // The texts that may carry the full-access password: the program's arguments and
    // the "Param" preference. They are checked only when a right is refused.
    void SetPasswordSources(std::vector<std::string> arguments, std::string param_setting);

    // `OpenDataFile`: closes the open file, opens the table, takes the filter and sort
    // kept in its index, reads the structure (writing it first from the defaults when it
    // is missing), the value labels and the sets, creates the project stub, and records
    // OPEN "name"; whatever happened. A table that cannot be opened is reported and
    // leaves no file open.
    bool Open(const std::filesystem::path& path, const OpenOptions& options = {});
    void Close();
    bool IsOpen() const { return table_ != nullptr; }

    const std::filesystem::path& Path() const { return path_; }
    Table& table() { return *table_; }
    const Table& table() const { return *table_; }
    Dictionary& dictionary() { return dictionary_; }
    const Dictionary& dictionary() const { return dictionary_; }
    const FieldInfo& Field(int variable) const { return table_->Field(variable); }
    DataFileServices& services() { return services_; }

    // The filter and the sort in force.
    const ViewState& View() const { return view_; }
    // Makes `view` the filter and sort (through the keeper); reports a failure.
    bool SetView(const ViewState& view);

    // The variable whose value labels name the cases in listings; empty for none.
    const std::string& RecordLabelVariable() const { return record_label_; }
    void SetRecordLabelVariable(std::string_view name);

    // ---- Companion files of the open file. Saving reports a failed write.
    std::filesystem::path CompanionFile(std::string_view extension) const;
    void ReadStructure();
    bool SaveStructure();
    bool SaveStructure2(const std::filesystem::path& path) const;
    void ReadValueLabels();
    bool SaveValueLabels();
    void ReadVariableSets();
    bool SaveVariableSets();

    // ---- Access rights for every operation they govern, whatever asked for it.
    bool Allows(Right right) const;
    // Allows, telling the user which right forbids the operation.
    bool Require(Right right) const;
    bool FullAccess() const;
    // How the file was opened, with full access worked out.
    AccessContext Access() const;
    // The security dialog opens directly when the file has no password or full access
    // was granted; otherwise only after the right password.
    bool SecurityDialogAllowed() const;
    // OK of the security dialog (see ApplySecurityChange). Refused, with "Wrong
    // password", unless the dialog may open directly or `typed_password` is the
    // password; writes the structure file when applied.
    SecurityChangeResult ChangeSecurity(const AccessRights& rights,
                                        const std::optional<std::string>& new_password,
                                        const std::optional<std::string>& reentered,
                                        std::string_view typed_password = {});

    // An expression ready for the table engine: MISSING(name) rewritten by how each
    // field keeps its empty cells; errors ("'('Expected") are listed, not shown.
    MissingRewrite PrepareExpression(std::string_view expression) const;

    // Grid column of a variable, never narrower than `minimum_width`.
    GridColumnSettings GridColumn(int variable, int minimum_width) const;

    // ---- Restructuring: close the table, change its fields, then reopen it whatever
    // happened. The dictionary in memory may be brought in step and saved in between.

    // Closes the table and restructures it; a failure is reported.
    bool CloseAndRestructure(const RestructurePlan& plan);
    // Opens the table again: the dictionary is read again, `view` is applied, and the
    // variable choice and the record label stay.
    bool Reopen(ViewState view);

private:
    bool OpenTable();
    void CloseTable();
    void ReadDictionary();
    void ApplyStoredView();
    void Record(std::string_view line) const;

    DataFileServices services_;
    std::filesystem::path path_;
    OpenOptions options_;
    std::unique_ptr<Table> table_;
    Dictionary dictionary_;
    ViewState view_;
    std::string record_label_;
    AccessContext access_;  // full access is filled in by Access()
    std::vector<std::string> password_arguments_;
    std::string password_param_;
    mutable std::optional<bool> full_access_;  // worked out on first need
};

}  // namespace vorlant
