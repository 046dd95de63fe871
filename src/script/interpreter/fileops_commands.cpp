/*
 * Carries out AGGREGATE, APPENDFROM and MATCH, which combine the open data file with other files.
 * Options are read and removed from the command before Accept; then an open file is required, and
 * input files are looked for beside it first. MATCH adds its report to the notebook as a listing
 * page. A failed operation interrupts the run.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/datafile/data_file.h"
#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "output/notebook/notebook.h"
#include "platform/text/date_time.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "script/interpreter/script_words.h"
#include "transform/fileops/aggregate.h"
#include "transform/fileops/append_records.h"
#include "transform/fileops/match_variables.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

// The statistic words of AGGREGATE, in the order of AggregateStatistic.
constexpr std::string_view kStatisticWords[kAggregateStatisticCount] = {
    "SUM", "MEAN", "STDDEV", "COUNT", "MIN", "MAX", "FIRST", "LAST"};

// How many "/" words AGGREGATE removes, one for each of /FILE=, /BREAK= and the statistics.
constexpr int kOptionMarks = 3;

bool RequireOpenFile(ScriptRun& run) {
    if (run.services().data_file.IsOpen()) return true;
    run.CommandError(CatalogueText(catalogue::kNoOpenFile));
    return false;
}

// A file the command reads: as named, beside the data file, then where OPEN looks.
std::optional<fs::path> LocateInput(ScriptRun& run, const std::string& name) {
    // Callers check for an open file first, so the first folder searched is the data file's own.
    ScriptServices& services = run.services();
    std::optional<fs::path> found =
        run.Locate(name, {services.data_file.Path().parent_path(),
                          fs::path(services.preferences.DataDirectory()), run.ScriptFolder()});
    if (!found) run.CommandError(CatalogueText(catalogue::kUnableToLocateFile) + name);
    return found;
}

void AddListingPage(ScriptRun& run, std::vector<std::string> lines) {
    ScriptServices& services = run.services();
    // The first line is used as the page title and also stays in the page. The page records the
    // data file's path and the current day number from NowAsDayNumber.
    std::string title = lines.empty() ? std::string() : lines.front();
    services.notebook.AddNewPage(
        {title, std::move(lines), services.data_file.Path().string(), NowAsDayNumber()});
}

}  // namespace

void RunAggregate(ScriptRun& run, CommandText& command) {
    AggregateRequest request;
    // Each statistic is set from the command's search for its word, in the order of
    // kStatisticWords.
    request.variables = ListedNames(run);
    std::optional<std::string> output = TextOption(command, "FILE=");
    std::optional<std::string> breaks = TextOption(command, "BREAK=");
    for (std::size_t s = 0; s < request.statistics.size(); ++s) {
        request.statistics[s] = command.FindWordStart(kStatisticWords[s]);
    }
    // The marks before /FILE=, /BREAK= and the statistics may share one line.
    for (int mark = 0; mark < kOptionMarks; ++mark) command.RemoveWord("/");
    if (!run.Accept(command) || !RequireOpenFile(run)) return;
    if (breaks) request.breaks = SplitWords(*breaks);
    DataFile& file = run.services().data_file;
    // The request is checked before the output file, so a refused request is reported even without
    // FILE=. A missing or empty FILE= is then reported as file not found.
    if (std::optional<std::string> refusal = CheckAggregateRequest(file, request)) {
        run.CommandError(*refusal);
        return;
    }
    if (!output || output->empty()) {
        run.CommandError(CatalogueText(catalogue::kFileNotFound));
        return;
    }
    // A name without a folder is put beside the data file.
    request.output = fs::path(*output);
    if (request.output.is_relative()) request.output = file.Path().parent_path() / request.output;
    if (!Aggregate(file, request)) run.Interrupt();
}

void RunAppendfrom(ScriptRun& run, CommandText& command) {
    // The whole remaining text, with quotes removed, is the file name.
    std::string name = Unquoted(TakeAllText(command));
    if (!RequireOpenFile(run)) return;
    std::optional<fs::path> found = LocateInput(run, name);
    if (!found) return;
    if (!AppendRecords(run.services().data_file, *found)) run.Interrupt();
}

void RunMatch(ScriptRun& run, CommandText& command) {
    MatchRequest request;
    std::optional<std::string> name = TextOption(command, "FILE=");
    std::optional<std::string> keys = TextOption(command, "KEY=");
    // With a KEEP option, every remaining word except "/" and ";" names a variable to keep.
    if (command.FindOption("KEEP")) {
        for (std::string& word : SplitWords(TakeAllText(command))) {
            if (word != "/" && word != ";") request.keep.push_back(std::move(word));
        }
    }
    if (!run.Accept(command) || !RequireOpenFile(run)) return;
    if (!name || name->empty()) {
        run.CommandError(CatalogueText(catalogue::kUnableToLocateFile));
        return;
    }
    std::optional<fs::path> found = LocateInput(run, *name);
    if (!found) return;
    // request keeps the file name as written for the listing, while the copy given to
    // MatchVariables carries the located path.
    request.file = fs::path(*name);
    if (keys) request.keys = SplitWords(*keys);
    MatchRequest located = request;
    located.file = *found;
    std::optional<MatchReport> report = MatchVariables(run.services().data_file, located);
    if (!report) {
        run.Interrupt();
        return;
    }
    AddListingPage(run, MatchListing(request, *report));
}

}  // namespace vorlant
