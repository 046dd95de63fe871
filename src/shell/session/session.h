#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/context/analysis_context.h"
#include "analysis/frame/procedure.h"
#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "core/dictionary/variable_selection.h"
#include "core/settings/ini_mem.h"
#include "core/settings/preferences.h"
#include "output/charts/chart_book.h"
#include "output/notebook/notebook.h"
#include "script/document/script_document.h"
#include "script/document/script_file.h"
#include "script/interpreter/script_run.h"
#include "script/recorder/script_recorder.h"
#include "transform/compute/compute_request.h"
#include "transform/compute/compute_run.h"

namespace vorlant {

class CommandText;
class ScriptScreen;
class UserInterface;

// The key of section "OPTIONS" that holds the archive password of encrypted scripts;
// kDefaultScriptPassword while it is absent.
inline constexpr std::string_view kScriptPasswordKey = "ScriptPassword";

// The program's one owner of everything that lives for the session, in place of the
// main window: the settings store and preferences, the open data file with its filter
// and sort keeper, the variable choice, the analysis context, the notebook, the chart
// book, the script in the editor and the recorder. It hands each lower module references to what it
// needs, and every operation the desktop hangs on a window (opening a file, the dispatchers) is
// reachable from here, for the desktop, the command line and tests alike. The message catalogue is
// the program-wide one of core/text.
class Session {
public:
    // `settings_folder` holds the settings file ("VORLT32.INI"); empty for none, so
    // nothing is read from or saved to disk (tests).
    explicit Session(UserInterface& ui, const std::string& settings_folder = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    UserInterface& ui() { return ui_; }
    TIniMem& settings() { return settings_; }
    Preferences& preferences() { return preferences_; }
    DataFile& data_file() { return data_file_; }
    VariableSelection& selection() { return selection_; }
    AnalysisContext& context() { return context_; }
    Notebook& notebook() { return notebook_; }
    ChartBook& charts() { return charts_; }
    ScriptDocument& script() { return script_; }
    ScriptRecorder& recorder() { return script_recorder_; }
    // The filter and sort of the open data file as the table follows them (record
    // positions for the data window).
    const IndexViewKeeper& view_keeper() const { return view_keeper_; }

    // `OpenDataFile`: the previous file is closed and the variable choice cleared.
    bool OpenDataFile(const std::filesystem::path& path, const OpenOptions& options = {});

    // Runs a dispatcher of the procedure table (`List2Click`), from a script when
    // `command` holds its options. An unknown name runs nothing and returns false.
    bool Dispatch(std::string_view dispatcher, CommandText* command = nullptr);
    // Runs any row, the table's or one of a caller's own.
    bool RunProcedure(const ProcedureRow& row, CommandText* command = nullptr);

    // The WEIGHT command: names the weight variable; an unknown name shows "Invalid
    // variable name: " and the name and clears the weight.
    bool Weight(std::string_view name);

    // `CommandError`: shows the text and sets the interrupted flag.
    void CommandError(std::string_view text);

    // Where an interactive run hands its command for recording: the script recorder
    // until another is set; empty turns it off.
    void SetRecorder(std::function<void(const ProcedureCommand&)> recorder) {
        recorder_ = std::move(recorder);
    }

    // What a procedure run works with.
    ProcedureServices Services();

    // ---- COMPUTE and XCOMPUTE.
    // The size of the text fields XCOMPUTE creates (1 to 254): the last string compute's,
    // or SET SLENGTH's.
    int StringSize() const { return string_size_; }
    // What a compute run works with; `recorded` hands its command to the recorder.
    ComputeServices ComputeServicesFor(bool recorded);
    // `Transform1Click` after its dialog was accepted: the numeric compute, recorded.
    ComputeResult Transform1Click(const ComputeRequest& request);
    // `STransform1Click` after its dialog: the string compute into fields of
    // `string_size` positions, which later XCOMPUTE commands use too; recorded.
    ComputeResult STransform1Click(const ComputeRequest& request, int string_size);

    // ---- Scripts.
    // Where scripts show boxes, the backdrop and windows; without one those commands stop
    // the script with an error.
    void SetScriptScreen(ScriptScreen* screen) { screen_ = screen; }
    // How scripts open data files (the desktop adds its file history and session
    // backup); OpenDataFile until one is set.
    void SetDataFileOpener(std::function<bool(const std::filesystem::path&)> opener) {
        data_file_opener_ = std::move(opener);
    }
    // Where PRINT hands what it prints; without it nothing is printed.
    void SetPrinter(std::function<void(const PrintRequest&)> printer) {
        printer_ = std::move(printer);
    }
    // The editor following a run: the script shown and the line about to run.
    void SetScriptFollower(std::function<void(const ScriptDocument&, int)> follower) {
        follower_ = std::move(follower);
    }
    // The archive password of encrypted scripts, from the settings.
    std::string ScriptPassword() const;
    // `OpenScriptFile`: reads a script (".SCR" added to a name without extension) into
    // the editor's document; an encrypted one stops recording. The document is unchanged
    // when reading fails.
    ScriptFileResult OpenScriptFile(const std::filesystem::path& path);
    // Save and Save as of the editor's script (".SCZ" encrypts it).
    ScriptFileResult SaveScriptFile(const std::filesystem::path& path);
    // What a script run works with.
    ScriptServices ScriptServicesFor();
    // `RunScript` on the editor's document.
    RunResult RunScript(const RunRequest& request = {});
    // QUIT was met in a script: the program should end.
    bool QuitRequested() const { return quit_requested_; }

private:
    UserInterface& ui_;
    TIniMem settings_;
    Preferences preferences_;
    VariableSelection selection_;
    IndexViewKeeper view_keeper_;
    DataFile data_file_;
    AnalysisContext context_;
    Notebook notebook_;
    ChartBook charts_;
    ScriptDocument script_;
    ScriptRecorder script_recorder_;
    std::function<void(const ProcedureCommand&)> recorder_;
    int string_size_ = kDefaultStringSize;
    ScriptScreen* screen_ = nullptr;
    std::function<bool(const std::filesystem::path&)> data_file_opener_;
    std::function<void(const PrintRequest&)> printer_;
    std::function<void(const ScriptDocument&, int)> follower_;
    bool quit_requested_ = false;
};

}  // namespace vorlant
