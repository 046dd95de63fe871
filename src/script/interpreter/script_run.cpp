/*
 * Runs a script statement by statement and holds the state that command handlers work with. The
 * frame stack starts with the editor's document. CALL pushes a frame, and Run pops frames as
 * called scripts end until the bottom frame ends, the run is interrupted or QUIT is met.
 * ExecuteCommand finds the command word, substitutes text according to the command's scope, reads
 * variable lists, dispatches the command and reports option messages; reported_ marks how far the
 * current command's messages have been shown. The interrupted flag in services_.context is shared
 * with the UI layer and is cleared at both the start and the end of a run. Flow methods only
 * change next_line_, frames or flags, and the loop in Run then acts on them.
 */
#include "script/interpreter/script_run.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "analysis/context/analysis_context.h"
#include "analysis/context/command_error.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/variable_selection.h"
#include "core/options/option_readers.h"
#include "core/options/variable_lists.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/io_error.h"
#include "core/ui/script_screen.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "output/notebook/notebook.h"
#include "platform/files/file_names.h"
#include "platform/text/date_time.h"
#include "script/document/script_file.h"
#include "script/interpreter/substitution.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

// Catalogue entries for the messages this file reports.
constexpr int kTextGosubTooDeep = 436;
constexpr int kTextUnknownCommand = 652;
constexpr int kTextUnableToCall = 668;
constexpr int kTextLabel = 685;
constexpr int kTextLabelNotFound = 686;

// GOSUB and CALL nest at most this deep.
constexpr std::size_t kMaxNesting = 100;

// Units of $$DELAY and $CURRENT_TIME: 1/100000 of a day.
constexpr double kTimeUnitsPerDay = 100000;
// Converts steady-clock seconds into days for $$DELAY.
constexpr double kSecondsPerDay = 86400;

// For example, 0.5 days gives "50000.0": always one decimal.
std::string TimeUnits(double days) {
    return fmt::format("{:.1f}", days * kTimeUnitsPerDay);
}

// The position of the current record in the table's order, from 1; 0 without one.
std::uint32_t CurrentPosition(const Table& table) {
    // Record number 0 means there is no current record.
    std::uint32_t record = table.RecordNumber();
    if (record == 0) return 0;
    if (const RecordOrder* order = table.Order()) {
        // A record outside the order counts as position 0.
        std::optional<std::size_t> position = order->PositionOf(record);
        return position ? static_cast<std::uint32_t>(*position + 1) : 0;
    }
    // Without an order, the position is found by a linear search of the visible records: with
    // visible {3,7,9}, record 7 is at position 2.
    std::vector<std::uint32_t> visible = table.VisibleRecords();
    auto found = std::find(visible.begin(), visible.end(), record);
    return found == visible.end() ? 0 : static_cast<std::uint32_t>(found - visible.begin() + 1);
}

// The statement's own ";" at the end of its last line.
void DropStatementEnd(std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string& last = lines.back();
    // For example, "X = 1 ;" becomes "X = 1". Only the last line loses its ';'.
    if (!last.empty() && last.back() == ';')
        last = Trim(std::string_view(last).substr(0, last.size() - 1));
}

}  // namespace

RunResult RunScript(ScriptServices& services, ScriptDocument& document, const RunRequest& request) {
    ScriptRun run(services, document);
    return run.Run(request);
}

ScriptRun::ScriptRun(ScriptServices& services, ScriptDocument& document) : services_(services) {
    // return_line 0 and last_line 0: nothing to return to, and run to the end. The timer starts
    // here, so $$DELAY counts from construction until StartTimer is called again.
    frames_.push_back({&document, 0, 0, {}});
    StartTimer();
}

