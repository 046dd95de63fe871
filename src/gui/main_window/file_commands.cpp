// The File > Data commands that combine the data file with other files (Aggregate,
// Append Records and Variables), Pack file, Fast delete and Find duplicates.

#include <QFileDialog>

#include "core/datafile/data_file.h"
#include "core/settings/preferences.h"
#include "gui/data_window/data_window.h"
#include "gui/data_window/file_dialogs.h"
#include "gui/main_window/frame_form.h"
#include "gui/support/qt_text.h"
#include "gui/user_interface/qt_user_interface.h"
#include "output/notebook/notebook.h"
#include "platform/files/file_names.h"
#include "platform/text/date_time.h"
#include "script/recorder/script_recorder.h"
#include "shell/session/session.h"
#include "transform/fileops/aggregate.h"
#include "transform/fileops/append_records.h"
#include "transform/fileops/case_deletion.h"
#include "transform/fileops/duplicate_finder.h"
#include "transform/fileops/match_variables.h"

namespace vorlant {
namespace {

// Shared by the Open and Save dialogs of these commands.
const QString kDataFilter = QStringLiteral("Data files (*.dbf *.DBF);;All files (*)");

}  // namespace

// Opens in the preferred data directory and returns nullopt when the dialog is cancelled, because
// the dialog then returns an empty string.
std::optional<std::filesystem::path> TFrameForm::ChooseDataFile(const QString& caption) {
    QString chosen = QFileDialog::getOpenFileName(
        this, caption, ToQString(session_.preferences().DataDirectory()), kDataFilter);
    if (chosen.isEmpty()) return std::nullopt;
    return QStringToPath(chosen);
}

void TFrameForm::AggregateClick() {
    if (!RequireDataFile()) return;
    DataFile& file = session_.data_file();
    TAggregateDlg dialog(file, ui_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The output file is asked for only after the options are accepted, so cancelling either
    // dialog leaves everything untouched.
    QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Save as"),
                                                  ToQString(session_.preferences().DataDirectory()),
                                                  kDataFilter);
    if (chosen.isEmpty()) return;
    AggregateRequest request = dialog.Request();
    request.output = WithForcedExtension(QStringToPath(chosen), ".DBF");
    // Command lines are recorded only when Aggregate succeeds; the refresh happens in either case.
    if (Aggregate(file, request)) {
        for (const std::string& line : AggregateCommandLines(request)) {
            session_.recorder().RecordLine(line);
        }
    }
    RefreshAll();
}

void TFrameForm::AppendRecordsClick() {
    if (!RequireDataFile()) return;
    std::optional<std::filesystem::path> source = ChooseDataFile(QStringLiteral("Append records"));
    if (!source) return;
    AppendRecords(session_.data_file(), *source);
    // Reloading makes the grid show the appended records.
    data_window_->Reload();
    RefreshAll();
}

void TFrameForm::AppendVariablesClick() {
    if (!RequireDataFile()) return;
    std::optional<std::filesystem::path> other = ChooseDataFile(QStringLiteral("Append variables"));
    if (!other) return;
    DataFile& file = session_.data_file();
    std::optional<MatchCandidates> candidates = FindMatchCandidates(file, *other);
    if (!candidates) return;
    TNameChoiceDlg keys(TNameChoiceDlg::Kind::kJoinMatch, candidates->keys, this);
    if (keys.exec() != QDialog::Accepted) return;
    TNameChoiceDlg added(TNameChoiceDlg::Kind::kSelectVar, candidates->addable, this);
    if (added.exec() != QDialog::Accepted) return;
    MatchRequest request{*other, keys.Chosen(), added.Chosen()};
    // The question is built from the number of variables chosen.
    if (!ui_.AskConfirmation(MatchQuestion(request.keep.size()))) return;
    // Every variable chosen needs no /KEEP list.
    if (request.keep.size() == candidates->addable.size()) request.keep.clear();
    // The data window lets go of the file before MatchVariables changes it.
    data_window_->ReleaseFile();
    std::optional<MatchReport> report = MatchVariables(file, request);
    if (report) {
        for (const std::string& line : MatchCommandLines(request)) {
            session_.recorder().RecordLine(line);
        }
        std::vector<std::string> lines = MatchListing(request, *report);
        // A braced list is evaluated left to right, so the title copies lines.front() before the
        // vector is moved in. MatchListing must return at least one line for front() to be valid.
        session_.notebook().AddNewPage(
            {lines.front(), std::move(lines), file.Path().string(), NowAsDayNumber()});
    }
    RefreshAll();
}

void TFrameForm::PackClick() {
    if (!RequireDataFile()) return;
    PackDataFile(session_.data_file(), true);
    data_window_->Reload();
    RefreshAll();
}

void TFrameForm::FastDeleteClick() {
    // Passes true, where the Data menu's Delete Record passes nothing.
    if (RequireDataFile()) data_window_->DeleteCurrentRecord(true);
}

void TFrameForm::FindDuplicatesClick() {
    if (!RequireDataFile()) return;
    DataFile& file = session_.data_file();
    std::vector<std::string> names;
    for (const VariableInfo& variable : file.dictionary().variables) names.push_back(variable.name);
    TNameChoiceDlg dialog(TNameChoiceDlg::Kind::kFindDuplicates, names, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // duplicates_ owns the order, while the table is given only a raw pointer. The order must
    // therefore stay alive for as long as the table uses it.
    duplicates_ = std::make_unique<RecordListOrder>(FindDuplicates(file, dialog.Chosen()));
    file.table().SetOrder(duplicates_.get());
    data_window_->Reload();
    RefreshAll();
}

}  // namespace vorlant
