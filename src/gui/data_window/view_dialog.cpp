/*
 * Builds one dialog that edits either the case filter or the sort expression of a DataFile's view,
 * starting from the view's stored text and direction. Text() trims what was typed. accept()
 * validates through ExpressionFits, which prepares the text with the file, compiles it against the
 * file's table and tests the result type by `kind_`. Ignore ends the dialog through done(kIgnored)
 * and never reaches accept, so the caller tells Apply, Ignore and Cancel apart by the result of
 * exec().
 */
#include "gui/data_window/view_dialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "gui/support/qt_text.h"
#include "platform/text/trim.h"
#include "platform/xbase/expression.h"

namespace vorlant {
namespace {

constexpr int kTextFilterGroup = 601;
constexpr int kTextFilterCaption = 602;
constexpr int kTextSortCaption = 622;
constexpr int kTextSortGroup = 623;
constexpr int kTextInvalidExpression = 855;

}  // namespace

TOpFilter::TOpFilter(ViewDialogKind kind, const DataFile& file, UserInterface& ui, QWidget* parent)
    : QDialog(parent), kind_(kind), file_(file), ui_(ui) {
    // `sort` picks the object name, the caption, the group caption and the starting text.
    bool sort = kind == ViewDialogKind::kSort;
    setObjectName(sort ? QStringLiteral("SortDialog") : QStringLiteral("FilterDialog"));
    setWindowTitle(CatalogueQText(sort ? kTextSortCaption : kTextFilterCaption));
    const ViewState& view = file.View();
    expression_ = new QLineEdit(ToQString(sort ? view.sort : view.filter), this);
    expression_->setObjectName(QStringLiteral("Expression"));
    expression_->setMinimumWidth(expression_->fontMetrics().horizontalAdvance(u'M') * 36);
    auto* group = new QGroupBox(CatalogueQText(sort ? kTextSortGroup : kTextFilterGroup), this);
    auto* group_layout = new QVBoxLayout(group);
    group_layout->addWidget(expression_);
    ascending_ = new QRadioButton(QStringLiteral("&Ascending"), this);
    descending_ = new QRadioButton(QStringLiteral("&Descending"), this);
    (view.descending ? descending_ : ascending_)->setChecked(true);
    auto* direction = new QHBoxLayout;
    direction->addWidget(ascending_);
    direction->addWidget(descending_);
    direction->addStretch(1);
    group_layout->addLayout(direction);
    ascending_->setVisible(sort);
    descending_->setVisible(sort);

    auto* buttons = new QDialogButtonBox(this);
    // With AcceptRole, Apply emits accepted and so runs through the overridden accept and its
    // check.
    apply_ = buttons->addButton(QStringLiteral("&Apply"), QDialogButtonBox::AcceptRole);
    ignore_ = buttons->addButton(QStringLiteral("&Ignore"), QDialogButtonBox::ActionRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    apply_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TOpFilter::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TOpFilter::reject);
    // This path skips accept, so the expression is not checked. kIgnored (2) differs from Rejected
    // (0) and Accepted (1).
    connect(ignore_, &QPushButton::clicked, this, [this] { done(kIgnored); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

std::string TOpFilter::Text() const {
    // The trimmed view is copied into a new string within the same full expression, while the
    // temporary it points into still exists.
    return std::string(TrimView(ToStdString(expression_->text())));
}

bool TOpFilter::Descending() const {
    return descending_->isChecked();
}

bool TOpFilter::ExpressionFits() const {
    MissingRewrite prepared = file_.PrepareExpression(Text());
    if (!prepared.errors.empty()) return false;
    CompiledExpression compiled = Expression::Compile(prepared.expression, file_.table());
    if (!compiled.Ok()) return false;
    ExpressionType type = compiled.expression->Type();
    // A filter must be logical. A sort takes a logical, numeric or string result, and any other
    // type is refused.
    if (kind_ == ViewDialogKind::kFilter) return type == ExpressionType::kLogical;
    return type == ExpressionType::kLogical || type == ExpressionType::kNumeric ||
           type == ExpressionType::kString;
}

void TOpFilter::accept() {
    // An empty box is accepted unchecked. On a refusal the error goes through `ui_`, focus returns
    // to the box and the dialog stays open.
    if (!Text().empty() && !ExpressionFits()) {
        ui_.ShowError(CatalogueText(kTextInvalidExpression));
        expression_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace vorlant
