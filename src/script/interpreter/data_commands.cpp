/*
 * Carries out the script commands that open files and work on the open data file: OPEN, FILTER,
 * SORT, RECORD, WEIGHT, DATA, COMPUTE, XCOMPUTE, RECODE, RANK, DUMMY and NUMRECODE. Each handler
 * reads its text from the CommandText, and where it calls Accept the run checks what remains. The
 * work goes through the ScriptServices the run holds: the data file, notebook, charts and compute
 * service. Problems in the command text are reported with CommandError, while a refusal or failure
 * from the file or compute layers interrupts the run through Interrupt or AfterCompute. Filter and
 * sort expressions are checked against the open table through ExpressionTypeOf before the view
 * changes.
 */
#include <optional>
#include <string>

#include "core/datafile/data_file.h"
#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/io_error.h"
#include "core/ui/user_interface.h"
#include "exchange/delimited/delimited_import.h"
#include "output/charts/chart_book.h"
#include "output/notebook/notebook.h"
#include "output/notebook/notebook_file.h"
#include "platform/text/letter_case.h"
#include "platform/xbase/expression.h"
#include "script/boxes/script_readers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "script/interpreter/script_words.h"
#include "script/interpreter/statement.h"
#include "transform/compute/compute_run.h"
#include "transform/recode/dummy_run.h"
#include "transform/recode/numrecode_run.h"
#include "transform/recode/recode_run.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

// Catalogue numbers of the messages these handlers report.
constexpr int kTextUnknownFileType = 673;
constexpr int kTextInvalidSort = 687;
constexpr int kTextEqualSignExpected = 695;

// Where DATA leaves its data file.
constexpr std::string_view kDataBlockFile = "TEMP.DBF";

// Reports the missing data file as a command error, so the caller only has to return.
bool RequireOpenFile(ScriptRun& run) {
    if (run.services().data_file.IsOpen()) return true;
    run.CommandError(CatalogueText(catalogue::kNoOpenFile));
    return false;
}

enum class OpenedKind { kDataFile, kNotebook, kCharts };

// The kind follows the extension alone, upper-cased first: ".dbf" and ".DB" open as data files,
// ".vnb" as a notebook and ".chx" as charts. No extension, or any other, gives nullopt.
std::optional<OpenedKind> KindOf(const fs::path& file) {
    std::string extension = AsciiUpper(file.extension().string());
    if (extension == ".DB" || extension == ".DBF") return OpenedKind::kDataFile;
    if (extension == ".VNB") return OpenedKind::kNotebook;
    if (extension == ".CHX") return OpenedKind::kCharts;
    return std::nullopt;
}

// The type of an expression over the open table, when the table engine can read it.
std::optional<ExpressionType> ExpressionTypeOf(const DataFile& file, std::string_view text) {
    // If either the preparing or the compiling fails the result is nullopt; FILTER lets that
    // through to SetView, while SORT refuses it.
    MissingRewrite prepared = file.PrepareExpression(text);
    if (!prepared.errors.empty()) return std::nullopt;
    CompiledExpression compiled = Expression::Compile(prepared.expression, file.table());
    if (!compiled.Ok()) return std::nullopt;
    return compiled.expression->Type();
}

