/*
 * Parses the notebook subcommand's arguments into one Request, reads the notebook file, then
 * carries out the single chosen action: a plain-text export, an RTF export or plain-text print
 * sheets. Every option is collected first, and the rules that join options are checked only after
 * the last word, so options may come in any order. Argument mistakes print the message and the
 * usage and return kUsageError. A file that cannot be read or written returns 1. Otherwise the
 * status follows the state of standard output after a flush.
 */
#include "cli/notebook_command.h"

#include <charconv>
#include <climits>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "core/ui/io_error.h"
#include "output/notebook/notebook_export.h"
#include "output/notebook/notebook_file.h"
#include "output/notebook/print_sheets.h"

namespace vorlant::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: vorlant notebook FILE.VNB --text [OUT.TXT]\n"
    "       vorlant notebook FILE.VNB --rtf OUT.RTF [--font-size N]\n"
    "       vorlant notebook FILE.VNB --print [--from N] [--to N] [--columns N] [--rows N]\n"
    "           [--margin N] [--mode page|smart|economy]\n"
    "           [--header-left TEXT] [--header-center TEXT] [--header-right TEXT]\n"
    "Without OUT.TXT the text goes to standard output; OUT.RTF may be \"-\" for it too.\n"
    "--print writes the plain-text print sheets, separated by form feeds.\n"
    "Header texts take $P $D $L $T $F $S and $/ as the preferences do.\n"
    "--font-size takes 4 to 72 points, --columns 10 to 1000, --rows 3 to 10000 and\n"
    "--margin 0 to 100 blanks, less than the columns.\n";

enum class Action { kNone, kText, kRtf, kPrint };

// Everything the arguments ask for. first and last start at 1 and INT_MAX, so without --from and
// --to every page is printed. An empty output under --text means standard output.
struct Request {
    std::string file;
    Action action = Action::kNone;
    std::string output;
    RtfFont font;
    int first = 1;
    int last = INT_MAX;
    PlainPrintSettings print;
};

// The numbers the options take: beyond these a sheet or a font size means nothing,
// and the largest int would overflow the arithmetic or exhaust memory.
struct NumberRange {
    int lowest;
    int highest;
};
constexpr NumberRange kPageNumbers{0, INT_MAX};
constexpr NumberRange kFontSizes{4, 72};
constexpr NumberRange kSheetColumns{10, 1000};
constexpr NumberRange kSheetRows{3, 10000};
constexpr NumberRange kMargins{0, 100};

// Accepts the text only when all of it is one decimal int inside the range. from_chars refuses an
// empty text, a leading plus or blank, and a value too large for int, and the end check refuses
// trailing characters. So "12pt" and "99999999999" give nullopt, while "-5" parses and then fails
// any range that starts at 0.
std::optional<int> NumberIn(std::string_view text, NumberRange range) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < range.lowest || value > range.highest) return std::nullopt;
    return value;
}

// The word "page" selects kOneAnalysis. Any other word, or another letter case, gives nullopt.
std::optional<SheetBreaks> ModeNamed(std::string_view name) {
    if (name == "page") return SheetBreaks::kOneAnalysis;
    if (name == "smart") return SheetBreaks::kSmart;
    if (name == "economy") return SheetBreaks::kEconomy;
    return std::nullopt;
}

