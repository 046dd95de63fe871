// The Data menu's commands on the open data file: the computes, the recodes of the
// selected variable, the filter and the sort, and Delete Record.

#include <QInputDialog>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "gui/data_window/compute_dialog.h"
#include "gui/data_window/data_window.h"
#include "gui/data_window/recode_dialogs.h"
#include "gui/data_window/view_dialog.h"
#include "gui/main_window/frame_form.h"
#include "gui/user_interface/qt_user_interface.h"
#include "script/recorder/recorded_commands.h"
#include "shell/session/session.h"
#include "transform/recode/quick_transform.h"
#include "transform/recode/recode_questions.h"

namespace vorlant {

// On OK, numeric requests go to Transform1Click; string requests go to STransform1Click, together
// with the string size chosen in the dialog. The dialog itself starts from the session's string
// size.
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

namespace {

constexpr int kTextNoVariable = 824;
constexpr int kConstantDecimals = 6;
constexpr double kLargestConstant = 1e15;

}  // namespace

// The data window's current field indexes the dictionary's variables. A negative field, or one
// past the last variable, shows the no-variable error. Either failure, including no open file,
// yields nullopt, so callers simply return.
std::optional<std::string> TFrameForm::SelectedVariable() {
    if (!RequireDataFile()) return std::nullopt;
    int field = data_window_->CurrentField();
    const Dictionary& dictionary = session_.data_file().dictionary();
    // The check comes before the size_t cast; without it, a negative field would wrap to a huge
    // index.
    if (field < 0 || field >= dictionary.size()) {
        ui_.ShowError(CatalogueText(kTextNoVariable));
        return std::nullopt;
    }
    return dictionary.variables[static_cast<std::size_t>(field)].name;
}

void TFrameForm::RecodeClick() {
    std::optional<std::string> source = SelectedVariable();
    if (!source) return;
    TRecodeDlg dialog(session_.data_file(), ui_, session_.preferences(), *source, recode_history_,
                      this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The history is kept only when the dialog is accepted, so a cancelled dialog leaves the
    // previous history in place.
    recode_history_ = dialog.History();
    ComputeServices services = session_.ComputeServicesFor(true);
    Recode(services, dialog.Request());
}

void TFrameForm::RankClick() {
    std::optional<std::string> variable = SelectedVariable();
    // Short-circuit: without a variable, no confirmation is asked.
    if (!variable || !ConfirmRank(ui_, session_.preferences(), *variable)) return;
    ComputeServices services = session_.ComputeServicesFor(true);
    Rank(services, *variable);
}

void TFrameForm::DummyClick() {
    std::optional<std::string> variable = SelectedVariable();
    if (!variable) return;
    TDummyDlg dialog(ui_, *variable, this);
    if (dialog.exec() != QDialog::Accepted) return;
    DummyRequest request = dialog.Request();
    // Dummy calls this with the number of variables it would create and replace;
    // ConfirmDummyVariables asks the user and its answer decides whether the step goes on.
    request.confirm = [this](int created, int replaced) {
        return ConfirmDummyVariables(ui_, session_.preferences(), created, replaced);
    };
    ComputeServices services = session_.ComputeServicesFor(true);
    Dummy(services, request);
}

void TFrameForm::NumRecodeClick() {
    std::optional<std::string> source = SelectedVariable();
    if (!source) return;
    TNumRecodeDlg dialog(session_.data_file(), ui_, session_.preferences(), *source, this);
    if (dialog.exec() != QDialog::Accepted) return;
    ComputeServices services = session_.ComputeServicesFor(true);
    NumRecode(services, dialog.Request());
}

void TFrameForm::QuickTransformClick(QuickTransform transform) {
    std::optional<std::string> variable = SelectedVariable();
    if (!variable) return;
    // Stays 0 for every quick transform except Add constant.
    double constant = 0;
    if (transform == QuickTransform::kAddConstant) {
        QInputDialog dialog(this);
        dialog.setObjectName(QStringLiteral("TAddConst"));
        dialog.setWindowTitle(QStringLiteral("Quick transform"));
        dialog.setLabelText(QStringLiteral("&Add constant:"));
        dialog.setInputMode(QInputDialog::DoubleInput);
        // Six decimals, limited to ±1e15.
        dialog.setDoubleDecimals(kConstantDecimals);
        dialog.setDoubleRange(-kLargestConstant, kLargestConstant);
        if (dialog.exec() != QDialog::Accepted) return;
        constant = dialog.doubleValue();
    }
    // The confirmation comes after the constant is entered, so cancelling either dialog leaves the
    // data untouched.
    if (!ConfirmQuickTransform(ui_, session_.preferences(), *variable)) return;
    ComputeServices services = session_.ComputeServicesFor(true);
    ApplyQuickTransform(services, *variable, transform, constant);
}

// Apply makes the expression the view (none when it is empty); Ignore keeps the text but
// not the view. Either is recorded as the command that gives the same view.
void TFrameForm::ViewClick(ViewDialogKind kind) {
    if (!RequireDataFile()) return;
    DataFile& file = session_.data_file();
    TOpFilter dialog(kind, file, ui_, this);
    int result = dialog.exec();
    // Accepted means Apply. Any other code except Rejected is taken as Ignore: the text is stored,
    // but the view is inactive.
    if (result == QDialog::Rejected) return;
    bool applied = result == QDialog::Accepted;
    std::string text = dialog.Text();
    // Example: Apply with an empty expression gives active false, so the filter is switched off
    // and the recorded command carries empty text.
    bool active = applied && !text.empty();
    // Starting from the file's current view keeps the other half unchanged, such as the sort when
    // the filter is edited.
    ViewState view = file.View();
    std::string line;
    if (kind == ViewDialogKind::kFilter) {
        view.filter = text;
        view.filter_active = active;
        line = FilterCommandText(active ? text : std::string());
    } else {
        view.sort = text;
        view.sort_active = active;
        // Descending only counts while the sort is active.
        view.descending = active && dialog.Descending();
        line = SortCommandText(active ? text : std::string(), view.descending);
    }
    // Nothing is recorded unless SetView returns true.
    if (file.SetView(view)) session_.recorder().RecordLine(line);
}

void TFrameForm::DeleteRecordClick() {
    // The plain delete; Fast delete calls the same method with true.
    if (RequireDataFile()) data_window_->DeleteCurrentRecord();
}

}  // namespace vorlant
