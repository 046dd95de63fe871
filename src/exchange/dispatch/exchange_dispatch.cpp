/*
 * Chooses import readers and export writers by file extension from the format tables and runs
 * them. An import looks up its reader, has it write into a StagedImport's table, commits that to
 * the target only after the reader succeeds, and then opens the result. An export looks up its
 * writer, checks that a file is open and reuses the existing letter case of the target name before
 * calling the writer.
 */
#include "exchange/dispatch/exchange_dispatch.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "exchange/target/import_target.h"
#include "platform/files/file_names.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

constexpr int kTextAlreadyExists = 592;     // ".DBF already exists, Do you want ot overwrite it?"
constexpr int kTextExtensionUnknown = 598;  // "File extension unknown"
constexpr std::string_view kUnknownImport = "Unknow file extension";

template <typename Routine>
Routine RoutineFor(std::span<const ExchangeFormat<Routine>> formats, std::string_view extension,
                   bool* found) {
    // The extension is upper-cased, given a leading dot if it lacks one and followed by a blank.
    // So "sys" becomes ".SYS ", and ".DB " cannot match inside ".DBF ". An empty extension becomes
    // ". " and is rejected by the size test. A row found with a null routine returns nullptr with
    // found set.
    std::string upper = AsciiUpper(extension);
    std::string wanted = fmt::format("{}{} ", upper.starts_with('.') ? "" : ".", upper);
    for (const ExchangeFormat<Routine>& format : formats) {
        if (wanted.size() > 2 && format.extensions.find(wanted) != std::string_view::npos) {
            if (found != nullptr) *found = true;
            return format.routine;
        }
    }
    if (found != nullptr) *found = false;
    return nullptr;
}

std::string NotBuiltText(const fs::path& path) {
    return fmt::format("{} ({})", CatalogueText(catalogue::kNotAvailableYet),
                       path.filename().string());
}

}  // namespace

ImportReader ImportReaderFor(std::string_view extension, bool* found) {
    return RoutineFor(ImportFormats(), extension, found);
}

ExportWriter ExportWriterFor(std::string_view extension, bool* found) {
    return RoutineFor(ExportFormats(), extension, found);
}

ExchangeOutcome ImportDataFile(const ImportServices& services, const fs::path& source,
                               const ImportOptions& options) {
    bool found = false;
    ImportReader reader = ImportReaderFor(source.extension().string(), &found);
    if (!found) {
        services.ui.ShowError(kUnknownImport);
        return ExchangeOutcome::kUnknownExtension;
    }
    if (reader == nullptr) {
        services.ui.ShowError(NotBuiltText(source));
        return ExchangeOutcome::kNotBuilt;
    }
    fs::path target = ImportTargetFor(source);
    std::error_code error;
    // A failing existence check counts as no existing file, so nothing is asked.
    if (options.confirm_overwrite && fs::exists(target, error) &&
        !services.ui.AskConfirmation(target.stem().string() + CatalogueText(kTextAlreadyExists))) {
        return ExchangeOutcome::kCancelled;
    }
    StagedImport staged(target);
    if (!staged.Ready()) {
        services.ui.ShowError(staged.ErrorText());
        return ExchangeOutcome::kFailed;
    }
    // The reader writes into the staged table. The open data file is closed only after the reader
    // succeeded, so a failed read leaves that file open.
    if (!reader(ImportRequest{source, staged.StagedTable(), services.ui})) {
        return ExchangeOutcome::kFailed;
    }
    services.file.Close();
    if (TableStatus committed = staged.Commit(); !committed) {
        services.ui.ShowError(committed.ErrorText());
        return ExchangeOutcome::kFailed;
    }
    // The caller's open routine is used when given; otherwise the data file opens the target
    // itself.
    bool opened = services.open ? services.open(target) : services.file.Open(target);
    return opened ? ExchangeOutcome::kDone : ExchangeOutcome::kFailed;
}

ExchangeOutcome ExportDataFile(DataFile& file, UserInterface& ui, const fs::path& path) {
    bool found = false;
    ExportWriter writer = ExportWriterFor(path.extension().string(), &found);
    // The extension is checked before whether a file is open, so an unknown extension is reported
    // first.
    if (!found) {
        ui.ShowError(CatalogueText(kTextExtensionUnknown));
        return ExchangeOutcome::kUnknownExtension;
    }
    if (writer == nullptr) {
        ui.ShowError(NotBuiltText(path));
        return ExchangeOutcome::kNotBuilt;
    }
    if (!file.IsOpen()) {
        ui.ShowError(CatalogueText(catalogue::kNoOpenFile));
        return ExchangeOutcome::kFailed;
    }
    // An existing file whose name differs only in letter case becomes the target.
    fs::path target = FindFileIgnoringCase(path).value_or(path);
    return writer(ExportRequest{file, target, ui}) ? ExchangeOutcome::kDone
                                                   : ExchangeOutcome::kFailed;
}

std::string ExchangeCommandLine(std::string_view command, const fs::path& path) {
    // For example, command EXPORT and path data.csv give EXPORT "data.csv";
    return fmt::format("{} \"{}\";", command, path.string());
}

}  // namespace vorlant
