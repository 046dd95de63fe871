/*
 * Builds three recoding dialogs, and each one passes what was typed to a check in the recode layer
 * when OK is pressed. TRecodeDlg and TNumRecodeDlg keep the last accepted request in `request_`,
 * which is replaced only when the check passes. So after a refused OK, Request() still holds the
 * earlier values. TDummyDlg keeps no request and reads its widgets each time Request() is called.
 * All three dialogs get OK and Cancel from FinishLayout and their length-limited name fields from
 * NameBox.
 */
#include "gui/data_window/recode_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/text/catalogue.h"
#include "gui/support/qt_text.h"
#include "transform/recode/recode_questions.h"

namespace vorlant {
namespace {

constexpr int kTextRecodingValuesOf = 615;
constexpr int kTextDummyRecodingOf = 594;
constexpr int kTextNumericRecodingOf = 610;
constexpr int kHistorySize = 10;
constexpr int kLongestName = 10;
constexpr int kLongestPrefix = 6;
constexpr const char* kExampleRules = "(1 = 2) (2 = 3) (ELSE = SYSMIS)";

// OK and Cancel under `form`, OK running the dialog's accept.
void FinishLayout(QDialog* dialog, QLayout* form) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// QLineEdit::setMaxLength truncates text that is already longer. So a proposed name longer than
// `length` appears cut to that length.
QLineEdit* NameBox(QWidget* parent, const char* name, int length, const std::string& text) {
    auto* box = new QLineEdit(ToQString(text), parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    return box;
}

}  // namespace

TRecodeDlg::TRecodeDlg(const DataFile& file, UserInterface& ui, const Preferences& preferences,
                       std::string source, QStringList history, QWidget* parent)
    : QDialog(parent), file_(file), ui_(ui), preferences_(preferences) {
    setObjectName(QStringLiteral("TRecodeDlg"));
    // The design caption "Value recoding" gives way to the variable's.
    request_.source = std::move(source);
    // The caption is the catalogue text followed by the source variable's name.
    setWindowTitle(CatalogueQText(kTextRecodingValuesOf) + ToQString(request_.source));
    target_ = NameBox(this, "NewVar", kLongestName, request_.source);
    rules_ = new QComboBox(this);
    rules_->setObjectName(QStringLiteral("RecodeS"));
    rules_->setEditable(true);
    rules_->setInsertPolicy(QComboBox::NoInsert);
    // The example always stays at index 0. removeAll keeps a copy of the example in the history
    // from listing it twice. Only the first ten history texts are added.
    rules_->addItem(QLatin1String(kExampleRules));
    history.removeAll(QLatin1String(kExampleRules));
    rules_->addItems(history.mid(0, kHistorySize));
    // The edit starts on the most recent history text, or empty when there is none, so the example
    // is listed but not preselected.
    rules_->setCurrentText(history.isEmpty() ? QString() : history.front());
    rules_->setMinimumWidth(rules_->fontMetrics().horizontalAdvance(u'M') * 36);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Store in:"), target_);
    form->addRow(QStringLiteral("&Expression:"), rules_);
    FinishLayout(this, form);
}

// The combo never inserts typed text, so the accepted rules come from `request_`. They go first
// unless empty, followed by the items after the example, minus copies of the accepted text, up to
// ten. Example: accepted "(1 = 0)" with items [example, "(1 = 0)", "(2 = 1)"] gives ["(1 = 0)",
// "(2 = 1)"].
QStringList TRecodeDlg::History() const {
    QStringList history;
    QString accepted = ToQString(request_.rules);
    if (!accepted.isEmpty()) history.append(accepted);
    for (int i = 1; i < rules_->count() && history.size() < kHistorySize; ++i) {
        if (rules_->itemText(i) != accepted) history.append(rules_->itemText(i));
    }
    return history;
}

void TRecodeDlg::accept() {
    // The typed values are checked as one request. Returning on refusal leaves the dialog open and
    // `request_` unchanged.
    RecodeRequest typed{request_.source, ToStdString(target_->text()),
                        ToStdString(rules_->currentText())};
    if (!CheckRecodeDialog(file_, ui_, preferences_, typed)) return;
    request_ = typed;
    QDialog::accept();
}

TDummyDlg::TDummyDlg(UserInterface& ui, std::string variable, QWidget* parent)
    : QDialog(parent), ui_(ui), variable_(std::move(variable)) {
    setObjectName(QStringLiteral("TDummyDlg"));
    // The design caption "Dummy recoding" gives way to the variable's.
    setWindowTitle(CatalogueQText(kTextDummyRecodingOf) + ToQString(variable_));
    // The proposed prefix is the first six characters of the name; a shorter name is proposed
    // whole.
    prefix_ = NameBox(this, "Prefix", kLongestPrefix, variable_.substr(0, kLongestPrefix));
    dummy_ = new QRadioButton(QStringLiteral("&Dummy"), this);
    dummy_->setObjectName(QStringLiteral("DummyType"));
    // Dummy coding is preselected. The two radio buttons share this dialog as parent, so they
    // exclude each other.
    dummy_->setChecked(true);
    effect_ = new QRadioButton(QStringLiteral("&Effect"), this);
    effect_->setObjectName(QStringLiteral("EffectType"));
    last_ = new QCheckBox(QStringLiteral("Create variable for last value"), this);
    last_->setObjectName(QStringLiteral("AllVar"));
    auto* coding = new QHBoxLayout;
    coding->addWidget(dummy_);
    coding->addWidget(effect_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Prefix:"), prefix_);
    form->addRow(QString(), coding);
    form->addRow(QString(), last_);
    FinishLayout(this, form);
}

DummyRequest TDummyDlg::Request() const {
    // Only the effect button decides the coding. The trailing `{}` value-initialises the request's
    // last member.
    return {variable_, ToStdString(prefix_->text()), effect_->isChecked(), last_->isChecked(), {}};
}

void TDummyDlg::accept() {
    // Only the prefix is checked; the dialog closes once CheckDummyPrefix returns true.
    if (CheckDummyPrefix(ToStdString(prefix_->text()), ui_)) QDialog::accept();
}

TNumRecodeDlg::TNumRecodeDlg(const DataFile& file, UserInterface& ui,
                             const Preferences& preferences, std::string source, QWidget* parent)
    : QDialog(parent), file_(file), ui_(ui), preferences_(preferences) {
    setObjectName(QStringLiteral("TNumRecodeDlg"));
    // The design caption "Numeric recoding" gives way to the variable's.
    request_.source = std::move(source);
    setWindowTitle(CatalogueQText(kTextNumericRecodingOf) + ToQString(request_.source));
    target_ = NameBox(this, "NewVarName", kLongestName, request_.source);
    zero_ = new QRadioButton(QStringLiteral("&Zero"), this);
    zero_->setObjectName(QStringLiteral("fvZero"));
    one_ = new QRadioButton(QStringLiteral("&One"), this);
    one_->setObjectName(QStringLiteral("fvOne"));
    // One is the first code unless Zero is chosen.
    one_->setChecked(true);
    auto* start = new QHBoxLayout;
    start->addWidget(zero_);
    start->addWidget(one_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Store in variable:"), target_);
    form->addRow(QStringLiteral("First code:"), start);
    FinishLayout(this, form);
}

void TNumRecodeDlg::accept() {
    NumRecodeRequest typed{request_.source, ToStdString(target_->text()),
                           zero_->isChecked() ? 0 : 1};
    if (!CheckNumRecodeDialog(file_, ui_, preferences_, typed)) return;
    request_ = typed;
    QDialog::accept();
}

}  // namespace vorlant
