/*
 * Builds the numeric or string transformation dialog: a target box limited to upper-case names, a
 * Conditional box that shows or hides the If and Else rows and relabels the Then box, and, for
 * strings, a size box shown only while the target names no existing variable. OK gathers the typed
 * texts into a ComputeRequest and runs the numeric or string check against the data file. A
 * rejected check keeps the dialog open with focus on the faulty box. An accepted one stores the
 * request for Request() and closes. StringSize() reads the spin box on its own.
 */
#include "gui/data_window/compute_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "gui/support/qt_text.h"
#include "transform/compute/compute_dialog.h"

namespace vorlant {
namespace {

constexpr int kTextThen = 949;
constexpr int kTextFormula = 950;
// The validator's pattern allows a first letter plus at most kLongestName - 1 more characters, so
// it agrees with the box's maximum length of 10.
constexpr int kLongestName = 10;
// Upper bound of the size spin box; its range is 1 to 254.
constexpr int kLargestString = 254;

// Store in takes letters, digits and "_", a letter first, in upper case.
class NameValidator : public QRegularExpressionValidator {
public:
    explicit NameValidator(QObject* parent)
        : QRegularExpressionValidator(
              QRegularExpression(QStringLiteral("[A-Z][A-Z0-9_]{0,%1}").arg(kLongestName - 1)),
              parent) {}

    // The input is upper-cased in place before matching, so lower-case typing is accepted and
    // shown in capitals. For example, "x1" becomes "X1" and is acceptable, while "1X" is invalid
    // because a letter must come first.
    State validate(QString& input, int& position) const override {
        input = input.toUpper();
        return QRegularExpressionValidator::validate(input, position);
    }
};

}  // namespace

TDlgTransform::TDlgTransform(ComputeKind kind, DataFile& file, UserInterface& ui,
                             const Preferences& preferences, int string_size, QWidget* parent)
    : QDialog(parent), kind_(kind), file_(file), ui_(ui), preferences_(preferences) {
    bool numeric = kind == ComputeKind::kNumeric;
    setObjectName(numeric ? QStringLiteral("TDlgTransform") : QStringLiteral("TDlgTransform1"));
    setWindowTitle(numeric ? QStringLiteral("Variable transformation")
                           : QStringLiteral("Alphanumeric transformation"));
    auto new_box = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    target_ = new_box("StoreIn");
    // The validator is parented to the box, so it is deleted with it.
    target_->setValidator(new NameValidator(target_));
    target_->setMaxLength(kLongestName);
    conditional_ = new QCheckBox(QStringLiteral("&Conditional"), this);
    conditional_->setObjectName(QStringLiteral("Conditional"));
    condition_ = new_box("If");
    then_ = new_box("Then");
    // Wide enough for forty 'M' characters, since the Then box holds the whole formula.
    then_->setMinimumWidth(then_->fontMetrics().horizontalAdvance(u'M') * 40);
    else_ = new_box("Else");
    size_ = new QSpinBox(this);
    size_->setObjectName(QStringLiteral("StringSize"));
    size_->setRange(1, kLargestString);
    // The value is set after the range, so the spin box clamps the caller's size into 1..254; for
    // example, 0 shows as 1.
    size_->setValue(string_size);
    condition_label_ = new QLabel(QStringLiteral("&If:"), this);
    condition_label_->setBuddy(condition_);
    then_label_ = new QLabel(this);
    then_label_->setBuddy(then_);
    else_label_ = new QLabel(QStringLiteral("&Else:"), this);
    else_label_->setBuddy(else_);
    size_label_ = new QLabel(QStringLiteral("Si&ze:"), this);
    size_label_->setBuddy(size_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Store in:"), target_);
    form->addRow(QString(), conditional_);
    form->addRow(condition_label_, condition_);
    form->addRow(then_label_, then_);
    form->addRow(else_label_, else_);
    form->addRow(size_label_, size_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &TDlgTransform::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TDlgTransform::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Both slots are also called once right after connecting, so the first display matches the
    // initial state: unchecked, If and Else hidden, and the Formula text on the Then label.
    connect(conditional_, &QCheckBox::toggled, this, &TDlgTransform::ShowConditional);
    connect(target_, &QLineEdit::textChanged, this, &TDlgTransform::ShowSize);
    ShowConditional();
    ShowSize();
}

int TDlgTransform::StringSize() const {
    return size_->value();
}

void TDlgTransform::ShowConditional() {
    bool conditional = conditional_->isChecked();
    // Only the Then label changes with the check box. Its text comes from the catalogue, number
    // kTextThen when conditional and kTextFormula otherwise.
    then_label_->setText(CatalogueQText(conditional ? kTextThen : kTextFormula));
    for (QWidget* widget :
         {static_cast<QWidget*>(condition_label_), static_cast<QWidget*>(condition_),
          static_cast<QWidget*>(else_label_), static_cast<QWidget*>(else_)}) {
        widget->setVisible(conditional);
    }
}

// A new text variable needs a size; an existing one keeps its own.
void TDlgTransform::ShowSize() {
    // The size row is shown only for string kind, and then only when no file is open or the
    // dictionary's Find gives a negative result for the typed name. This runs on every edit of the
    // target, so the row appears as soon as the name stops matching a variable.
    bool shown = kind_ == ComputeKind::kString &&
                 (!file_.IsOpen() || file_.dictionary().Find(ToStdString(target_->text())) < 0);
    size_label_->setVisible(shown);
    size_->setVisible(shown);
}

ComputeRequest TDlgTransform::TypedRequest() const {
    std::string target = ToStdString(target_->text());
    if (!conditional_->isChecked()) {
        // Without Conditional, the If and Else boxes are ignored even if they still hold text.
        return ComputeRequest::Unconditional(std::move(target), ToStdString(then_->text()));
    }
    return ComputeRequest::Conditional(std::move(target), ToStdString(condition_->text()),
                                       ToStdString(then_->text()), ToStdString(else_->text()));
}

// Overridden so that OK or Enter closes the dialog only after the check accepts.
void TDlgTransform::accept() {
    ComputeRequest request = TypedRequest();
    DialogCheck check = kind_ == ComputeKind::kNumeric
                            ? CheckNumericDialog(file_, ui_, preferences_, request)
                            : CheckStringDialog(file_, ui_, preferences_, request);
    if (!check.accepted) {
        QLineEdit* boxes[] = {target_, condition_, then_, else_};
        // check.box is cast to an index into this array, so its values 0 to 3 must follow the
        // order target, condition, then, else.
        QLineEdit* box = boxes[static_cast<int>(check.box)];
        box->setFocus();
        // A caret of 0 leaves the cursor alone; otherwise it is taken as one-based. For example,
        // caret 5 puts the cursor at position 4.
        if (check.caret > 0) box->setCursorPosition(check.caret - 1);
        return;
    }
    // The request is kept only on success; before that, Request() returns a default-constructed
    // request.
    request_ = std::move(request);
    QDialog::accept();
}

}  // namespace vorlant
