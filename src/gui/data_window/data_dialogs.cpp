/*
 * Implements two small dialogs. Search is filled from a DataSearch and a history list, and
 * Search() reads the widgets back into a new DataSearch, so nothing is stored between the two
 * calls. Find variable keeps the names it was given and refills its list from them in file order
 * or sorted. It follows the name box by selecting the first name that starts with the typed text.
 * Chosen() reports the selected item.
 */
#include "gui/data_window/data_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/support/dialog_parts.h"
#include "gui/support/qt_text.h"

namespace vorlant {

TSearchDlg::TSearchDlg(const DataSearch& search, const QStringList& history, QWidget* parent)
    : QDialog(parent),
      text_(new QComboBox(this)),
      case_sensitive_(new QCheckBox(QStringLiteral("&Case sensitive"), this)),
      whole_word_(new QCheckBox(QStringLiteral("&Whole word only"), this)),
      current_variable_(new QRadioButton(QStringLiteral("Current &variable"), this)),
      from_top_(new QRadioButton(QStringLiteral("From &top of file"), this)) {
    setWindowTitle(QStringLiteral("Search"));
    text_->setObjectName(QStringLiteral("text"));
    text_->setEditable(true);
    // The history goes in first and the text is set afterwards, so the box shows the current
    // search text even when the history lacks it.
    text_->addItems(history);
    text_->setCurrentText(ToQString(search.text));
    text_->setMinimumContentsLength(28);
    case_sensitive_->setChecked(search.case_sensitive);
    whole_word_->setChecked(search.whole_word);
    auto* database = new QRadioButton(QStringLiteral("Entire &database"), this);
    auto* cursor = new QRadioButton(QStringLiteral("From c&ursor"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Search for:"), text_);
    auto* options = new QGroupBox(QStringLiteral("Options"), this);
    auto* options_layout = new QVBoxLayout(options);
    options_layout->addWidget(case_sensitive_);
    options_layout->addWidget(whole_word_);
    auto* groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(ChoiceGroup(QStringLiteral("Scope"), database, current_variable_,
                                  !search.current_variable, this));
    groups->addWidget(
        ChoiceGroup(QStringLiteral("Origin"), cursor, from_top_, !search.from_top, this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(groups);
    AddOkCancel(*this, *layout);
}

DataSearch TSearchDlg::Search() const {
    // Aggregate initialisation: the values must follow DataSearch's member order. Scope and origin
    // are read only from the "Current variable" and "From top" buttons.
    return DataSearch{ToStdString(text_->currentText()), case_sensitive_->isChecked(),
                      whole_word_->isChecked(), current_variable_->isChecked(),
                      from_top_->isChecked()};
}

TFindVariable::TFindVariable(std::vector<std::string> names, QWidget* parent)
    : QDialog(parent),
      names_(std::move(names)),
      box_(new QLineEdit(this)),
      list_(new QListWidget(this)),
      sorted_(new QCheckBox(QStringLiteral("&Sorted"), this)) {
    setWindowTitle(QStringLiteral("Find variable"));
    box_->setObjectName(QStringLiteral("name"));
    list_->setObjectName(QStringLiteral("names"));
    // Filled before any connection; Sorted starts unchecked, so names first appear in file order.
    FillList();
    connect(sorted_, &QCheckBox::toggled, this, [this] {
        // Clearing the list drops the selection, so the current name is kept and matched again by
        // prefix after refilling. With names {"AGE2", "AGE"}, AGE selected and sorting switched
        // off, the prefix "AGE" selects AGE2, because it comes first.
        QString kept = list_->currentItem() != nullptr ? list_->currentItem()->text() : QString();
        FillList();
        if (!kept.isEmpty()) SelectTyped(kept);
    });
    // textEdited fires only on typing, so setText from a click does not start a new search.
    connect(box_, &QLineEdit::textEdited, this, &TFindVariable::SelectTyped);
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { box_->setText(item->text()); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        box_->setText(item->text());
        accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box_);
    layout->addWidget(list_);
    layout->addWidget(sorted_);
    AddOkCancel(*this, *layout);
}

void TFindVariable::FillList() {
    std::vector<std::string> shown = names_;
    if (sorted_->isChecked()) std::sort(shown.begin(), shown.end());
    list_->clear();
    for (const std::string& name : shown) list_->addItem(ToQString(name));
}

void TFindVariable::SelectTyped(const QString& text) {
    // The selection is cleared first, so empty text or text matching nothing leaves no current
    // item and Chosen() returns an empty string.
    list_->setCurrentItem(nullptr);
    if (text.isEmpty()) return;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        // The first match in the list's current order wins, compared without case.
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            list_->setCurrentItem(item);
            list_->scrollToItem(item);
            return;
        }
    }
}

std::string TFindVariable::Chosen() const {
    QListWidgetItem* item = list_->currentItem();
    // The item must be both current and selected for a name to be returned.
    return item != nullptr && item->isSelected() ? ToStdString(item->text()) : std::string();
}

}  // namespace vorlant