RunResult ScriptRun::Run(const RunRequest& request) {
    AnalysisContext& context = services_.context;
    context.script_running = true;
    context.interrupted = false;
    next_line_ = 1;
    if (request.mode == RunMode::kSelection || request.mode == RunMode::kFromCursor) {
        // The first line is clamped to 1.
        next_line_ = std::max(1, request.first_line);
    }
    if (request.mode == RunMode::kSelection) {
        int last = request.ends_at_first_column ? request.last_line - 1 : request.last_line;
        frames_.back().last_line = std::max(last, 0);
        // When the range is empty, last can be 0, which would otherwise mean "to the end", so the
        // start is moved past the end instead. A selection from 5 to 5 at the first column gives
        // last 4 and runs nothing.
        if (last < next_line_) next_line_ = Script().LineCount() + 1;
    }
    // Cleared so that the LastScriptError read after the loop belongs to this run.
    services_.ui.ForgetScriptError();
    while (!Interrupted() && !quit_) {
        const Frame& frame = frames_.back();
        int limit = frame.script->LineCount();
        if (frame.last_line > 0) limit = std::min(limit, frame.last_line);
        // stop_ is reset so that a STOP in a called script ends only that script.
        if (stop_ || next_line_ > limit) {
            stop_ = false;
            // The bottom frame ending ends the run; next_line_ stays as it is for the caret.
            if (frames_.size() == 1) break;
            // return_line was read before pop_back, which destroys the frame.
            next_line_ = frame.return_line;
            frames_.pop_back();
            continue;
        }
        Statement statement = CollectStatement(*frame.script, next_line_);
        // next_line_ is advanced before executing, so GoTo, Return and Call can overwrite it.
        next_line_ = statement.last_line + 1;
        if (!statement.Empty()) {
            if (services_.follow) services_.follow(*frame.script, statement.FirstLine());
            services_.ui.SetScriptLine(statement.FirstLine());
            Execute(statement);
            services_.ui.SetScriptLine(0);
        }
        // With escape on, each statement is followed by event processing, and that can interrupt
        // the run.
        if (escape_ && services_.ui.ProcessEvents()) Interrupt();
    }
    RunResult result;
    result.completed = !Interrupted();
    result.quit = quit_;
    result.cursor_line = result.completed ? next_line_ : failed_line_;
    // After an interruption inside a called script, this is the called script's file.
    result.script = Script().FileName();
    // A stop with no error text, such as a box's stop question, produces no ScriptError.
    if (!result.completed && !services_.ui.LastScriptError().empty()) {
        result.error = ScriptError{services_.ui.LastScriptError(), failed_line_, result.script};
    }
    EndRun(result.completed);
    return result;
}

void ScriptRun::Execute(const Statement& statement) {
    // Kept for FailAt, Gosub, BlockClosed and the failed line.
    statement_ = statement;
    std::vector<std::string> lines = statement.lines;
    std::vector<std::string> block = statement.block;
    // IF and MENU leave a follow-up command through ExecuteNext. It runs as a one-line command
    // with no block, repeatedly, until no further command is left or the run is interrupted.
    for (;;) {
        ExecuteCommand(std::move(lines), std::move(block));
        if (Interrupted() || !next_command_) break;
        lines = {*next_command_};
        block.clear();
        next_command_.reset();
    }
    // Drops a follow-up left pending by an interrupted command.
    next_command_.reset();
}

void ScriptRun::ExecuteCommand(std::vector<std::string> lines, std::vector<std::string> block) {
    // Each command gets a new CommandText, so the count of reported messages starts over.
    reported_ = 0;
    block_.clear();
    std::string word = FirstWord(lines.front());
    const ScriptCommand* command = FindScriptCommand(word);
    if (command == nullptr) {
        CommandError(CatalogueText(kTextUnknownCommand) + word);
        failed_line_ = statement_.FirstLine();
        return;
    }
    if (!CommandAvailable(*command)) {
        // The check may already have interrupted the run with its own message, so no second error
        // is added.
        if (!Interrupted())
            CommandError(Trim(command->word) + ": " + CatalogueText(catalogue::kNotAvailableYet));
        failed_line_ = statement_.FirstLine();
        return;
    }
    lines.front() = AfterFirstWord(lines.front());
    if (command->substitution != SubstitutionScope::kOwn) {
        // kAll substitutes every line and the block, and other shared scopes substitute only the
        // first line; kOwn commands substitute for themselves.
        std::size_t count = command->substitution == SubstitutionScope::kAll ? lines.size() : 1;
        for (std::size_t i = 0; i < count; ++i) lines[i] = Substitute(lines[i]);
        if (command->substitution == SubstitutionScope::kAll) {
            for (std::string& line : block) line = Substitute(line);
        }
    }
    DropStatementEnd(lines);
    block_ = std::move(block);
    CommandText text(std::move(lines));
    // A failed read reports and interrupts, so the dispatch below is skipped.
    if (command->variables == VariablePart::kOneList ||
        command->variables == VariablePart::kTwoLists) {
        ReadVariables(command->variables, text);
    }
    if (!Interrupted()) {
        switch (command->action) {
            case CommandAction::kHandler: command->handler(*this, text); break;
            case CommandAction::kProcedure: RunProcedure(*command->procedure, text); break;
            case CommandAction::kIgnored:
            case CommandAction::kMissing: break;
        }
        // Shows the messages the handler's readers left that were not already reported.
        Report(text);
    }
    // Any interruption, from the handler or from reporting, records the failing line.
    if (Interrupted()) FailAt(text);
}