// Reads the arguments; on a mistake says what is wrong and gives nullopt.
std::optional<Request> ParseArguments(std::span<char* const> arguments, std::string& error) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        // has_value and value look one word ahead; an option that uses the value advances i
        // itself, so the loop skips that word.
        bool has_value = i + 1 < arguments.size();
        std::string_view value = has_value ? std::string_view(arguments[i + 1]) : "";
        // A repeated number option is allowed, and the last value wins.
        auto number_option = [&](int& target, NumberRange range) {
            std::optional<int> number = has_value ? NumberIn(value, range) : std::nullopt;
            if (!number) {
                error = std::string(word) + " takes a whole number from " +
                        std::to_string(range.lowest) + " to " + std::to_string(range.highest);
                return false;
            }
            target = *number;
            ++i;
            return true;
        };
        auto text_option = [&](std::string& target) {
            if (!has_value) {
                error = std::string(word) + " needs a text";
                return false;
            }
            target = value;
            ++i;
            return true;
        };
        // Only one action may be chosen, and choosing the same one twice also fails.
        auto action = [&](Action chosen) {
            if (request.action != Action::kNone) {
                error = "choose one of --text, --rtf and --print";
                return false;
            }
            request.action = chosen;
            return true;
        };
        bool ok = true;
        if (word == "--text") {
            ok = action(Action::kText);
            // The output after --text is optional: the next word is used unless it begins with
            // "--". So "--text FILE.VNB" would take the notebook name as the output, and the file
            // would then be reported missing.
            if (ok && has_value && value.substr(0, 2) != "--") request.output = arguments[++i];
        } else if (word == "--rtf") {
            ok = action(Action::kRtf) && text_option(request.output);
        } else if (word == "--print") {
            ok = action(Action::kPrint);
        } else if (word == "--font-size") {
            ok = number_option(request.font.size_points, kFontSizes);
        } else if (word == "--from") {
            ok = number_option(request.first, kPageNumbers);
        } else if (word == "--to") {
            ok = number_option(request.last, kPageNumbers);
        } else if (word == "--columns") {
            ok = number_option(request.print.sheet_columns, kSheetColumns);
        } else if (word == "--rows") {
            ok = number_option(request.print.sheet_rows, kSheetRows);
        } else if (word == "--margin") {
            ok = number_option(request.print.left_margin, kMargins);
        } else if (word == "--mode") {
            std::optional<SheetBreaks> mode = has_value ? ModeNamed(value) : std::nullopt;
            ok = mode.has_value();
            if (ok) {
                request.print.mode = *mode;
                ++i;
            } else {
                error = "--mode takes page, smart or economy";
            }
        } else if (word == "--header-left") {
            ok = text_option(request.print.header_left);
        } else if (word == "--header-center") {
            ok = text_option(request.print.header_center);
        } else if (word == "--header-right") {
            ok = text_option(request.print.header_right);
        } else if (request.file.empty() && word.substr(0, 2) != "--") {
            request.file = word;
        } else {
            ok = false;
            error = "unexpected argument '" + std::string(word) + "'";
        }
        if (!ok) return std::nullopt;
    }
    // After this check action is never kNone, so the kNone case in RunNotebookCommand is only
    // there for the switch.
    if (request.file.empty() || request.action == Action::kNone) {
        error = "a notebook file and one of --text, --rtf and --print are needed";
        return std::nullopt;
    }
    // With --columns 10 and --margin 10 the request is refused, while --margin 9 passes.
    if (request.print.left_margin >= request.print.sheet_columns) {
        error = "--margin must be less than --columns (" +
                std::to_string(request.print.sheet_columns) + ")";
        return std::nullopt;
    }
    return request;
}

// Names the failed step, the path and the reason text of the IoResult, and yields status 1 for the
// caller to return.
int Failed(std::string_view what, const std::string& path, IoResult result) {
    std::cerr << "vorlant notebook: cannot " << what << " '" << path
              << "': " << IoResultText(result) << '\n';
    return 1;
}

// Form feeds go only between sheets, never before the first or after the last. Sheets with lines
// a,b and c give "a\nb\n\fc\n".
void WritePrintSheets(const Notebook& book, const Request& request) {
    PlainPrintJob job = PrintPlainText(book, request.first, request.last, request.print);
    for (std::size_t i = 0; i < job.sheets.size(); ++i) {
        if (i > 0) std::cout << '\f';
        for (const std::string& line : job.sheets[i].lines) std::cout << line << '\n';
    }
}

}  // namespace

int RunNotebookCommand(std::span<char* const> arguments) {
    std::string error;
    std::optional<Request> request = ParseArguments(arguments, error);
    if (!request) {
        std::cerr << "vorlant notebook: " << error << '\n' << kUsage;
        return kUsageError;
    }
    Notebook book;
    if (IoResult result = ReadNotebookFile(request->file, book); result != IoResult::kOk) {
        return Failed("read", request->file, result);
    }
    switch (request->action) {
        case Action::kText:
            // A named file is written by WriteTextExport, which returns 0 or 1 at once; an empty
            // output falls through to standard output.
            if (!request->output.empty()) {
                IoResult result = WriteTextExport(book, request->output);
                return result == IoResult::kOk ? 0 : Failed("write", request->output, result);
            }
            for (const std::string& line : ExportPlainLines(book)) std::cout << line << '\n';
            break;
        case Action::kRtf:
            // Parsing always requires a name for --rtf, and "-" alone selects standard output.
            if (request->output != "-") {
                IoResult result = WriteRtfExport(book, request->output, request->font);
                return result == IoResult::kOk ? 0 : Failed("write", request->output, result);
            }
            std::cout << ExportRichText(book, request->font);
            break;
        case Action::kPrint: WritePrintSheets(book, *request); break;
        case Action::kNone: break;
    }
    // Exports to standard output are checked here: a failed write leaves cout failed and the
    // status becomes 1.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace vorlant::cli
