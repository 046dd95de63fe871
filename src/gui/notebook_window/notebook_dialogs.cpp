/*
 * Builds the notebook window's modal dialogs. Each constructor fills its widgets from the values
 * it is given, and each getter reads the widgets back after exec(). The getters clamp or order
 * what the user entered so that callers get a usable range. Two of the dialogs share a search text
 * history kept by AddToHistory.
 */
#include "gui/notebook_window/notebook_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/support/dialog_parts.h"

namespace vorlant {
namespace {

// The cap on history entries that AddToHistory trims to.
constexpr int kHistoryLength = 10;

// An editable combo box that lists the history but starts with `text` in its edit field, whether
// or not `text` is in the list. Its minimum width fits about 28 characters.
QComboBox* HistoryBox(const QString& text, const QStringList& history, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(history);
    box->setCurrentText(text);
    box->setMinimumContentsLength(28);
    return box;
}

// Both the search and the replace dialogs build their SearchOptions through this helper.
SearchOptions OptionsOf(const QCheckBox* case_sensitive, const QCheckBox* whole_word) {
    return SearchOptions{case_sensitive->isChecked(), whole_word->isChecked()};
}

}  // namespace

TabEditDialog::TabEditDialog(const QString& label, int after_page, int page_count, QWidget* parent)
    : QDialog(parent), label_(new QLineEdit(label, this)), after_page_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Tabs edition"));
    label_->setObjectName(QStringLiteral("label"));
    label_->setMinimumWidth(220);
    after_page_->setObjectName(QStringLiteral("afterPage"));
    // Page numbers can only lie in 0..page_count, and a negative count is treated as 0. A value
    // given outside that range is clamped, so asking for "after 12" in a 9-page book shows 9.
    after_page_->setRange(0, std::max(page_count, 0));
    after_page_->setValue(std::clamp(after_page, 0, std::max(page_count, 0)));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Label:"), label_);
    form->addRow(QStringLiteral("&After page number:"), after_page_);
    layout->addLayout(form);
    AddOkCancel(*this, *layout);
}

QString TabEditDialog::Label() const {
    // Surrounding spaces are dropped, so "  Results " becomes "Results" and a label of spaces only
    // becomes empty.
    return label_->text().trimmed();
}

int TabEditDialog::AfterPage() const {
    return after_page_->value();
}