bool ScriptRun::RequireProcedure(const ProcedureRow& row) {
    if (row.Available()) return true;
    CommandError(std::string(row.command_word) + ": " + CatalogueText(catalogue::kNotAvailableYet));
    return false;
}

void ScriptRun::RunProcedure(const ProcedureRow& row, CommandText& text) {
    // Without a run_procedure service nothing runs, but the messages are still marked as reported.
    if (services_.run_procedure) services_.run_procedure(row, text);
    // The run reported the messages of the options it read.
    MarkReported(text);
}

bool ScriptRun::ReadVariables(VariablePart part, CommandText& text) {
    const DataFile& file = services_.data_file;
    std::vector<std::string> names;
    // The variable names are checked against the dictionary only while a data file is open;
    // otherwise nullptr is passed.
    if (file.IsOpen()) {
        for (const VariableInfo& variable : file.dictionary().variables) {
            names.push_back(variable.name);
        }
    }
    VariableLists lists =
        ParseVariableLists(text, file.IsOpen() ? &names : nullptr,
                           part == VariablePart::kTwoLists ? VariableListShape::kTwoLists
                                                           : VariableListShape::kOneList);
    // On failure the current variable choice is left unchanged.
    if (!Report(text)) return false;
    services_.selection.x_names = std::move(lists.x);
    services_.selection.y_names = std::move(lists.y);
    // Tells EndRun that an analysis ran, which allows windows to be brought to the front.
    read_variables_ = true;
    return true;
}

void ScriptRun::FailAt(const CommandText& command) {
    failed_line_ = statement_.FirstLine();
    const std::vector<std::string>& lines = command.Lines();
    // Finds the first non-empty entry of command.Lines() and takes the statement line at the same
    // index. With lines {"", "X"} and line numbers {10, 11}, the result is 11; if there is none,
    // the first line is used.
    for (std::size_t i = 0; i < lines.size() && i < statement_.line_numbers.size(); ++i) {
        if (!lines[i].empty()) {
            failed_line_ = statement_.line_numbers[i];
            break;
        }
    }
}

void ScriptRun::EndRun(bool completed) {
    AnalysisContext& context = services_.context;
    if (services_.screen != nullptr) services_.screen->HideBackdrop();
    // Windows come to the front only after a completed run that read variables; the chart window
    // only if the chart count differs from context.charts_at_start.
    if (completed && read_variables_) {
        if (services_.charts.page_count() != context.charts_at_start &&
            services_.preferences.PopUpGraph()) {
            services_.ui.BringToFront(DocumentWindow::kCharts);
        }
        if (services_.preferences.PopUpStat()) {
            services_.ui.BringToFront(DocumentWindow::kNotebook);
        }
    }
    // Both flags are cleared so that interactive work after the run is not seen as interrupted.
    context.script_running = false;
    context.interrupted = false;
}

void ScriptRun::CommandError(std::string_view text) {
    vorlant::CommandError(services_.ui, services_.context, text);
}

bool ScriptRun::Report(const CommandText& command) {
    const std::vector<OptionMessage>& messages = command.Messages();
    // Starts from reported_, so calling Report again shows each message only once.
    for (; reported_ < messages.size(); ++reported_) {
        const OptionMessage& message = messages[reported_];
        if (message.command_error) {
            CommandError(message.text);
        } else {
            services_.ui.ShowError(message.text);
        }
    }
    if (command.Interrupted()) services_.context.interrupted = true;
    return !Interrupted();
}

