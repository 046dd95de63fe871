/*
 * Carries out IMPORT and EXPORT. Each reads a file name, has the run accept the rest of the
 * command, and hands the file to the exchange dispatch. The run is interrupted unless the dispatch
 * reports kDone.
 */
#include <optional>
#include <string>

#include "core/datafile/data_file.h"
#include "core/options/command_text.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "exchange/dispatch/exchange_dispatch.h"
#include "script/boxes/script_readers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"

namespace vorlant {
namespace fs = std::filesystem;
void RunImport(ScriptRun& run, CommandText& command) {
    std::string name = QuotedOrRest(command);
    if (!run.Accept(command)) return;
    ScriptServices& services = run.services();
    std::optional<fs::path> found =
        run.Locate(name, {fs::path(services.preferences.DataDirectory()), run.ScriptFolder()});
    if (!found) {
        run.CommandError(CatalogueText(catalogue::kUnableToLocateFile) + name);
        return;
    }
    ImportServices import{services.data_file, services.ui, services.open_data_file};
    if (ImportDataFile(import, *found) != ExchangeOutcome::kDone) run.Interrupt();
}

void RunExport(ScriptRun& run, CommandText& command) {
    fs::path name = QuotedOrRest(command);
    if (!run.Accept(command)) return;
    DataFile& file = run.services().data_file;
    // A bare name goes beside the data file, as the save dialog starts there.
    if (name.is_relative() && file.IsOpen()) name = file.Path().parent_path() / name;
    // With no data file open, a relative name is passed on unchanged.
    if (ExportDataFile(file, run.services().ui, name) != ExchangeOutcome::kDone) run.Interrupt();
}

}  // namespace vorlant
