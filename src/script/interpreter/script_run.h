#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/boxes/box_commands.h"
#include "script/document/script_document.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_variables.h"
#include "script/interpreter/statement.h"
#include "script/recorder/recorded_commands.h"
#include "transform/compute/compute_run.h"

namespace vorlant {

class ChartBook;
class CommandText;
class DataFile;
class Notebook;
class Preferences;
class ScriptScreen;
class TIniMem;
class UserInterface;
struct AnalysisContext;
struct VariableSelection;

// A PRINT command: what to print, the page range (0 to 0: all) and, for the script, the
// lines laid out for the printer under the job title.
struct PrintRequest {
    PrintedDocument document = PrintedDocument::kNotebook;
    int from = 0;
    int to = 0;
    std::string title;
    std::vector<std::string> lines;
};

// What a script run works with and reports to, handed in by the session. The parts
// that live above the interpreter (the procedure table, the program's end, printing)
// are reached through the functions.
struct ScriptServices {
    UserInterface& ui;
    AnalysisContext& context;
    VariableSelection& selection;
    DataFile& data_file;
    Preferences& preferences;
    Notebook& notebook;
    ChartBook& charts;
    // COMPUTE and XCOMPUTE runs (nothing recorded from scripts).
    ComputeServices compute;
    // The size of the text fields XCOMPUTE creates; SET SLENGTH changes it.
    int& string_size;
    // Boxes, backdrop and windows; without one those commands stop with an error.
    ScriptScreen* screen = nullptr;
    // Where SET takes the preferences back from when it fails; nullptr for nowhere.
    TIniMem* settings = nullptr;
    // The password of encrypted scripts (CALL of a .SCZ file).
    std::string script_password;
    // Where DATA leaves its data file TEMP.DBF; empty for the current folder.
    std::filesystem::path working_folder;

    // Opens a data file as the desktop does (file history, session backup).
    std::function<bool(const std::filesystem::path&)> open_data_file;
    // Runs a procedure on the command's options, the variables being chosen; whether it
    // ran.
    std::function<bool(const ProcedureRow& row, CommandText& command)> run_procedure;
    // The WEIGHT command: false after saying why the name was refused.
    std::function<bool(std::string_view name)> weight;
    // QUIT: the program ends when the run is over.
    std::function<void()> quit;
    // PRINT; without it printing is reported as unavailable.
    std::function<void(const PrintRequest&)> print;
    // The editor follows the run: the script shown (CALL changes it) and the line of the
    // statement about to run.
    std::function<void(const ScriptDocument& script, int line)> follow;
};

// `RunScript`'s modes, as the editor's commands call it.
enum class RunMode {
    kAll = 0,         // the whole script from line 1
    kSelection = 1,   // from the selection's first line to its last
    kFromCursor = 2,  // from the cursor's line to the end
    kAtStart = 4,     // the whole script, at program start
};

struct RunRequest {
    RunMode mode = RunMode::kAll;
    int first_line = 1;  // the selection's first line, or the cursor's line
    int last_line = 0;   // the selection's last line
    // A selection that ends at the first column of its last line stops before that line.
    bool ends_at_first_column = false;
};

// The command error a run stopped on.
struct ScriptError {
    std::string text;
    // The failing statement's line (its line that held an invalid option), in `script`.
    int line = 0;
    std::filesystem::path script;
};

struct RunResult {
    // Ran to its end (or to STOP or QUIT) without a command error or a stop.
    bool completed = false;
    // QUIT was met.
    bool quit = false;
    // Where the editor's caret goes: after the last statement run, or on the statement
    // that failed (on its line that held an invalid option).
    int cursor_line = 1;
    // The script that was running when the run ended (the caller once a CALL returned).
    std::filesystem::path script;
    // Set when a command error stopped the run, for the editor to select the statement.
    std::optional<ScriptError> error;
};

// `RunScript`: runs the document statement by statement in the mode asked. CALL runs
// other scripts from their files and comes back; the document itself is left as it was.
RunResult RunScript(ScriptServices& services, ScriptDocument& document,
                    const RunRequest& request = {});

// The state of one run, as the command handlers see it.
class ScriptRun {
public:
    ScriptRun(ScriptServices& services, ScriptDocument& document);
    ScriptRun(const ScriptRun&) = delete;
    ScriptRun& operator=(const ScriptRun&) = delete;