// COMPUTE's text: "name = formula" or "name IF condition THEN value [ELSE value]".
std::optional<ComputeRequest> ReadComputeRequest(ScriptRun& run, CommandText& command) {
    // The target name ends at the first space or '=', so "X=Y+1" and "X = Y+1" both give target X
    // and formula "Y+1". "AGE2 IF AGE > 60 THEN 1 ELSE 0" gives condition "AGE > 60", then-value
    // "1" and else-value "0". Without ELSE the else text is empty, and an IF without THEN is a
    // syntax error.
    std::string text = TakeAllText(command);
    std::size_t name_end = text.find_first_of(" =");
    std::string target = text.substr(0, name_end);
    std::string rest = name_end == std::string::npos ? std::string() : Trim(text.substr(name_end));
    if (FindWord(rest, "IF") == 0) {
        std::size_t then_at = FindWord(rest, "THEN");
        if (then_at == std::string::npos) {
            run.CommandError(CatalogueText(catalogue::kSyntaxError));
            return std::nullopt;
        }
        std::size_t else_at = FindWord(rest, "ELSE", then_at);
        std::string condition = Trim(rest.substr(2, then_at - 2));
        std::string then_text = Trim(rest.substr(
            then_at + 4, else_at == std::string::npos ? std::string::npos : else_at - then_at - 4));
        std::string else_text =
            else_at == std::string::npos ? std::string() : Trim(rest.substr(else_at + 4));
        return ComputeRequest::Conditional(target, condition, then_text, else_text);
    }
    // A name alone, or a name followed by text that does not start with '=', is reported as a
    // missing equal sign.
    if (rest.empty() || rest.front() != '=') {
        run.CommandError(CatalogueText(kTextEqualSignExpected));
        return std::nullopt;
    }
    return ComputeRequest::Unconditional(target, Trim(rest.substr(1)));
}

// Only a refused or failed computation stops the script; every other status lets it go on.
void AfterCompute(ScriptRun& run, ComputeStatus status) {
    if (status == ComputeStatus::kRefused || status == ComputeStatus::kFailed) run.Interrupt();
}

constexpr std::string_view kPrefixOption = "/PREFIX=";

}  // namespace

void RunOpen(ScriptRun& run, CommandText& command) {
    // The name is read before Accept, so Accept sees only what follows it. The kind is checked
    // before any folder is searched.
    std::string name = QuotedOrRest(command);
    if (!run.Accept(command)) return;
    ScriptServices& services = run.services();
    std::optional<OpenedKind> kind = KindOf(name);
    if (!kind) {
        run.CommandError(CatalogueText(kTextUnknownFileType) + name);
        return;
    }
    const Preferences& preferences = services.preferences;
    // The folders given to Locate are the data directory, the script directory and the script's
    // own folder, in that order.
    std::optional<fs::path> found =
        run.Locate(name, {fs::path(preferences.DataDirectory()),
                          fs::path(preferences.ScriptDirectory()), run.ScriptFolder()});
    if (!found) {
        run.CommandError(CatalogueText(catalogue::kUnableToLocateFile) + name);
        return;
    }
    switch (*kind) {
        case OpenedKind::kDataFile:
            // Without an open_data_file callback a data file cannot be opened here, and the run is
            // interrupted.
            if (!services.open_data_file || !services.open_data_file(*found)) run.Interrupt();
            break;
        case OpenedKind::kNotebook: {
            // The notebook is cleared first so that the file's pages replace the current ones. A
            // read error is shown through ReportIOError before the run stops.
            services.notebook.Clear();
            if (IoResult result = ReadNotebookFile(*found, services.notebook);
                result != IoResult::kOk) {
                ReportIOError(services.ui, result, 0);
                run.Interrupt();
            }
            break;
        }
        case OpenedKind::kCharts:
            if (!services.charts.Open(*found, services.ui)) run.Interrupt();
            break;
    }
}

void RunFilter(ScriptRun& run, CommandText& command) {
    std::string expression = Trim(QuotedOrRest(command));
    if (!run.Accept(command) || !RequireOpenFile(run)) return;
    DataFile& file = run.services().data_file;
    ViewState view = file.View();
    view.filter = expression;
    // An empty expression turns the filter off. A readable expression that is not logical is
    // refused before the view changes. One the table engine cannot read is passed on to SetView,
    // and a refusal there interrupts the run.
    view.filter_active = !expression.empty();
    if (view.filter_active) {
        std::optional<ExpressionType> type = ExpressionTypeOf(file, expression);
        if (type && *type != ExpressionType::kLogical) {
            run.CommandError(CatalogueText(catalogue::kInvalidFilteringCondition));
            return;
        }
    }
    if (!file.SetView(view)) run.Interrupt();
}

