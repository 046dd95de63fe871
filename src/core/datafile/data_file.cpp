/*
 * DataFile owns the open table and everything read around it: the dictionary from the table's
 * fields and companion files, the filter and sort through an optional ViewKeeper, the access
 * rights, and the record-label name. Open resets all of this, opens the table, applies the stored
 * view and then reads the dictionary. Restructuring is a two-step path: CloseAndRestructure leaves
 * the table closed but keeps path_, and Reopen opens it again. The cached full-access answer is
 * dropped whenever the dictionary, the security settings or the password sources change. Errors go
 * to the UserInterface, and commands go to the optional record callback.
 */
#include "core/datafile/data_file.h"

#include <unistd.h>

#include "core/datafile/command_text.h"
#include "core/datafile/table_expression.h"
#include "core/datafile/view_keeper.h"
#include "core/dictionary/companion_files.h"
#include "core/dictionary/label_set_files.h"
#include "core/dictionary/structure_file.h"
#include "core/dictionary/variable_names.h"
#include "core/ui/user_interface.h"
#include "platform/table/table_operations.h"
#include "platform/text/utf8.h"

namespace fs = std::filesystem;

namespace vorlant {
namespace {

// Prefix placed before the engine's error text when a view cannot be applied.
constexpr std::string_view kIndexFailure = "Cannot create index file.  ";

bool IsEmptyFile(const fs::path& path) {
    std::error_code error;
    // A missing path, or one whose size cannot be read, counts as not empty.
    return fs::is_regular_file(path, error) && fs::file_size(path, error) == 0 && !error;
}

}  // namespace

DataFile::DataFile(DataFileServices services) : services_(std::move(services)) {}

DataFile::~DataFile() {
    CloseTable();
}

void DataFile::SetPasswordSources(std::vector<std::string> arguments, std::string param_setting) {
    password_arguments_ = std::move(arguments);
    password_param_ = std::move(param_setting);
    // The cached answer depends on these sources, so it must be worked out again.
    full_access_.reset();
}

bool DataFile::Open(const fs::path& path, const OpenOptions& options) {
    Close();
    path_ = path;
    options_ = options;
    view_ = {};
    record_label_.clear();
    dictionary_ = {};
    // Open clears the variable choice, whereas Reopen keeps it.
    if (services_.selection != nullptr) services_.selection->Clear();
    access_ = AccessContext{};
    access_.read_only = options.read_only;
    access_.variable_information_follows_data = options.through_menu;
    full_access_.reset();

    // On failure path_ stays set and OPEN is still recorded, but IsOpen is false because table_
    // stays null.
    bool opened = OpenTable();
    if (opened) {
        ApplyStoredView();
        ReadDictionary();
        // The project stub is a courtesy to other programs; failing to write it is no
        // error. A file opened read-only gets nothing written beside it.
        if (!options_.read_only) (void)EnsureProjectFile(path_);
    }
    Record(OpenCommandText(path));
    return opened;
}

void DataFile::Close() {
    CloseTable();
    path_.clear();
    dictionary_ = {};
    view_ = {};
    record_label_.clear();
}

void DataFile::CloseTable() {
    if (!table_) return;
    // The keeper is told to release the table before the table itself is closed.
    if (services_.view_keeper != nullptr) services_.view_keeper->Release(*table_);
    TableStatus status = table_->Close();
    table_.reset();
    // table_ is already reset here, so the file counts as closed even when Close reported an
    // error.
    if (!status) services_.ui.ShowError(status.ErrorText());
}

bool DataFile::OpenTable() {
    fs::path index = CompanionFile(kIndexExtension);
    // A zero-length index file is deleted before opening, but only when the file may be written.
    if (!options_.read_only && IsEmptyFile(index)) ::unlink(index.c_str());
    // Read-only wins over shared, and exclusive is the default.
    OpenMode mode = options_.read_only ? OpenMode::kReadOnly
                    : options_.shared  ? OpenMode::kShared
                                       : OpenMode::kExclusive;
    TableResult<std::unique_ptr<Table>> opened = Table::Open(path_, mode);
    if (!opened) {
        services_.ui.ShowError(opened.ErrorText());
        return false;
    }
    table_ = std::move(opened).Value();
    return true;
}

void DataFile::ReadDictionary() {
    std::vector<FieldInfo> fields(table_->Fields().begin(), table_->Fields().end());
    dictionary_ = Dictionary::FromFields(fields);
    ReadStructure();
    ReadValueLabels();
    ReadVariableSets();
    // The structure file may carry different security settings, so the cached full-access answer
    // is dropped.
    full_access_.reset();
}

void DataFile::ApplyStoredView() {
    ViewKeeper* keeper = services_.view_keeper;
    if (keeper == nullptr) return;
    fs::path index = CompanionFile(kIndexExtension);
    std::error_code error;
    if (fs::exists(index, error)) {
        // An unreadable index leaves view_ at its default of no filter and no sort.
        if (std::optional<StoredIndex> stored = keeper->ReadStoredIndex(*table_, index)) {
            view_ = ViewFromIndex(stored->condition, stored->key);
            if (stored->descending) {
                // Record order the other way round is a sort of its own.
                if (!view_.sort_active) view_.sort = kRecordOrderKey;
                view_.sort_active = view_.descending = true;
            }
        }
    }
    // Only a view with a filter or sort is applied; plain record order leaves the table and index
    // untouched.
    if (view_.filter_active || view_.sort_active) SetView(ViewState(view_));
}

bool DataFile::SetView(const ViewState& view) {
    ViewKeeper* keeper = services_.view_keeper;
    if (!table_ || keeper == nullptr) return false;
    TableStatus status = keeper->ApplyView(*table_, view, CompanionFile(kIndexExtension));
    if (!status) {
        // On failure the view is reset to its default before the error is shown, so view_ never
        // claims a view that was not applied.
        view_ = {};
        services_.ui.ShowError(std::string(kIndexFailure) + status.ErrorText());
        return false;
    }
    view_ = view;
    return true;
}

bool DataFile::CloseAndRestructure(const RestructurePlan& plan) {
    if (!table_) return false;
    // RestructureTable works on the path, so the table is closed first and stays closed whatever
    // the result; the caller must follow up with Reopen.
    CloseTable();
    TableResult<RestructureReport> report = RestructureTable(path_, plan);
    if (!report) services_.ui.ShowError(report.ErrorText());
    return report.Ok();
}

bool DataFile::Reopen(ViewState view) {
    // This still works after CloseAndRestructure, because CloseTable keeps path_.
    if (path_.empty()) return false;
    CloseTable();
    view_ = {};
    if (!OpenTable()) {
        // The dictionary is cleared so nothing describes a table that is not open; path_ is kept,
        // so Reopen can be tried again.
        dictionary_ = {};
        return false;
    }
    ReadDictionary();
    // A stored filter or sort that was dropped (a deleted field) must leave the index
    // file too, or every later open would stumble over it.
    std::error_code error;
    if (view.filter_active || view.sort_active ||
        fs::exists(CompanionFile(kIndexExtension), error)) {
        SetView(view);
    }
    return true;
}

void DataFile::SetRecordLabelVariable(std::string_view name) {
    // The name is cut by Utf8Substr to kMaxVariableNameLength and upper-cased.
    record_label_ = UpperCaseName(Utf8Substr(name, 0, kMaxVariableNameLength));
}

fs::path DataFile::CompanionFile(std::string_view extension) const {
    return CompanionPath(path_, extension);
}

void DataFile::ReadStructure() {
    fs::path path = CompanionFile(kStructureExtension);
    // A file without structure file gets one written from the defaults; where it cannot
    // be written (a read-only folder) the defaults serve all the same. One that exists but
    // cannot be read is reported and left alone.
    std::string error;
    // The namespace is named explicitly because the member function of the same name would
    // otherwise hide the free function. A false return with an empty error means there was no
    // structure file to read.
    if (vorlant::ReadStructure(path, dictionary_, &error)) return;
    if (!error.empty()) {
        services_.ui.ShowError(error);
    } else if (!options_.read_only) {
        (void)vorlant::SaveStructure2(path, dictionary_);
    }
}

bool DataFile::SaveStructure() {
    // Writes to the file's own structure companion and reports any failure through the member
    // overload.
    return SaveStructure2(CompanionFile(kStructureExtension));
}

bool DataFile::SaveStructure2(const fs::path& path) const {
    TableStatus status = vorlant::SaveStructure2(path, dictionary_);
    if (!status) services_.ui.ShowError(status.ErrorText());
    return status.Ok();
}

void DataFile::ReadValueLabels() {
    std::string error;
    // Only a non-empty error is shown; a false return with no error text is passed over silently.
    if (!vorlant::ReadValueLabels(CompanionFile(kValueLabelExtension), dictionary_, &error) &&
        !error.empty()) {
        services_.ui.ShowError(error);
    }
}

bool DataFile::SaveValueLabels() {
    TableStatus status = vorlant::SaveValueLabels(CompanionFile(kValueLabelExtension), dictionary_);
    if (!status) services_.ui.ShowError(status.ErrorText());
    return status.Ok();
}

void DataFile::ReadVariableSets() {
    std::string error;
    if (!vorlant::ReadVariableSets(CompanionFile(kSetExtension), dictionary_, &error) &&
        !error.empty()) {
        services_.ui.ShowError(error);
    }
}

bool DataFile::SaveVariableSets() {
    TableStatus status = vorlant::SaveVariableSets(CompanionFile(kSetExtension), dictionary_.sets);
    if (!status) services_.ui.ShowError(status.ErrorText());
    return status.Ok();
}

bool DataFile::FullAccess() const {
    if (!full_access_) {
        // Computed on first need and then kept; the mutable field lets const callers fill it.
        full_access_ =
            FullAccessGranted(dictionary_.security, password_arguments_, password_param_);
    }
    return *full_access_;
}

AccessContext DataFile::Access() const {
    AccessContext context = access_;
    context.full_access = FullAccess();
    return context;
}

bool DataFile::Allows(Right right) const {
    // The password is checked (a deliberately costly hash) only when the rights alone
    // refuse.
    if (RightAllowed(dictionary_.security, access_, right)) return true;
    // Only this second check goes through Access(), which works out full access.
    return RightAllowed(dictionary_.security, Access(), right);
}

bool DataFile::Require(Right right) const {
    if (Allows(right)) return true;
    // RequireRight is left to tell the user which right refuses the operation.
    return RequireRight(dictionary_.security, Access(), right, services_.ui);
}

bool DataFile::SecurityDialogAllowed() const {
    return !dictionary_.security.HasPassword() || FullAccess();
}

SecurityChangeResult DataFile::ChangeSecurity(const AccessRights& rights,
                                              const std::optional<std::string>& new_password,
                                              const std::optional<std::string>& reentered,
                                              std::string_view typed_password) {
    if (!table_) return SecurityChangeResult::kRefused;
    // The typed password is checked only when the dialog could not open directly.
    if (!SecurityDialogAllowed() &&
        !CheckTypedPassword(dictionary_.security, typed_password, services_.ui)) {
        return SecurityChangeResult::kRefused;
    }
    SecurityChangeResult result =
        ApplySecurityChange(dictionary_.security, rights, new_password, reentered, services_.ui);
    if (result != SecurityChangeResult::kApplied) return result;
    // The password may have changed, so the cached answer is dropped. A failed structure write
    // turns the result into kFailed, although the change stays in memory.
    full_access_.reset();
    return SaveStructure() ? result : SecurityChangeResult::kFailed;
}

MissingRewrite DataFile::PrepareExpression(std::string_view expression) const {
    // A closed file passes a null table to PrepareTableExpression.
    return PrepareTableExpression(table_.get(), expression);
}

GridColumnSettings DataFile::GridColumn(int variable, int minimum_width) const {
    // at() throws std::out_of_range for a variable index outside the dictionary.
    return GridColumnFor(dictionary_.variables.at(static_cast<std::size_t>(variable)),
                         minimum_width);
}

void DataFile::Record(std::string_view line) const {
    // With no callback set, nothing is recorded.
    if (services_.record) services_.record(line);
}

}  // namespace vorlant
