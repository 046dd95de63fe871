/*
 * Shows an application-modal progress dialog with a case count, a counter line and a Cancel
 * button, and keeps the busy override cursor on while a run is in progress. Start pushes the busy
 * cursor once, resets the count to 0 and shows the window; Stop pops that cursor and hides the
 * window. The busy_cursor_ flag keeps the push and the pop paired, so repeated Start or Stop calls
 * never unbalance Qt's override-cursor stack. Cancel, whether from the button, Escape or the close
 * button, sets cancelled_ and stops; the running code polls TakeCancel, which reads the flag and
 * clears it.
 */
#include "gui/dialogs/progress_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/text/catalogue_numbers.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Execute"));
    setWindowModality(Qt::ApplicationModal);
    setCursor(Qt::ArrowCursor);
    auto* caption = new QLabel(CatalogueQText(catalogue::kNumberOfCases), this);
    count_ = new QLabel(QStringLiteral("0"), this);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for ten digits, so a growing count does not resize the fixed-size dialog.
    count_->setMinimumWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("9999999999")));
    counter_ = new QLabel(CatalogueQText(catalogue::kOneOfOne), this);
    counter_->setAlignment(Qt::AlignCenter);
    cancel_ = new QPushButton(QStringLiteral(" Cancel "), this);
    // Without auto-default, Enter does not press Cancel.
    cancel_->setAutoDefault(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(caption, 0, 0);
    layout->addWidget(count_, 0, 1);
    layout->addWidget(counter_, 1, 0, 1, 2);
    layout->addWidget(cancel_, 2, 0, 1, 2, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(cancel_, &QPushButton::clicked, this, &ProgressWindow::Cancel);
}

ProgressWindow::~ProgressWindow() {
    // Restores the cursor if the window is destroyed during a run.
    Stop();
}

void ProgressWindow::Start() {
    if (!busy_cursor_) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busy_cursor_ = true;
    }
    SetCount(0);
    if (!isVisible()) show();
    raise();
}

void ProgressWindow::Stop() {
    if (busy_cursor_) {
        QApplication::restoreOverrideCursor();
        busy_cursor_ = false;
    }
    if (isVisible()) hide();
}

void ProgressWindow::SetCount(std::int64_t count) {
    count_->setText(QString::number(count));
}

void ProgressWindow::SetCounter(const QString& text) {
    counter_->setText(text);
}

bool ProgressWindow::TakeCancel() {
    // Read and clear, so one Cancel is reported to exactly one poll.
    bool cancelled = cancelled_;
    cancelled_ = false;
    return cancelled;
}

void ProgressWindow::reject() {
    // Escape and the close button would normally just close the dialog; routing them through
    // Cancel also leaves the stop request.
    Cancel();
}

void ProgressWindow::Cancel() {
    cancelled_ = true;
    Stop();
}

}  // namespace vorlant