    RunResult Run(const RunRequest& request);

    ScriptServices& services() { return services_; }
    UserInterface& ui() { return services_.ui; }
    ScriptVariables& variables() { return variables_; }
    BoxSettings& boxes() { return boxes_; }
    // The script running now (a called one during a CALL).
    const ScriptDocument& Script() const { return *frames_.back().script; }
    // The script in the editor, which the run started with.
    ScriptDocument& EditorScript() { return *frames_.front().script; }
    // The block of the command being executed (BOX ... ENDBOX), substituted when the
    // command substitutes its statement; empty for other commands.
    const std::vector<std::string>& Block() const { return block_; }
    // Whether the statement's block reached its end word.
    bool BlockClosed() const { return statement_.block_closed; }

    // ---- Reporting. A command error is shown and stops the script before its next
    // statement.
    void CommandError(std::string_view text);
    // Reports what the readers left in `command` since the last report; false when the
    // command must not act.
    bool Report(const CommandText& command);
    // The leftover check, then Report: whether the command may act.
    bool Accept(CommandText& command);
    // The messages of `command` were reported by someone else (a procedure run).
    void MarkReported(const CommandText& command);
    bool Interrupted() const;
    // A box's stop question was answered Yes.
    void Interrupt();

    // ---- Flow.
    void GoTo(std::string_view label);
    void Gosub(std::string_view label);
    void Return();
    // Runs another script from its first line, then continues after this statement.
    void Call(const std::filesystem::path& file);
    // Ends the running script (back to its caller, if any).
    void Stop();
    void Quit();
    // IF and MENU: the text runs next as a command, in place of the rest of this
    // statement.
    void ExecuteNext(std::string command);
    void StartTimer() { timer_start_ = std::chrono::steady_clock::now(); }
    // The escape switch of SET ESCAPE: whether pending input is let through after each
    // statement.
    void SetEscape(bool escape) { escape_ = escape; }

    // ---- Values and files.
    // Script variables, system variables and data references replaced in `text`.
    std::string Substitute(std::string_view text) const;
    // The file as given, then in each of `folders` in order (empty ones skipped), made
    // absolute; nullopt when it is nowhere.
    std::optional<std::filesystem::path> Locate(
        const std::filesystem::path& file, const std::vector<std::filesystem::path>& folders) const;
    // The folder of the running script; empty while it is untitled.
    std::filesystem::path ScriptFolder() const;
    // The folder DATA works in.
    std::filesystem::path WorkingFolder() const;

    // Reads a command's variable part into the variable choice; false when it failed.
    bool ReadVariables(VariablePart part, CommandText& text);
    // Whether the procedure is built; when it is not, the script stops with a message
    // naming it.
    bool RequireProcedure(const ProcedureRow& row);
    // Runs the procedure on the variables chosen.
    void RunProcedure(const ProcedureRow& row, CommandText& text);

private:
    struct Frame {
        ScriptDocument* script = nullptr;
        int return_line = 0;  // the caller's line to continue at
        int last_line = 0;    // 0: to the end
        std::vector<int> gosub;
    };

    void Execute(const Statement& statement);
    void ExecuteCommand(std::vector<std::string> lines, std::vector<std::string> block);
    void FailAt(const CommandText& command);
    void EndRun(bool completed);
    std::optional<std::string> SystemValue(std::string_view name) const;
    std::optional<std::string> FieldValue(std::string_view name) const;

    ScriptServices& services_;
    std::vector<Frame> frames_;
    std::vector<std::unique_ptr<ScriptDocument>> called_;  // the scripts CALL loaded
    ScriptVariables variables_;
    BoxSettings boxes_;
    Statement statement_;
    std::vector<std::string> block_;
    int next_line_ = 0;
    bool stop_ = false;
    bool quit_ = false;
    bool escape_ = true;
    bool read_variables_ = false;
    std::optional<std::string> next_command_;
    std::size_t reported_ = 0;
    int failed_line_ = 0;
    std::chrono::steady_clock::time_point timer_start_;
};

}  // namespace vorlant
