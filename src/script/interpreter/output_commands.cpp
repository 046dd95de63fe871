/*
 * Handlers for the PRINT, SAVE, NEW and PROGRAM script commands. Each one reads all its options
 * from the CommandText first. It then calls run.Accept, which checks for leftover text and reports
 * the option messages, and acts only if Accept passes; a missing or unknown keyword becomes a
 * command error. RunPrint hands a PrintRequest to the print service, and RunSave writes the
 * notebook, the chart book or the editor's script under a fixed extension. RunNew clears the
 * notebook or the charts, and RunProgram looks for an executable in several folders and on the
 * search path, then starts it.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/io_error.h"
#include "output/charts/chart_book.h"
#include "output/notebook/notebook.h"
#include "output/notebook/notebook_file.h"
#include "platform/files/file_names.h"
#include "platform/process/program_start.h"
#include "script/boxes/script_readers.h"
#include "script/document/script_file.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

// Catalogue entries for this file's own messages, read through CatalogueText.
constexpr int kTextUnableToRun = 693;
constexpr int kTextUnableToLocateProgram = 694;
constexpr int kTextInvalidName = 942;

// The script's display name is appended to this prefix to make the print job title.
constexpr std::string_view kPrintScriptTitle = "Vorlant script - ";

// A program's text split into words at blanks; single quotes keep blanks inside a word.
std::vector<std::string> ProgramWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    // Each quote flips this state and is dropped from the word, so "x''y" gives "xy"; an unclosed
    // quote keeps the rest of the text in one word.
    bool quoted = false;
    // A quote alone starts a word, so '' yields an empty word, while a run of blanks yields no
    // words. For example, "prog 'a b' c" gives {"prog", "a b", "c"}.
    bool started = false;
    for (char letter : text) {
        if (letter == '\'') {
            quoted = !quoted;
            started = true;
        } else if (letter == ' ' && !quoted) {
            if (started) words.push_back(std::move(word));
            // After the move, word has an unspecified value, so it is cleared before the next word
            // is built.
            word.clear();
            started = false;
        } else {
            word += letter;
            started = true;
        }
    }
    if (started) words.push_back(std::move(word));
    return words;
}

}  // namespace

void RunPrint(ScriptRun& run, CommandText& command) {
    // Listed in the same order as the keywords at the ChoiceOption call, so the returned index
    // selects the document directly.
    static constexpr PrintedDocument kDocuments[] = {
        PrintedDocument::kNotebook, PrintedDocument::kData, PrintedDocument::kChart,
        PrintedDocument::kScript};
    int which = ChoiceOption(command, "NOTEBOOK,DATA,CHART,SCRIPT", -1);
    PrintRequest request;
    // FROM and TO are read before Accept, so that Accept can judge whatever text is left over.
    request.from = IntegerOption(command, "FROM", 0);
    request.to = IntegerOption(command, "TO", 0);
    if (!run.Accept(command)) return;
    if (which < 0) {
        run.CommandError(CatalogueText(catalogue::kCommandNameExpected));
        return;
    }
    request.document = kDocuments[which];
    if (request.document == PrintedDocument::kScript) {
        const ScriptDocument& script = run.Script();
        // An encrypted script is neither printed nor reported; the command simply does nothing.
        if (script.Encrypted()) return;
        request.title = std::string(kPrintScriptTitle) + script.DisplayName();
        // Negative margins are clamped to 0. A margin of 4 puts four blanks before every script
        // line.
        std::string margin(
            static_cast<std::size_t>(std::max(0, run.services().preferences.LeftMargin())), ' ');
        for (const std::string& line : script.Lines()) request.lines.push_back(margin + line);
    }
    // Without a print service, nothing is printed here.
    if (run.services().print) run.services().print(request);
}

void RunSave(ScriptRun& run, CommandText& command) {
    // The values match the order of the keywords read on the next line.
    enum Document { kNotebook, kChart, kScript };
    int which = ChoiceOption(command, "NOTEBOOK,CHART,SCRIPT", -1);
    std::optional<std::string> file = QuotedOption(command, "FILE");
    if (!run.Accept(command)) return;
    if (which < 0) {
        run.CommandError(CatalogueText(catalogue::kCommandNameExpected));
        return;
    }
    if (!file) {
        run.CommandError("FILE" + CatalogueText(catalogue::kStringNotFound));
        return;
    }
    // An empty name would become a hidden ".VNB" in the current folder.
    fs::path path = Trim(*file);
    // After trimming, a name must end in a real file part. "out/" has no filename, and "." or ".."
    // would name a folder.
    if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
        run.CommandError(CatalogueText(kTextInvalidName) + ": FILE=\"" + *file + "\"");
        return;
    }
    ScriptServices& services = run.services();
    switch (which) {
        case kNotebook:
            // The notebook file always takes the .VNB extension, whatever extension was given.
            path = WithForcedExtension(path, ".VNB");
            if (IoResult result = SaveNotebookFile(services.notebook, path);
                result != IoResult::kOk) {
                // A write failure is reported, and the run is then interrupted so that the script
                // stops.
                ReportIOError(services.ui, result, 0);
                run.Interrupt();
            }
            break;
        case kChart:
            path = WithForcedExtension(path, ".CHX");
            // SaveAs is given the ui for its own messages; a false result interrupts the run.
            if (!services.charts.SaveAs(path, services.ui)) run.Interrupt();
            break;
        case kScript: {
            // The editor's script is saved, not a script that CALL loaded.
            ScriptDocument& script = run.EditorScript();
            if (script.Encrypted()) return;
            path = WithForcedExtension(path, ".SCR");
            ScriptFileResult saved = SaveScriptFile(script, path, services.script_password);
            if (saved.io_result != IoResult::kOk) {
                ReportIOError(services.ui, saved.io_result, 0);
                run.Interrupt();
            }
            break;
        }
        default: break;
    }
}

void RunNew(ScriptRun& run, CommandText& command) {
    int which = ChoiceOption(command, "NOTEBOOK,CHART", -1);
    if (!run.Accept(command)) return;
    // 0 is NOTEBOOK and 1 is CHART; a negative result means neither keyword was found.
    if (which == 0) run.services().notebook.Clear();
    if (which == 1) run.services().charts.Clear();
    if (which < 0) run.CommandError(CatalogueText(catalogue::kCommandNameExpected));
}

void RunProgram(ScriptRun& run, CommandText& command) {
    // The words come from the quoted text, or the rest of the command, and are read before Accept
    // judges leftovers.
    std::vector<std::string> words = ProgramWords(QuotedOrRest(command));
    if (!run.Accept(command)) return;
    if (words.empty()) {
        run.CommandError(CatalogueText(kTextUnableToLocateProgram));
        return;
    }
    const Preferences& preferences = run.services().preferences;
    fs::path name = words.front();
    // The program is searched for as given, then in the data folder, the script folder and the
    // running script's folder, and only then on the search path.
    std::optional<fs::path> program =
        run.Locate(name, {fs::path(preferences.DataDirectory()),
                          fs::path(preferences.ScriptDirectory()), run.ScriptFolder()});
    if (!program) program = FindOnPath(words.front());
    if (!program) {
        run.CommandError(CatalogueText(kTextUnableToLocateProgram) + words.front());
        return;
    }
    // The remaining words become the program's arguments.
    words.erase(words.begin());
    // Any non-zero result from StartProgram is reported as unable to run.
    if (StartProgram(*program, words) != 0) {
        run.CommandError(CatalogueText(kTextUnableToRun) + name.string());
    }
}

}  // namespace vorlant
