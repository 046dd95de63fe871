/*
 * Lays out a chooser whose rules live in VariableChooser, built on `selection_`. Every button
 * press or filter change calls the chooser and then Refill, which rebuilds the three lists and the
 * weight box from the chooser and `selection_`. The arrow buttons also act as direction flags: ">"
 * moves names in from the variable list and "<" moves them out, depending on which list was last
 * pressed. ShowTarget enlarges the arrow of the chooser's last target, which is where a
 * double-click in the variable list sends a name.
 */
#include "gui/dialogs/choose_xy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/dictionary/dictionary.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// These texts are also compared with the button text to choose a direction, so changing one
// changes both the label and the behaviour.
const QString kIn = QStringLiteral(">");
const QString kOut = QStringLiteral("<");
// The target used last shows its ">" larger.
constexpr int kTargetPointSize = 10;
constexpr int kOtherPointSize = 8;

// Blocks the list's signals while it is cleared and refilled.
void Fill(QListWidget* list, const std::vector<std::string>& names) {
    QSignalBlocker block(list);
    list->clear();
    for (const std::string& name : names) list->addItem(ToQString(name));
}

// Returns the selected names in list order, not in the order they were selected.
std::vector<std::string> SelectedNames(const QListWidget* list) {
    std::vector<std::string> names;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected()) names.push_back(ToStdString(list->item(row)->text()));
    }
    return names;
}

QPushButton* ArrowButton(QWidget* parent) {
    auto* button = new QPushButton(kIn, parent);
    button->setFixedWidth(32);
    return button;
}

QListWidget* NameList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // Extended selection allows Shift and Ctrl picks, so one arrow press can move several names.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

}  // namespace