bool ScriptRun::Accept(CommandText& command) {
    // CheckLeftovers runs before Report so that its messages are shown too; both checks must pass.
    bool clean = CheckLeftovers(command);
    return Report(command) && clean;
}

void ScriptRun::MarkReported(const CommandText& command) {
    reported_ = command.Messages().size();
}

bool ScriptRun::Interrupted() const {
    return services_.context.interrupted;
}

void ScriptRun::Interrupt() {
    services_.context.interrupted = true;
}

void ScriptRun::GoTo(std::string_view label) {
    // FindLabel returns 0 when the label is not found.
    int line = FindLabel(Script(), label);
    if (line == 0) {
        CommandError(CatalogueText(kTextLabel) + Trim(label) + CatalogueText(kTextLabelNotFound));
        return;
    }
    // Execution resumes on the line after the label.
    next_line_ = line + 1;
}

void ScriptRun::Gosub(std::string_view label) {
    // Each frame has its own stack, so a CALLed script cannot RETURN into its caller.
    std::vector<int>& stack = frames_.back().gosub;
    if (stack.size() >= kMaxNesting) {
        CommandError(CatalogueText(kTextGosubTooDeep));
        return;
    }
    int return_line = statement_.last_line;
    GoTo(label);
    // The return line is pushed only if the jump succeeded.
    if (!Interrupted()) stack.push_back(return_line);
}

void ScriptRun::Return() {
    std::vector<int>& stack = frames_.back().gosub;
    // A RETURN with no GOSUB pending is ignored.
    if (stack.empty()) return;
    next_line_ = stack.back() + 1;
    stack.pop_back();
}

void ScriptRun::Call(const fs::path& file) {
    // Up to kMaxNesting + 1 frames are allowed; the GOSUB message is reused with CALL in its
    // place.
    if (frames_.size() > kMaxNesting) {
        CommandError(ReplaceAll(CatalogueText(kTextGosubTooDeep), "GOSUB", "CALL"));
        return;
    }
    fs::path name = ScriptFilePath(file);
    std::optional<fs::path> found =
        Locate(name, {ScriptFolder(), fs::path(services_.preferences.ScriptDirectory())});
    if (!found) {
        CommandError(CatalogueText(kTextUnableToCall) + file.string());
        return;
    }
    auto script = std::make_unique<ScriptDocument>();
    ScriptFileResult read = ReadScriptFile(*found, *script, services_.script_password);
    if (!read.Ok()) {
        CommandError(
            CatalogueText(kTextUnableToCall) + file.string() + ": " +
            (read.io_result != IoResult::kOk ? IoResultText(read.io_result) : read.archive_error));
        return;
    }
    // next_line_ already points past the CALL statement, so the caller resumes there. called_ owns
    // the document, and the unique_ptr keeps its address stable when the vector grows.
    frames_.push_back({script.get(), next_line_, 0, {}});
    called_.push_back(std::move(script));
    next_line_ = 1;
}

void ScriptRun::Stop() {
    stop_ = true;
}

void ScriptRun::Quit() {
    // quit_ ends the loop in Run after the current statement.
    quit_ = true;
    if (services_.quit) services_.quit();
}

void ScriptRun::ExecuteNext(std::string command) {
    next_command_ = std::move(command);
}

std::string ScriptRun::Substitute(std::string_view text) const {
    SubstitutionSource source;
    // The $ lookup is set up only when the text contains '$'. System values take precedence over
    // script variables of the same name.
    if (text.find('$') != std::string_view::npos) {
        source.dollar = [this](std::string_view name) -> std::optional<std::string> {
            if (std::optional<std::string> value = SystemValue(name)) return value;
            if (const ScriptVariable* variable = variables_.Find(name)) return variable->value;
            return std::nullopt;
        };
    }
    source.field = [this](std::string_view name) { return FieldValue(name); };
    return vorlant::Substitute(text, source);
}

