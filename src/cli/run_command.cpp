/*
 * Parses the run subcommand's arguments, builds a batch session whose script screen writes to
 * standard output, loads the script from a file or from the -e text, runs it from the start, then
 * writes what it left. Two rules are checked after the last word: a script or text must be given,
 * and --chart-format needs --charts. Answers are read and the printer replaced before the script
 * is loaded. WriteDocuments runs even when the script stopped early, and the status is 0 only when
 * the run completed and every write succeeded.
 */
#include "cli/run_command.h"

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "cli/offscreen_painting.h"
#include "core/settings/settings_files.h"
#include "core/ui/io_error.h"
#include "output/notebook/notebook_export.h"
#include "output/notebook/notebook_file.h"
#include "output/painter/chart_export.h"
#include "platform/files/file_names.h"
#include "platform/files/safe_file.h"
#include "script/document/script_file.h"
#include "script/interpreter/command_table.h"
#include "shell/batch/batch_script_screen.h"
#include "shell/batch/batch_user_interface.h"
#include "shell/session/session.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "vorlant run";
constexpr std::string_view kUsage =
    "Usage: vorlant run SCRIPT | -e TEXT [--answers FILE] [--text FILE]\n"
    "                   [--notebook FILE.VNB] [--charts DIR [--chart-format png|svg|pdf]]\n"
    "       vorlant run --commands\n"
    "The notebook's pages go to standard output unless --text names a file; charts are\n"
    "written as DIR/NAME-N.FORMAT, NAME being the script's name (\"script\" for -e).\n";

// text is set only by -e, which is how -e runs are told from script files. An empty path means its
// option was not given.
struct Request {
    fs::path script;
    std::optional<std::string> text;
    fs::path answers;
    fs::path text_file;
    fs::path notebook;
    fs::path charts;
    ChartExportFormat chart_format = ChartExportFormat::kPng;
    bool commands = false;
};

std::optional<Request> ParseArguments(std::span<char* const> arguments, std::string& error) {
    Request request;
    bool format_given = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        bool has_value = i + 1 < arguments.size();
        std::string_view value = has_value ? std::string_view(arguments[i + 1]) : "";
        // Stores the next word as a path and skips it. A repeated option keeps the last path.
        auto take = [&](fs::path& target) {
            target = value;
            ++i;
            return true;
        };
        if (word == "--commands") {
            request.commands = true;
        } else if (word == "-e" && has_value && !request.text) {
            request.text = std::string(value);
            ++i;
        } else if (word == "--answers" && has_value) {
            take(request.answers);
        } else if (word == "--text" && has_value) {
            take(request.text_file);
        } else if (word == "--notebook" && has_value) {
            take(request.notebook);
        } else if (word == "--charts" && has_value) {
            take(request.charts);
        } else if (word == "--chart-format" && has_value) {
            // A name that resolves to any format other than PNG, SVG or PDF is refused just like
            // an unknown name.
            std::optional<ChartExportFormat> format = ChartExportFormatNamed(value);
            if (!format ||
                (*format != ChartExportFormat::kPng && *format != ChartExportFormat::kSvg &&
                 *format != ChartExportFormat::kPdf)) {
                error = "--chart-format takes png, svg or pdf";
                return std::nullopt;
            }
            request.chart_format = *format;
            format_given = true;
            ++i;
        } else if (request.script.empty() && !word.empty() && word.front() != '-') {
            request.script = word;
        } else {
            error = "unexpected argument '" + std::string(word) + "'";
            return std::nullopt;
        }
    }
    // --commands skips the remaining checks, so "run --commands -e x" only lists the commands.
    if (request.commands) return request;
    // True when both or neither were given, so a script file together with -e, or nothing at all,
    // is refused.
    if (request.script.empty() == !request.text.has_value()) {
        error = "give either a script file or -e TEXT";
        return std::nullopt;
    }
    if (format_given && request.charts.empty()) {
        error = "--chart-format needs --charts DIR";
        return std::nullopt;
    }
    return request;
}

// Tries a case-insensitive match for the file first and falls back to the path as given. The bytes
// are decoded like a script, and each line becomes one answer, in order.
bool ReadAnswers(const fs::path& path, std::deque<std::string>& answers) {
    std::string bytes;
    if (int error = ReadWholeFile(FindFileIgnoringCase(path).value_or(path), bytes); error != 0) {
        std::cerr << kProgram << ": cannot read '" << path.string()
                  << "': " << IoResultText(IoResultOfFile(error, path)) << '\n';
        return false;
    }
    ScriptDocument lines = ScriptDocument::FromText(DecodeScriptText(bytes));
    answers.assign(lines.Lines().begin(), lines.Lines().end());
    return true;
}