TChooseXY::TChooseXY(const Dictionary& dictionary, const VariableSelection& selection, int filter,
                     QWidget* parent)
    : QDialog(parent), selection_(selection) {
    // The chooser must exist before the widgets, because the filter combo is filled from it and
    // preset to its filter.
    chooser_ = std::make_unique<VariableChooser>(dictionary, selection_, filter);
    setWindowTitle(QStringLiteral("Choices Dialog"));

    list_type_ = new QComboBox(this);
    list_type_->setObjectName(QStringLiteral("ListType"));
    for (const std::string& name : chooser_->FilterNames()) list_type_->addItem(ToQString(name));
    // The index is set before the currentIndexChanged connection exists, so this does not call
    // SetFilter or Refill.
    list_type_->setCurrentIndex(chooser_->Filter());
    var_sorted_ = new QCheckBox(QStringLiteral("&Sorted"), this);
    var_sorted_->setObjectName(QStringLiteral("VarSorted"));
    var_list_ = NameList(this, "VarList");
    indep_list_ = NameList(this, "IndepList");
    dep_list_ = NameList(this, "DepList");
    weight_name_ = new QLineEdit(this);
    weight_name_->setObjectName(QStringLiteral("WeightVarName"));
    // Read-only: the weight changes only through its arrow button.
    weight_name_->setReadOnly(true);
    indep_button_ = ArrowButton(this);
    dep_button_ = ArrowButton(this);
    weight_button_ = ArrowButton(this);
    description_ = new QLabel(this);
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setMinimumHeight(description_->fontMetrics().height() * 2);
    description_->setWordWrap(true);

    auto* variable_label = new QLabel(QStringLiteral("&Variable list:"), this);
    variable_label->setBuddy(var_list_);
    auto* indep_label = new QLabel(QStringLiteral("&Independent:"), this);
    indep_label->setBuddy(indep_list_);
    auto* dep_label = new QLabel(QStringLiteral("&Dependent:"), this);
    dep_label->setBuddy(dep_list_);
    auto* weight_label = new QLabel(QStringLiteral("Integer weight:"), this);

    auto* grid = new QGridLayout();
    auto* filter_row = new QHBoxLayout();
    filter_row->addWidget(list_type_, 1);
    filter_row->addWidget(var_sorted_);
    grid->addLayout(filter_row, 0, 0);
    grid->addWidget(variable_label, 1, 0);
    grid->addWidget(var_list_, 2, 0, 5, 1);
    grid->addWidget(indep_label, 1, 2);
    grid->addWidget(indep_button_, 2, 1, Qt::AlignVCenter);
    grid->addWidget(indep_list_, 2, 2);
    grid->addWidget(dep_label, 3, 2);
    grid->addWidget(dep_button_, 4, 1, Qt::AlignVCenter);
    grid->addWidget(dep_list_, 4, 2);
    grid->addWidget(weight_label, 5, 2);
    grid->addWidget(weight_button_, 6, 1, Qt::AlignVCenter);
    grid->addWidget(weight_name_, 6, 2);
    grid->setRowStretch(2, 1);
    grid->setRowStretch(4, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* exchange =
        buttons->addButton(QStringLiteral("&Exchange"), QDialogButtonBox::ActionRole);
    QPushButton* clear = buttons->addButton(QStringLiteral("&Clear"), QDialogButtonBox::ActionRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(description_);
    layout->addWidget(buttons);
    resize(520, 420);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(exchange, &QPushButton::clicked, this, [this] {
        chooser_->Exchange();
        Refill();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        chooser_->Clear();
        Refill();
    });
    connect(list_type_, &QComboBox::currentIndexChanged, this, [this](int index) {
        chooser_->SetFilter(index);
        Refill();
    });
    connect(var_sorted_, &QCheckBox::toggled, this, [this](bool sorted) {
        chooser_->SetSorted(sorted);
        Refill();
    });
    for (QListWidget* list : {var_list_, indep_list_, dep_list_}) {
        // Uses itemPressed, so the arrow directions change as soon as a name is pressed.
        connect(list, &QListWidget::itemPressed, this,
                [this, list](QListWidgetItem* item) { Clicked(list, item); });
    }
    connect(var_list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Refill drops the selection, so the name SendToLastTarget returns, if any, is selected
        // again afterwards.
        std::string next = chooser_->SendToLastTarget(ToStdString(item->text()));
        Refill();
        if (!next.empty()) {
            for (QListWidgetItem* found : var_list_->findItems(ToQString(next), Qt::MatchExactly)) {
                found->setSelected(true);
            }
        }
    });
    connect(indep_button_, &QPushButton::clicked, this,
            [this] { MoveButton(ChoiceList::kX, indep_button_, indep_list_); });
    connect(dep_button_, &QPushButton::clicked, this,
            [this] { MoveButton(ChoiceList::kY, dep_button_, dep_list_); });
    connect(weight_button_, &QPushButton::clicked, this, &TChooseXY::WeightButtonClicked);
    Refill();
    // Refill only ever sets the weight arrow to ">", so an existing weight is shown as "<" here.
    if (!selection_.weight_name.empty()) weight_button_->setText(kOut);
}

TChooseXY::~TChooseXY() = default;

void TChooseXY::Refill() {
    Fill(var_list_, chooser_->Available());
    Fill(indep_list_, selection_.x_names);
    Fill(dep_list_, selection_.y_names);
    weight_name_->setText(ToQString(selection_.weight_name));
    if (selection_.weight_name.empty()) weight_button_->setText(kIn);
    ShowTarget();
}

void TChooseXY::ShowTarget() {
    for (QPushButton* button : {indep_button_, dep_button_}) {
        // True for the independent arrow when the last target is kX, and for the dependent arrow
        // when it is not kX.
        bool target = (button == indep_button_) == (chooser_->LastTarget() == ChoiceList::kX);
        QFont font = button->font();
        font.setPointSize(target ? kTargetPointSize : kOtherPointSize);
        button->setFont(font);
    }
}

void TChooseXY::Clicked(QListWidget* list, QListWidgetItem* item) {
    // Pressing in the variable list turns all three arrows to ">". Pressing in a target list turns
    // only that list's arrow to "<" and leaves the others as they are.
    if (list == var_list_) {
        for (QPushButton* button : {indep_button_, dep_button_, weight_button_}) {
            button->setText(kIn);
        }
    } else {
        (list == indep_list_ ? indep_button_ : dep_button_)->setText(kOut);
    }
    if (item != nullptr) Describe(item->text());
}

void TChooseXY::MoveButton(ChoiceList list, QPushButton* button, QListWidget* chosen) {
    // The button text chooses the direction. When moving in, the name MoveIn returns, if any, is
    // selected and made current after the refill, ready for the next press.
    if (button->text() == kOut) {
        chooser_->MoveOut(list, SelectedNames(chosen));
        Refill();
        return;
    }
    std::string next = chooser_->MoveIn(list, SelectedNames(var_list_));
    Refill();
    if (next.empty()) return;
    for (QListWidgetItem* item : var_list_->findItems(ToQString(next), Qt::MatchExactly)) {
        item->setSelected(true);
        var_list_->setCurrentItem(item);
    }
}

void TChooseXY::WeightButtonClicked() {
    if (weight_button_->text() == kOut) {
        chooser_->ClearWeight();
        weight_button_->setText(kIn);
    } else {
        std::vector<std::string> names = SelectedNames(var_list_);
        // With nothing selected, nothing changes and no refill happens. Otherwise only the first
        // selected name is offered as the weight.
        if (names.empty()) return;
        chooser_->SetWeight(names.front());
        weight_button_->setText(kOut);
    }
    Refill();
    // Refill turns the arrow back to ">" when no weight is set. This line restores "<" only if
    // `selection_` holds a weight, so the arrow follows the stored weight rather than the click.
    if (!selection_.weight_name.empty()) weight_button_->setText(kOut);
}

void TChooseXY::Describe(const QString& name) {
    // The text comes from the chooser's description of the pressed name.
    description_->setText(ToQString(chooser_->Description(ToStdString(name))));
}

}  // namespace vorlant
