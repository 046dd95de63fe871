/*
 * Implements the chart sub-command: it parses the arguments into a request, reads the whole chart
 * file, and exports the chosen pages into the output folder, one picture file each, printing each
 * written path on standard output. Argument errors exit with the usage status and the usage text.
 * A read, folder or write failure prints a message to standard error and exits 1. If the file's
 * format breaks off after some pages, those pages are still exported, but the run ends with status
 * 1.
 */
#include "cli/chart_command.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/command.h"
#include "cli/offscreen_painting.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/io_error.h"
#include "output/charts/chart_file.h"
#include "output/charts/chart_preferences.h"
#include "output/painter/chart_export.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: vorlant chart FILE.CHX --out DIR [--format FORMAT] [--page N]\n"
    "FORMAT is png (the default), svg or pdf, or one of jpg, bmp, txt, html, xml, xlsx.\n"
    "Each page becomes DIR/NAME-N.FORMAT, NAME being the chart file's name.\n";

// page stays 0 unless --page is given, and 0 means every page.
struct Request {
    fs::path file;
    fs::path folder;
    ChartExportFormat format = ChartExportFormat::kPng;
    int page = 0;
};

// Each option takes the following word as its value. An option given as the last word has no value
// and falls through to the unexpected-argument error. The first word not starting with -- is the
// chart file, and any second such word is rejected. A later --out or --format replaces an earlier
// one.
std::optional<Request> ParseArguments(std::span<char* const> arguments, std::string& error) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        bool has_value = i + 1 < arguments.size();
        std::string_view value = has_value ? std::string_view(arguments[i + 1]) : "";
        if (word == "--out" && has_value) {
            request.folder = value;
            ++i;
        } else if (word == "--format" && has_value) {
            std::optional<ChartExportFormat> format = ChartExportFormatNamed(value);
            if (!format) {
                error = "unknown format '" + std::string(value) + "'";
                return std::nullopt;
            }
            request.format = *format;
            ++i;
        } else if (word == "--page" && has_value) {
            auto [end, failure] =
                std::from_chars(value.data(), value.data() + value.size(), request.page);
            // The whole text must be a number of at least 1: 3 passes, while 0, -2 or 3x fail.
            if (failure != std::errc{} || end != value.data() + value.size() || request.page < 1) {
                error = "--page needs a page number from 1";
                return std::nullopt;
            }
            ++i;
        } else if (request.file.empty() && word.substr(0, 2) != "--") {
            request.file = word;
        } else {
            error = "unexpected argument '" + std::string(word) + "'";
            return std::nullopt;
        }
    }
    if (request.file.empty() || request.folder.empty()) {
        error = "a chart file and --out DIR are needed";
        return std::nullopt;
    }
    return request;
}

}  // namespace

int RunChartCommand(std::span<char* const> arguments) {
    std::string error;
    std::optional<Request> request = ParseArguments(arguments, error);
    if (!request) {
        std::cerr << "vorlant chart: " << error << '\n' << kUsage;
        return kUsageError;
    }
    ChartFileContents contents = ReadChartFile(request->file);
    if (contents.status == ChartFileStatus::kIoError) {
        std::cerr << "vorlant chart: cannot read '" << request->file.string()
                  << "': " << IoResultText(contents.io_result) << '\n';
        return 1;
    }
    bool failed = false;
    // This is not fatal: the pages read before the bad data are still exported, and failed sets
    // the exit status to 1 at the end.
    if (contents.status == ChartFileStatus::kInvalidFormat) {
        std::cerr << "vorlant chart: '" << request->file.string()
                  << "': " << CatalogueText(catalogue::kInvalidFileFormat);
        if (!contents.pages.empty()) std::cerr << " after page " << contents.pages.size();
        std::cerr << '\n';
        failed = true;
    }
    auto count = static_cast<int>(contents.pages.size());
    // Checked against the pages actually read, so for a broken file the limit is the count before
    // the break; without --page this test never fails.
    if (request->page > count) {
        std::cerr << "vorlant chart: '" << request->file.string() << "' has no page "
                  << request->page << " (it has " << count << ")\n";
        return 1;
    }
    std::error_code folder_error;
    // Missing parent folders are created too, and an existing folder is no error.
    fs::create_directories(request->folder, folder_error);
    if (folder_error) {
        std::cerr << "vorlant chart: cannot create '" << request->folder.string()
                  << "': " << folder_error.message() << '\n';
        return 1;
    }
    EnsureGuiApplication();
    ChartPreferences preferences = UserChartPreferences();
    fs::path prefix = request->folder / (request->file.stem().string() + "-");
    // A file with no pages and no --page gives first 1 and last 0, so nothing is written and the
    // status depends only on failed.
    int first = request->page > 0 ? request->page : 1;
    int last = request->page > 0 ? request->page : count;
    for (int number = first; number <= last; ++number) {
        fs::path path = ChartExportPath(prefix, number, request->format);
        const ChartPage& page = contents.pages[static_cast<std::size_t>(number - 1)];
        if (IoResult result = ExportChartPage(page, preferences, request->format, path);
            result != IoResult::kOk) {
            std::cerr << "vorlant chart: cannot write '" << path.string()
                      << "': " << IoResultText(result) << '\n';
            // The first failed write ends the run; pages already written stay in the folder.
            return 1;
        }
        std::cout << path.string() << '\n';
    }
    return failed ? 1 : 0;
}

}  // namespace vorlant::cli