void RunSort(ScriptRun& run, CommandText& command) {
    // Only the first line is the sort expression; it is erased from the command so that Accept
    // sees only the remaining lines.
    std::string expression = command.Lines().empty() ? std::string() : command.Lines().front();
    if (!command.Lines().empty()) command.Erase(0, 0, expression.size());
    if (!run.Accept(command) || !RequireOpenFile(run)) return;
    bool descending = false;
    // Each mark is removed once wherever it stands, ignoring letter case, and a (D) anywhere makes
    // the order descending: "NAME (D)" sorts by NAME downwards.
    for (std::string_view mark : {"(A)", "(D)"}) {
        std::size_t at = FindIgnoringCase(expression, mark);
        if (at == std::string::npos) continue;
        expression.erase(at, mark.size());
        descending = descending || mark == "(D)";
    }
    expression = Trim(expression);
    DataFile& file = run.services().data_file;
    ViewState view = file.View();
    view.sort = expression;
    view.sort_active = !expression.empty();
    // Descending applies only while a sort is active. The expression must be readable and be
    // neither a date nor of another type; otherwise the view stays as it was.
    view.descending = view.sort_active && descending;
    if (view.sort_active) {
        std::optional<ExpressionType> type = ExpressionTypeOf(file, expression);
        if (!type || *type == ExpressionType::kDate || *type == ExpressionType::kOther) {
            run.CommandError(CatalogueText(kTextInvalidSort));
            return;
        }
    }
    if (!file.SetView(view)) run.Interrupt();
}

void RunRecord(ScriptRun& run, CommandText& command) {
    // The enumerators follow the order of the choice list, so the index ChoiceOption returns
    // selects the move. With no choice (-1) nothing moves, though Accept still runs.
    enum Move { kFirst, kLast, kNext, kPrior, kNew };
    int move = ChoiceOption(command, "FIRST,LAST,NEXT,PRIOR,NEW", -1);
    if (!run.Accept(command) || !RequireOpenFile(run) || move < 0) return;
    DataFile& file = run.services().data_file;
    Table& table = file.table();
    switch (move) {
        // The results of the moves are dropped, so a move past either end is not reported.
        case kFirst: (void)table.First(); break;
        case kLast: (void)table.Last(); break;
        case kNext: (void)table.Next(); break;
        case kPrior: (void)table.Prior(); break;
        case kNew: {
            // A new record needs the right to create records. If Append or Post fails, the pending
            // record is cancelled and the table's error text is reported.
            if (!file.Require(Right::kCreateRecords)) {
                run.Interrupt();
                return;
            }
            TableStatus status = table.Append();
            if (status) status = table.Post();
            if (!status) {
                table.Cancel();
                run.CommandError(status.ErrorText());
            }
            break;
        }
        default: break;
    }
}

// No words clears the weight. Otherwise only the first word goes to the weight callback, when one
// is set, and its answer is ignored.
void RunWeight(ScriptRun& run, CommandText& command) {
    std::vector<std::string> words = SplitWords(TakeAllText(command));
    ScriptServices& services = run.services();
    if (words.empty()) {
        services.selection.weight_name.clear();
        return;
    }
    if (services.weight) (void)services.weight(words.front());
}

void RunData(ScriptRun& run, CommandText& command) {
    if (!run.Accept(command)) return;
    // Without its end the block took every line to the end of the script, commands too.
    if (!run.BlockClosed()) {
        run.CommandError("ENDDATA" + CatalogueText(catalogue::kNotFound));
        return;
    }
    ScriptServices& services = run.services();
    // The block's lines become a table in TEMP.DBF in the working folder. It is opened through the
    // callback when there is one, and directly through the data file otherwise.
    fs::path target = run.WorkingFolder() / std::string(kDataBlockFile);
    std::function<bool(const fs::path&)> open = services.open_data_file;
    if (!open) open = [&](const fs::path& path) { return services.data_file.Open(path); };
    if (!ImportDelimitedLines(run.Block(), false, target, services.data_file, open, services.ui)) {
        run.Interrupt();
    }
}