std::optional<std::string> ScriptRun::SystemValue(std::string_view name) const {
    const DataFile& file = services_.data_file;
    // Read once, so that every date part comes from the same moment.
    double now = NowAsDayNumber();
    if (name == "$$DELAY") {
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - timer_start_;
        // For example, 60 seconds gives 60 / 86400 * 100000, which is "69.4".
        return TimeUnits(elapsed.count() / kSecondsPerDay);
    }
    if (name == "$NB_RECORDS") {
        return std::to_string(file.IsOpen() ? file.table().RecordCount() : 0);
    }
    // Only the fraction of the day is used, so noon gives "50000.0".
    if (name == "$CURRENT_TIME") return TimeUnits(now - std::floor(now));
    CivilDate today = DateFromDayNumber(now);
    if (name == "$CURRENT_YEAR") return std::to_string(today.year);
    if (name == "$CURRENT_MONTH") return std::to_string(today.month);
    if (name == "$CURRENT_DAY") return std::to_string(today.day);
    if (name == "$CURRENT_WEEKDAY") {
        // Day 0 (30 December 1899) was a Saturday; Sunday is 1.
        auto day = static_cast<long long>(std::floor(now));
        // Day 0 gives 7 (Saturday), and day 1 gives (1 + 6) % 7 + 1 = 1 (Sunday).
        return std::to_string((day % 7 + 6) % 7 + 1);
    }
    if (name == "$CURRENT_RECNO" || name == "$CURRENT_RECORD") {
        // The position in the table's order, not the physical record number.
        return std::to_string(file.IsOpen() ? CurrentPosition(file.table()) : 0);
    }
    if (name == "$CURRENT_PAGENO") return std::to_string(services_.notebook.CurrentPage());
    if (name == "$CURRENT_CHARTNO") return std::to_string(services_.charts.current_page());
    if (name == "$FIRST_RECORD" || name == "$LAST_RECORD") {
        // On the record itself, not only after moving past it, so that a loop that stops
        // on the last record handles it once; an empty file is at both ends.
        if (!file.IsOpen()) return "0";
        std::uint32_t count = file.table().RecordCount();
        std::uint32_t position = CurrentPosition(file.table());
        // For example, with 5 records and position 5, $LAST_RECORD is "1". With no current record
        // the position is 0, so neither is true unless the file is empty.
        bool at_end = count == 0 || position == (name == "$FIRST_RECORD" ? 1 : count);
        return at_end ? "1" : "0";
    }
    return std::nullopt;
}

std::optional<std::string> ScriptRun::FieldValue(std::string_view name) const {
    const DataFile& file = services_.data_file;
    if (!file.IsOpen()) return std::nullopt;
    int field = file.table().FieldIndex(name);
    if (field < 0) return std::nullopt;
    // Unknown fields, or a closed file, leave the reference unreplaced; field text is trimmed.
    return Trim(file.table().GetText(field));
}

std::optional<fs::path> ScriptRun::Locate(const fs::path& file,
                                          const std::vector<fs::path>& folders) const {
    std::error_code error;
    // An empty name is never looked up.
    if (file.empty()) return std::nullopt;
    auto found = [&error](const fs::path& candidate) -> std::optional<fs::path> {
        // The name is matched without regard to case, and only regular files count.
        std::optional<fs::path> named = FindFileIgnoringCase(candidate);
        if (!named || !fs::is_regular_file(*named, error)) return std::nullopt;
        return fs::absolute(*named, error);
    };
    if (std::optional<fs::path> given = found(file)) return given;
    // An absolute name that is not found is not tried again inside the folders.
    if (file.is_absolute()) return std::nullopt;
    for (const fs::path& folder : folders) {
        if (folder.empty()) continue;
        if (std::optional<fs::path> beside = found(folder / file)) return beside;
    }
    return std::nullopt;
}

fs::path ScriptRun::ScriptFolder() const {
    return Script().FileName().parent_path();
}

fs::path ScriptRun::WorkingFolder() const {
    if (!services_.working_folder.empty()) return services_.working_folder;
    std::error_code error;
    // On failure, current_path gives an empty path, which stands for the current folder.
    return fs::current_path(error);
}

}  // namespace vorlant