// With -e the text replaces the session's script directly. Otherwise the file is opened through
// the session, and a failure shows the I/O reason when there is one, else the archive error.
bool LoadScript(Session& session, const Request& request) {
    if (request.text) {
        session.script() = ScriptDocument::FromText(*request.text);
        return true;
    }
    ScriptFileResult read =
        session.OpenScriptFile(FindFileIgnoringCase(request.script).value_or(request.script));
    if (read.Ok()) return true;
    std::cerr << kProgram << ": cannot read '" << request.script.string() << "': "
              << (read.io_result != IoResult::kOk ? IoResultText(read.io_result)
                                                  : read.archive_error)
              << '\n';
    return false;
}

// Writes what the run left: the listing, the notebook file, the charts.
bool WriteDocuments(Session& session, const Request& request) {
    // written turns false on any failure but writing goes on, so a failed listing still lets the
    // notebook and the charts be saved.
    bool written = true;
    auto failed = [&](const fs::path& path, const std::string& why) {
        std::cerr << kProgram << ": cannot write '" << path.string() << "': " << why << '\n';
        written = false;
    };
    Notebook& notebook = session.notebook();
    if (request.text_file.empty()) {
        for (const std::string& line : ExportPlainLines(notebook)) std::cout << line << '\n';
        std::cout.flush();
    } else if (IoResult result = WriteTextExport(notebook, request.text_file);
               result != IoResult::kOk) {
        failed(request.text_file, IoResultText(result));
    }
    if (!request.notebook.empty()) {
        if (IoResult result = SaveNotebookFile(notebook, request.notebook);
            result != IoResult::kOk) {
            failed(request.notebook, IoResultText(result));
        }
    }
    const ChartBook& charts = session.charts();
    // Without a charts folder or any chart pages, nothing more is written and the Qt application
    // object is never created.
    if (request.charts.empty() || charts.page_count() == 0) return written;
    std::error_code error;
    fs::create_directories(request.charts, error);
    if (error) {
        failed(request.charts, error.message());
        return false;
    }
    EnsureGuiApplication();
    ChartPreferences preferences = UserChartPreferences();
    // Example: the script reports/week.vsc with --charts out gives the prefix out/week-.
    // ChartExportPath then adds page numbers 1, 2 and so on, and the format.
    std::string name = request.text ? "script" : request.script.stem().string();
    fs::path prefix = request.charts / (name + "-");
    for (int number = 1; number <= charts.page_count(); ++number) {
        fs::path path = ChartExportPath(prefix, number, request.chart_format);
        if (IoResult result =
                ExportChartPage(charts.page(number), preferences, request.chart_format, path);
            result != IoResult::kOk) {
            failed(path, IoResultText(result));
        }
    }
    return written;
}

}  // namespace

int RunRunCommand(std::span<char* const> arguments) {
    std::string error;
    std::optional<Request> request = ParseArguments(arguments, error);
    if (!request) {
        std::cerr << kProgram << ": " << error << '\n' << kUsage;
        return kUsageError;
    }
    if (request->commands) {
        for (const std::string& line : CommandHelpLines()) std::cout << line << '\n';
        return 0;
    }

    BatchUserInterface ui{std::string(kProgram)};
    BatchUserInterface::CatchInterrupts();
    Session session(ui, SettingsFolder());
    // Standard input is passed as the terminal only when it is one; when it is piped or redirected
    // the screen gets null.
    std::istream* terminal = ::isatty(STDIN_FILENO) != 0 ? &std::cin : nullptr;
    BatchScriptScreen screen(ui, std::cout, terminal,
                             [&session] { session.context().interrupted = true; });
    if (!request->answers.empty()) {
        std::deque<std::string> answers;
        if (!ReadAnswers(request->answers, answers)) return 1;
        screen.SetAnswers(std::move(answers));
    }
    session.SetScriptScreen(&screen);
    // The batch run has no printer: a PRINT only reports on standard error where the listing goes
    // instead.
    session.SetPrinter([](const PrintRequest&) {
        std::cerr << kProgram
                  << ": PRINT: there is no printer here; the listing is written "
                     "to standard output or --text\n";
    });
    if (!LoadScript(session, *request)) return 1;

    // The documents are written whether or not the run completed, and both results decide the
    // status.
    RunResult result = session.RunScript({.mode = RunMode::kAtStart});
    bool written = WriteDocuments(session, *request);
    return result.completed && written ? 0 : 1;
}

}  // namespace vorlant::cli
