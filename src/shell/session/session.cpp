/*
 * Wires the session's members together. The constructor builds the settings store, the data file
 * and the recorders with callbacks that capture this. Each Services method packs references to
 * members for one kind of run, handed to the vorlant free functions that do the work. A script's
 * procedure calls come back through RunProcedure, so scripted runs and menu runs take one path.
 * The captured lambdas must not outlive the Session.
 */
#include "shell/session/session.h"

#include <algorithm>

#include "analysis/choice/variable_chooser.h"
#include "analysis/context/command_error.h"
#include "analysis/frame/run_frame.h"
#include "core/dictionary/variable_names.h"
#include "core/settings/settings_files.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/base/random_generator.h"
#include "stats/registry/procedure_registry.h"

namespace vorlant {
namespace {

TIniMem SettingsStore(const std::string& folder) {
    // An empty folder yields a default-constructed TIniMem.
    if (folder.empty()) return TIniMem();
    return TIniMem(folder, std::string(kSettingsFileName));
}

}  // namespace

// Members are built in declaration order, not in this list's order: data_file_ comes before
// script_recorder_, so its recording lambda must not be called before construction ends.
Session::Session(UserInterface& ui, const std::string& settings_folder)
    : ui_(ui),
      settings_(SettingsStore(settings_folder)),
      data_file_(
          DataFileServices{ui, [this](std::string_view line) { script_recorder_.RecordLine(line); },
                           &selection_, &view_keeper_}),
      script_recorder_(script_, [this] { return context_.script_running; }),
      recorder_(
          [this](const ProcedureCommand& command) { script_recorder_.RecordProcedure(command); }) {
    // This runs in the body, after every member exists, so preferences come from the store just
    // built.
    preferences_.Load(settings_);
    // The condition is read at each beep, so changes to the preference or to script_running take
    // effect without setting it again.
    ui_.SetBeepCondition([this] { return preferences_.BeepOnError() && !context_.script_running; });
    // The chart preferences are read from settings_.Load() on each call instead of being kept.
    charts_.SetPreferencesSource([this] { return ReadChartPreferences(settings_.Load()); });
}

Session::~Session() {
    // The beep condition captures this, so it is cleared here because the UI outlives the Session.
    ui_.SetBeepCondition({});
}

bool Session::OpenDataFile(const std::filesystem::path& path, const OpenOptions& options) {
    return data_file_.Open(path, options);
}

ProcedureServices Session::Services() {
    return ProcedureServices{ui_,        context_,         selection_,
                             data_file_, preferences_,     notebook_,
                             &settings_, recorder_,        [this] { return charts_.page_count(); },
                             &charts_,   &ProgramRandom(), &notebook_};
}

bool Session::Dispatch(std::string_view dispatcher, CommandText* command) {
    const ProcedureRow* row = FindDispatcher(dispatcher);
    // An unknown name or an unavailable row returns false without building services or running
    // anything.
    return row != nullptr && row->Available() && RunProcedure(*row, command);
}

bool Session::RunProcedure(const ProcedureRow& row, CommandText* command) {
    ProcedureServices services = Services();
    // The vorlant:: qualification calls the free function, not this member of the same name.
    return vorlant::RunProcedure(services, row, command);
}

bool Session::Weight(std::string_view name) {
    // Each of the three WeightChoice cases returns; the final return false covers only a value
    // outside the enum.
    switch (SetWeightVariable(data_file_.dictionary(), selection_, name)) {
        case WeightChoice::kSet: return true;
        case WeightChoice::kUnknown:
            // The catalogue text comes first, then the name as given; a non-numeric variable shows
            // its trimmed name in capitals before the text.
            ui_.ShowError(CatalogueText(catalogue::kInvalidScriptName) + std::string(name));
            return false;
        case WeightChoice::kNotNumeric:
            ui_.ShowError(UpperCaseName(Trim(name)) + CatalogueText(catalogue::kNotNumeric));
            return false;
    }
    return false;
}

void Session::CommandError(std::string_view text) {
    vorlant::CommandError(ui_, context_, text);
}

ComputeServices Session::ComputeServicesFor(bool recorded) {
    // record stays empty unless recorded is true; ScriptServicesFor passes false, so computes run
    // from a script hand nothing to the recorder.
    ComputeServices services{.ui = ui_,
                             .data_file = data_file_,
                             .context = context_,
                             .record = {},
                             .random = ProgramRandom()};
    if (recorded) {
        services.record = [this](std::string_view line) { script_recorder_.RecordLine(line); };
    }
    return services;
}

ComputeResult Session::Transform1Click(const ComputeRequest& request) {
    ComputeServices services = ComputeServicesFor(true);
    return ComputeNumeric(services, request);
}

ComputeResult Session::STransform1Click(const ComputeRequest& request, int string_size) {
    // The clamped size is kept for later XCOMPUTE runs: 0 becomes 1, and 300 becomes
    // kMaxStringSize.
    string_size_ = std::clamp(string_size, 1, kMaxStringSize);
    ComputeServices services = ComputeServicesFor(true);
    return ComputeString(services, request, string_size_);
}

std::string Session::ScriptPassword() const {
    // The password is read from the store on every call; a missing key yields
    // kDefaultScriptPassword.
    return settings_.ReadStr(kOptionsSection, kScriptPasswordKey,
                             std::string(kDefaultScriptPassword));
}

ScriptFileResult Session::OpenScriptFile(const std::filesystem::path& path) {
    // ScriptFilePath resolves the name before reading, and the recorder is told of the change
    // whether or not reading succeeded.
    ScriptFileResult result = ReadScriptFile(ScriptFilePath(path), script_, ScriptPassword());
    script_recorder_.DocumentChanged();
    return result;
}

ScriptFileResult Session::SaveScriptFile(const std::filesystem::path& path) {
    ScriptFileResult result = vorlant::SaveScriptFile(script_, path, ScriptPassword());
    script_recorder_.DocumentChanged();
    return result;
}

ScriptServices Session::ScriptServicesFor() {
    auto open = [this](const std::filesystem::path& path) { return OpenDataFile(path); };
    auto run_procedure = [this](const ProcedureRow& row, CommandText& command) {
        return RunProcedure(row, &command);
    };
    // A set opener replaces OpenDataFile for scripts; otherwise the open lambda uses default
    // OpenOptions.
    return ScriptServices{
        .ui = ui_,
        .context = context_,
        .selection = selection_,
        .data_file = data_file_,
        .preferences = preferences_,
        .notebook = notebook_,
        .charts = charts_,
        .compute = ComputeServicesFor(false),
        .string_size = string_size_,
        .screen = screen_,
        .settings = &settings_,
        .script_password = ScriptPassword(),
        .working_folder = {},
        .open_data_file = data_file_opener_ ? data_file_opener_ : open,
        .run_procedure = run_procedure,
        .weight = [this](std::string_view name) { return Weight(name); },
        .quit = [this] { quit_requested_ = true; },
        .print = printer_,
        .follow = follower_,
    };
}

RunResult Session::RunScript(const RunRequest& request) {
    // The services are rebuilt for each run, so an opener, printer, follower or screen set since
    // the last run is used.
    ScriptServices services = ScriptServicesFor();
    return vorlant::RunScript(services, script_, request);
}

}  // namespace vorlant