void RunCompute(ScriptRun& run, CommandText& command) {
    // The request is read before the open file is checked, so a syntax error is reported even when
    // no file is open.
    std::optional<ComputeRequest> request = ReadComputeRequest(run, command);
    if (!request || !RequireOpenFile(run)) return;
    AfterCompute(run, ComputeNumeric(run.services().compute, *request).status);
}

void RunXcompute(ScriptRun& run, CommandText& command) {
    std::optional<ComputeRequest> request = ReadComputeRequest(run, command);
    if (!request || !RequireOpenFile(run)) return;
    ScriptServices& services = run.services();
    // The string computation also takes services.string_size along with the request.
    AfterCompute(run, ComputeString(services.compute, *request, services.string_size).status);
}

void RunRecode(ScriptRun& run, CommandText& command) {
    std::string text = TakeAllText(command);
    if (!RequireOpenFile(run)) return;
    // The first word names the variable, which is recoded in place as both source and target; the
    // rest of the text is passed on as the recoding.
    std::string variable = FirstWord(text);
    AfterCompute(run,
                 Recode(run.services().compute, {variable, variable, AfterFirstWord(text)}).status);
}

void RunRank(ScriptRun& run, CommandText& command) {
    std::vector<std::string> names = SplitWords(TakeAllText(command));
    if (!RequireOpenFile(run)) return;
    // The names are ranked in turn, and the first one that does not finish stops the rest.
    for (const std::string& name : names) {
        ComputeStatus status = Rank(run.services().compute, name).status;
        AfterCompute(run, status);
        if (status != ComputeStatus::kDone) return;
    }
}

void RunDummy(ScriptRun& run, CommandText& command) {
    std::string text = TakeAllText(command);
    if (!RequireOpenFile(run)) return;
    std::string variable = FirstWord(text);
    std::string options = AfterFirstWord(text);
    // The prefix defaults to ScriptDummyPrefix of the variable. A quoted /PREFIX= value ends after
    // its closing quote, an unquoted one at the next space. The option is then cut out of options,
    // so `/PREFIX="A G" LAST` leaves " LAST" and the prefix text cannot be read as EFFECT or LAST.
    DummyRequest request{variable, ScriptDummyPrefix(variable)};
    if (std::size_t at = FindIgnoringCase(options, kPrefixOption); at != std::string::npos) {
        std::string after = Trim(options.substr(at + kPrefixOption.size()));
        std::size_t end = after.starts_with('"') ? after.find('"', 1) + 1 : after.find(' ');
        request.prefix = Unquoted(after.substr(0, end));
        options.erase(at, kPrefixOption.size() + (end == std::string::npos ? after.size() : end));
    }
    // EFFECT and LAST are flags, set when their words appear anywhere in the remaining options.
    request.effect = FindWord(options, "EFFECT") != std::string::npos;
    request.last = FindWord(options, "LAST") != std::string::npos;
    AfterCompute(run, Dummy(run.services().compute, request).status);
}

void RunNumrecode(ScriptRun& run, CommandText& command) {
    std::string text = Trim(TakeAllText(command));
    // The text before INTO and the text after it go to the recoding, both trimmed. A missing INTO
    // is reported before the open file is checked.
    std::size_t into = FindWord(text, "INTO");
    if (into == std::string::npos) {
        run.CommandError("Keyword INTO not found");
        return;
    }
    if (!RequireOpenFile(run)) return;
    NumRecodeRequest request{Trim(text.substr(0, into)), Trim(text.substr(into + 4))};
    AfterCompute(run, NumRecode(run.services().compute, request).status);
}

}  // namespace vorlant
