#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "analysis/context/analysis_context.h"
#include "analysis/frame/procedure.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/variable_selection.h"
#include "core/settings/ini_mem.h"
#include "core/settings/preferences.h"
#include "output/charts/chart_book.h"
#include "output/notebook/notebook.h"

namespace vorlant {

class CommandText;
class UserInterface;

// The program's one owner of everything that lives for the session, in place of the
// main window: the settings store and preferences, the open data file, the variable
// choice, the analysis context, the notebook and the chart book (later also the script
// and the recorder). It hands each lower module references to what it needs, and every
// operation the desktop hangs on a window (opening a file, the dispatchers) is reachable
// from here, for the desktop, the command line and tests alike. The message catalogue is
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

    // Where an interactive run hands its command for recording; empty turns it off.
    void SetRecorder(std::function<void(const ProcedureCommand&)> recorder) {
        recorder_ = std::move(recorder);
    }

    // What a procedure run works with.
    ProcedureServices Services();

private:
    UserInterface& ui_;
    TIniMem settings_;
    Preferences preferences_;
    VariableSelection selection_;
    DataFile data_file_;
    AnalysisContext context_;
    Notebook notebook_;
    ChartBook charts_;
    std::function<void(const ProcedureCommand&)> recorder_;
};

}  // namespace vorlant