InsertPageDialog::InsertPageDialog(QWidget* parent)
    : QDialog(parent), before_(new QRadioButton(QStringLiteral("&Before current page"), this)) {
    setWindowTitle(QStringLiteral("Insert page"));
    before_->setObjectName(QStringLiteral("before"));
    auto* after = new QRadioButton(QStringLiteral("&After current page"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        ChoiceGroup(QStringLiteral("Insert a new page"), before_, after, false, this));
    AddOkCancel(*this, *layout);
}

bool InsertPageDialog::Before() const {
    // True only when the "before" button is checked. Any other state counts as "after".
    return before_->isChecked();
}

PageDeletionDialog::PageDeletionDialog(int current, int page_count, QWidget* parent)
    : QDialog(parent), first_(new QSpinBox(this)), last_(new QSpinBox(this)) {
    setWindowTitle(QStringLiteral("Page deletion"));
    first_->setObjectName(QStringLiteral("first"));
    last_->setObjectName(QStringLiteral("last"));
    for (QSpinBox* box : {first_, last_}) {
        // Both boxes use the same range and start on the same page, which is `current` clamped to
        // 1..page_count. A book with no pages still gets the range 1..1.
        box->setRange(1, std::max(page_count, 1));
        box->setValue(std::clamp(current, 1, std::max(page_count, 1)));
    }
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Delete &from page:"), first_);
    form->addRow(QStringLiteral("&To:"), last_);
    layout->addLayout(form);
    AddOkCancel(*this, *layout);
}

int PageDeletionDialog::First() const {
    // The two values are put in order here, so entering 7 and 3 deletes pages 3 to 7 rather than
    // nothing.
    return std::min(first_->value(), last_->value());
}

int PageDeletionDialog::Last() const {
    return std::max(first_->value(), last_->value());
}

TRoundDlg::TRoundDlg(int decimals, bool has_selection, QWidget* parent)
    : QDialog(parent),
      decimals_(new QSpinBox(this)),
      selected_(new QRadioButton(QStringLiteral("&Selected text"), this)) {
    setWindowTitle(QStringLiteral("Rounding"));
    decimals_->setObjectName(QStringLiteral("decimals"));
    selected_->setObjectName(QStringLiteral("selectedText"));
    // Decimals are limited to 0..15, and QSpinBox clamps a larger remembered value to 15.
    decimals_->setRange(0, 15);
    decimals_->setValue(decimals);
    auto* page = new QRadioButton(QStringLiteral("Current &page"), this);
    // Without a selection, the "Selected text" choice is disabled, and the has_selection flag
    // given to ChoiceGroup reflects the same condition.
    selected_->setEnabled(has_selection);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Round to how many &decimals:"), decimals_);
    layout->addLayout(form);
    layout->addWidget(ChoiceGroup(QStringLiteral("Scope"), selected_, page, has_selection, this));
    AddOkCancel(*this, *layout);
}

int TRoundDlg::Decimals() const {
    return decimals_->value();
}

bool TRoundDlg::SelectedText() const {
    // The isEnabled test makes a disabled "Selected text" button count as unchecked, so without a
    // selection the scope is always the current page.
    return selected_->isEnabled() && selected_->isChecked();
}

// The "This page" and "From caret" buttons are plain locals, because the answers are read from the
// other button of each pair.
TSearchTDlg::TSearchTDlg(const NotebookSearch& search, const QStringList& history, QWidget* parent)
    : QDialog(parent),
      text_(HistoryBox(search.text, history, this)),
      case_sensitive_(new QCheckBox(QStringLiteral("&Case sensitive"), this)),
      whole_word_(new QCheckBox(QStringLiteral("&Whole word only"), this)),
      all_pages_(new QRadioButton(QStringLiteral("&All pages"), this)),
      from_start_(new QRadioButton(QStringLiteral("From &start"), this)) {
    setWindowTitle(QStringLiteral("Search"));
    text_->setObjectName(QStringLiteral("text"));
    case_sensitive_->setChecked(search.options.case_sensitive);
    whole_word_->setChecked(search.options.whole_word);
    auto* this_page = new QRadioButton(QStringLiteral("This &page"), this);
    auto* from_caret = new QRadioButton(QStringLiteral("From &caret"), this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Search for:"), text_);
    layout->addLayout(form);
    layout->addWidget(case_sensitive_);
    layout->addWidget(whole_word_);
    auto* choices = new QHBoxLayout;
    choices->addWidget(
        ChoiceGroup(QStringLiteral("Scope"), all_pages_, this_page, search.all_pages, this));
    choices->addWidget(
        ChoiceGroup(QStringLiteral("Origin"), from_start_, from_caret, search.from_start, this));
    layout->addLayout(choices);
    AddOkCancel(*this, *layout);
}

NotebookSearch TSearchTDlg::Search() const {
    // currentText() returns what is in the edit field, so newly typed text is returned even if it
    // is not in the history.
    return NotebookSearch{text_->currentText(), OptionsOf(case_sensitive_, whole_word_),
                          all_pages_->isChecked(), from_start_->isChecked()};
}

// Like TSearchTDlg, but it adds the replacement text, a notebook/page scope and the confirm
// option.
TReplaceTDlg::TReplaceTDlg(const NotebookReplace& replace, const QStringList& history,
                           QWidget* parent)
    : QDialog(parent),
      text_(HistoryBox(replace.text, history, this)),
      replacement_(new QLineEdit(replace.replacement, this)),
      case_sensitive_(new QCheckBox(QStringLiteral("&Case sensitive"), this)),
      whole_word_(new QCheckBox(QStringLiteral("&Whole word only"), this)),
      notebook_(new QRadioButton(QStringLiteral("&Notebook"), this)),
      confirm_(new QCheckBox(QStringLiteral("C&onfirm each replacement"), this)) {
    setWindowTitle(QStringLiteral("Replace Text"));
    text_->setObjectName(QStringLiteral("text"));
    replacement_->setObjectName(QStringLiteral("replacement"));
    case_sensitive_->setChecked(replace.options.case_sensitive);
    whole_word_->setChecked(replace.options.whole_word);
    confirm_->setChecked(replace.confirm);
    auto* page = new QRadioButton(QStringLiteral("Current &page"), this);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Text to find:"), text_);
    form->addRow(QStringLiteral("&Replace with:"), replacement_);
    layout->addLayout(form);
    layout->addWidget(case_sensitive_);
    layout->addWidget(whole_word_);
    layout->addWidget(
        ChoiceGroup(QStringLiteral("Scope"), notebook_, page, replace.whole_notebook, this));
    layout->addWidget(confirm_);
    AddOkCancel(*this, *layout);
}

NotebookReplace TReplaceTDlg::Replace() const {
    // The scope is true only when "Notebook" is checked, so "Current page" yields false.
    return NotebookReplace{text_->currentText(), replacement_->text(),
                           OptionsOf(case_sensitive_, whole_word_), notebook_->isChecked(),
                           confirm_->isChecked()};
}

void AddToHistory(QStringList& history, const QString& text) {
    // Empty text is never recorded.
    if (text.isEmpty()) return;
    // Removing earlier copies first keeps each entry unique, so adding "a" to ["b", "a", "c"]
    // gives ["a", "b", "c"]. The list is then cut back to kHistoryLength from the oldest end.
    history.removeAll(text);
    history.prepend(text);
    while (history.size() > kHistoryLength) history.removeLast();
}

}  // namespace vorlant
