/*
 * A non-modal search dialog that only collects what to find and how: its buttons emit signals, and
 * the receiver calls Request to read the current texts and options. Open switches between the Find
 * and Replace layouts on the same widgets, so one dialog object serves both and keeps its texts
 * between uses.
 */
#include "gui/script_editor/find_replace_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vorlant {

FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent) {
    find_ = new QLineEdit(this);
    replace_ = new QLineEdit(this);
    // Each label is the buddy of its field, so the label's Alt shortcut moves focus to that field.
    auto* find_label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    find_label->setBuddy(find_);
    replace_label_ = new QLabel(QStringLiteral("Re&place with:"), this);
    replace_label_->setBuddy(replace_);
    match_case_ = new QCheckBox(QStringLiteral("Match &case"), this);
    whole_word_ = new QCheckBox(QStringLiteral("&Whole word"), this);
    auto* find_next = new QPushButton(QStringLiteral("&Find Next"), this);
    find_next->setDefault(true);
    replace_button_ = new QPushButton(QStringLiteral("&Replace"), this);
    replace_all_button_ = new QPushButton(QStringLiteral("Replace &All"), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);

    auto* grid = new QGridLayout();
    grid->addWidget(find_label, 0, 0);
    grid->addWidget(find_, 0, 1);
    grid->addWidget(replace_label_, 1, 0);
    grid->addWidget(replace_, 1, 1);
    grid->addWidget(match_case_, 2, 0, 1, 2);
    grid->addWidget(whole_word_, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout();
    buttons->addWidget(find_next);
    buttons->addWidget(replace_button_);
    buttons->addWidget(replace_all_button_);
    buttons->addWidget(close);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(find_next, &QPushButton::clicked, this, &FindReplaceDialog::FindNextRequested);
    connect(replace_button_, &QPushButton::clicked, this, &FindReplaceDialog::ReplaceRequested);
    connect(replace_all_button_, &QPushButton::clicked, this,
            &FindReplaceDialog::ReplaceAllRequested);
    // Close only hides, so the dialog and what was typed survive for the next Open.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
}

void FindReplaceDialog::Open(bool replace, const QString& text) {
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    for (QWidget* widget :
         {static_cast<QWidget*>(replace_), static_cast<QWidget*>(replace_label_),
          static_cast<QWidget*>(replace_button_), static_cast<QWidget*>(replace_all_button_)}) {
        widget->setVisible(replace);
    }
    // An empty `text` keeps the previous search text; selecting it all lets typing replace it.
    if (!text.isEmpty()) find_->setText(text);
    find_->selectAll();
    // adjustSize refits the dialog after the replace row is hidden or shown; raise and
    // activateWindow bring an already open dialog forward.
    adjustSize();
    show();
    raise();
    activateWindow();
    find_->setFocus();
}

SearchRequest FindReplaceDialog::Request() const {
    return SearchRequest{find_->text(), replace_->text(), match_case_->isChecked(),
                         whole_word_->isChecked()};
}

}  // namespace vorlant
