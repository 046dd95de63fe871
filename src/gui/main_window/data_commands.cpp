// The Data menu's commands on the open data file: the computes, the filter and the sort,
// and Delete Record.

#include "core/datafile/data_file.h"
#include "gui/data_window/compute_dialog.h"
#include "gui/data_window/data_window.h"
#include "gui/data_window/view_dialog.h"
#include "gui/main_window/frame_form.h"
#include "gui/user_interface/qt_user_interface.h"
#include "script/recorder/recorded_commands.h"
#include "shell/session/session.h"

namespace vorlant {

void TFrameForm::ComputeClick(ComputeKind kind) {
    if (!RequireDataFile()) return;
    TDlgTransform dialog(kind, session_.data_file(), ui_, session_.preferences(),
                         session_.StringSize(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (kind == ComputeKind::kNumeric) {
        session_.Transform1Click(dialog.Request());
    } else {
        session_.STransform1Click(dialog.Request(), dialog.StringSize());
    }
}

// Apply makes the expression the view (none when it is empty); Ignore keeps the text but
// not the view. Either is recorded as the command that gives the same view.
void TFrameForm::ViewClick(ViewDialogKind kind) {
    if (!RequireDataFile()) return;
    DataFile& file = session_.data_file();
    TOpFilter dialog(kind, file, ui_, this);
    int result = dialog.exec();
    if (result == QDialog::Rejected) return;
    bool applied = result == QDialog::Accepted;
    std::string text = dialog.Text();
    bool active = applied && !text.empty();
    ViewState view = file.View();
    std::string line;
    if (kind == ViewDialogKind::kFilter) {
        view.filter = text;
        view.filter_active = active;
        line = FilterCommandText(active ? text : std::string());
    } else {
        view.sort = text;
        view.sort_active = active;
        view.descending = active && dialog.Descending();
        line = SortCommandText(active ? text : std::string(), view.descending);
    }
    if (file.SetView(view)) session_.recorder().RecordLine(line);
}

void TFrameForm::DeleteRecordClick() {
    if (RequireDataFile()) data_window_->DeleteCurrentRecord();
}

}  // namespace vorlant
