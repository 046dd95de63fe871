#include "shell/session/session.h"

#include "analysis/choice/variable_chooser.h"
#include "analysis/context/command_error.h"
#include "analysis/frame/run_frame.h"
#include "core/settings/settings_files.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "shell/procedures/procedure_table.h"

namespace vorlant {
namespace {

constexpr int kTextInvalidVariableName = 659;

TIniMem SettingsStore(const std::string& folder) {
    if (folder.empty()) return TIniMem();
    return TIniMem(folder, std::string(kSettingsFileName));
}

}  // namespace

Session::Session(UserInterface& ui, const std::string& settings_folder)
    : ui_(ui),
      settings_(SettingsStore(settings_folder)),
      data_file_(DataFileServices{ui, {}, &selection_, nullptr}) {
    preferences_.Load(settings_);
    ui_.SetBeepCondition([this] { return preferences_.BeepOnError() && !context_.script_running; });
    charts_.SetPreferencesSource([this] { return ReadChartPreferences(settings_.Load()); });
}

Session::~Session() {
    ui_.SetBeepCondition({});
}

bool Session::OpenDataFile(const std::filesystem::path& path, const OpenOptions& options) {
    return data_file_.Open(path, options);
}

ProcedureServices Session::Services() {
    return ProcedureServices{ui_,        context_,     selection_,
                             data_file_, preferences_, notebook_,
                             &settings_, recorder_,    [this] { return charts_.page_count(); },
                             &charts_};
}

bool Session::Dispatch(std::string_view dispatcher, CommandText* command) {
    const ProcedureRow* row = FindDispatcher(dispatcher);
    return row != nullptr && RunProcedure(*row, command);
}

bool Session::RunProcedure(const ProcedureRow& row, CommandText* command) {
    ProcedureServices services = Services();
    return vorlant::RunProcedure(services, row, command);
}

bool Session::Weight(std::string_view name) {
    if (SetWeightVariable(data_file_.dictionary(), selection_, name)) return true;
    ui_.ShowError(CatalogueText(kTextInvalidVariableName) + std::string(name));
    return false;
}

void Session::CommandError(std::string_view text) {
    vorlant::CommandError(ui_, context_, text);
}

}  // namespace vorlant
