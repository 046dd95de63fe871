/*
 * Builds two modal dialogs over the open data file. The aggregate dialog moves variable names from
 * an available list into a break list and an aggregate list. It ticks statistics and turns that
 * state into an AggregateRequest, which accept checks against the file before closing. The
 * name-choice dialog shows a checklist of names whose caption and starting ticks depend on its
 * Kind, and hands back the ticked names.
 */
#include "gui/data_window/file_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/datafile/data_file.h"
#include "core/ui/user_interface.h"
#include "gui/support/dialog_parts.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// The statistics as the dialog shows them, with the one each check box sets.
struct StatisticBox {
    const char16_t* caption;
    AggregateStatistic statistic;
};
// Two columns of four: Sum, Mean, Count and Std Deviation on the left, the rest on the right. Each
// box is stored at the slot of its statistic, not at its place in this table.
constexpr StatisticBox kStatisticBoxes[] = {
    {u"&Sum", AggregateStatistic::kSum},     {u"&Mean", AggregateStatistic::kMean},
    {u"&Count", AggregateStatistic::kCount}, {u"Std &Deviation", AggregateStatistic::kSd},
    {u"M&inimum", AggregateStatistic::kMin}, {u"Ma&ximum", AggregateStatistic::kMax},
    {u"&First", AggregateStatistic::kFirst}, {u"&Last", AggregateStatistic::kLast},
};

// The names in the list's own order, top to bottom.
std::vector<std::string> ListNames(const QListWidget& list) {
    std::vector<std::string> names;
    for (int row = 0; row < list.count(); ++row)
        names.push_back(ToStdString(list.item(row)->text()));
    return names;
}

// The two buttons that move names into a list and back, centred beside it.
QVBoxLayout* ArrowPair(QPushButton* into, QPushButton* back) {
    // The stretches above and below keep the two buttons vertically centred in the grid cell they
    // are given.
    auto* pair = new QVBoxLayout;
    pair->addStretch();
    pair->addWidget(into);
    pair->addWidget(back);
    pair->addStretch();
    return pair;
}

QListWidget* NameList(QWidget* parent) {
    auto* list = new QListWidget(parent);
    // Extended selection lets several names move with one arrow click.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumWidth(140);
    return list;
}

}  // namespace

TAggregateDlg::TAggregateDlg(const DataFile& file, UserInterface& ui, QWidget* parent)
    : QDialog(parent), file_(file), ui_(ui) {
    setObjectName(QStringLiteral("TAggregateDlg"));
    setWindowTitle(QStringLiteral("Aggretate file"));
    type_filter_ = new QComboBox(this);
    type_filter_->addItems({QStringLiteral("All"), QStringLiteral("Numeric"),
                            QStringLiteral("Strings"), QStringLiteral("Date"),
                            QStringLiteral("Boolean")});
    available_ = NameList(this);
    breaks_ = NameList(this);
    aggregated_ = NameList(this);

    auto* to_breaks = new QPushButton(QStringLiteral(">"), this);
    auto* from_breaks = new QPushButton(QStringLiteral("<"), this);
    auto* to_aggregated = new QPushButton(QStringLiteral(">"), this);
    auto* from_aggregated = new QPushButton(QStringLiteral("<"), this);
    for (QPushButton* button : {to_breaks, from_breaks, to_aggregated, from_aggregated}) {
        button->setFixedWidth(32);
        // Without this, the arrow buttons could take the Enter key from the dialog's OK button.
        button->setAutoDefault(false);
    }
    connect(to_breaks, &QPushButton::clicked, this, [this] { Move(*available_, *breaks_); });
    connect(from_breaks, &QPushButton::clicked, this, [this] { Move(*breaks_, *available_); });
    connect(to_aggregated, &QPushButton::clicked, this,
            [this] { Move(*available_, *aggregated_); });
    connect(from_aggregated, &QPushButton::clicked, this,
            [this] { Move(*aggregated_, *available_); });
    connect(type_filter_, &QComboBox::currentIndexChanged, this, [this] { FillAvailable(); });

    auto* lists = new QGridLayout;
    auto* available_label = new QLabel(QStringLiteral("&Variables:"), this);
    available_label->setBuddy(available_);
    auto* break_label = new QLabel(QStringLiteral("&Break variables:"), this);
    break_label->setBuddy(breaks_);
    auto* aggregated_label = new QLabel(QStringLiteral("Variables to &aggregate:"), this);
    aggregated_label->setBuddy(aggregated_);
    lists->addWidget(available_label, 0, 0);
    lists->addWidget(type_filter_, 1, 0);
    // The available list spans rows 2 to 4, level with both target lists, and the arrow pairs sit
    // in column 1 between them.
    lists->addWidget(available_, 2, 0, 3, 1);
    lists->addWidget(break_label, 0, 2);
    lists->addWidget(breaks_, 1, 2, 2, 1);
    lists->addLayout(ArrowPair(to_breaks, from_breaks), 1, 1, 2, 1);
    lists->addWidget(aggregated_label, 3, 2);
    lists->addWidget(aggregated_, 4, 2);
    lists->addLayout(ArrowPair(to_aggregated, from_aggregated), 4, 1);

    auto* statistics = new QGroupBox(QStringLiteral("Statistics"), this);
    auto* boxes = new QGridLayout(statistics);
    for (std::size_t i = 0; i < std::size(kStatisticBoxes); ++i) {
        auto* box = new QCheckBox(QString::fromUtf16(kStatisticBoxes[i].caption), statistics);
        statistics_[static_cast<std::size_t>(kStatisticBoxes[i].statistic)] = box;
        // Index i goes to row i % 4 and column i / 4, so i = 5 (Maximum) lands in row 1 of column
        // 1.
        boxes->addWidget(box, static_cast<int>(i % 4), static_cast<int>(i / 4));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(statistics);
    AddOkCancel(*this, *layout);
    // The first fill runs after both target lists exist, since FillAvailable reads them.
    FillAvailable();
}

// Rebuilds the available list from the dictionary in dictionary order, keeping only variables that
// pass the type filter and are not already in either target list. The filter index is the combo's
// position: 0 for All, 1 for Numeric, and so on.
void TAggregateDlg::FillAvailable() {
    available_->clear();
    std::vector<std::string> taken = ListNames(*breaks_);
    std::vector<std::string> aggregated = ListNames(*aggregated_);
    taken.insert(taken.end(), aggregated.begin(), aggregated.end());
    const Dictionary& dictionary = file_.dictionary();
    for (int position : dictionary.FilteredVariables(type_filter_->currentIndex())) {
        const std::string& name = dictionary.variables[static_cast<std::size_t>(position)].name;
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) {
            available_->addItem(ToQString(name));
        }
    }
}

void TAggregateDlg::Move(QListWidget& from, QListWidget& to) {
    for (QListWidgetItem* item : from.selectedItems()) {
        // The row is looked up again for each item, so earlier removals shifting the rows do no
        // harm.
        to.addItem(from.takeItem(from.row(item)));
    }
    // A name moved back is dropped by the rebuild if it fails the current type filter, and it
    // returns in dictionary order rather than at the end.
    if (&to == available_) FillAvailable();
}

AggregateRequest TAggregateDlg::Request() const {
    AggregateRequest request;
    request.variables = ListNames(*aggregated_);
    request.breaks = ListNames(*breaks_);
    // Reads every slot of statistics_, so each slot must have been given a box in the constructor.
    for (std::size_t s = 0; s < statistics_.size(); ++s) {
        request.statistics[s] = statistics_[s]->isChecked();
    }
    return request;
}

void TAggregateDlg::accept() {
    // On a refusal, the message is shown and the dialog stays open with its choices intact.
    if (std::optional<std::string> refusal = CheckAggregateRequest(file_, Request())) {
        ui_.ShowError(*refusal);
        return;
    }
    QDialog::accept();
}

TNameChoiceDlg::TNameChoiceDlg(Kind kind, const std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent) {
    struct Look {
        const char16_t* object;
        const char16_t* caption;
        const char16_t* label;
        bool ticked;
    };
    // Indexed by Kind, so the rows must follow the order of its enumerators. Only the variable
    // selection starts with every name ticked.
    constexpr Look kLooks[] = {
        {u"TJoinMatch", u"Append variables", u"&Key variables:", false},
        {u"TSelectVar", u"Select variables", u"&Variables to add:", true},
        {u"TFindDupDlg", u"Find duplicates", u"&Variables:", false},
    };
    const Look& look = kLooks[static_cast<int>(kind)];
    setObjectName(QString::fromUtf16(look.object));
    setWindowTitle(QString::fromUtf16(look.caption));
    names_ = new QListWidget(this);
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(ToQString(name), names_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(look.ticked ? Qt::Checked : Qt::Unchecked);
    }
    auto* label = new QLabel(QString::fromUtf16(look.label), this);
    label->setBuddy(names_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(names_);
    QDialogButtonBox* buttons = AddOkCancel(*this, *layout);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    // Connected after the items were ticked, so the setup does not fire it; the explicit call
    // below sets the first state.
    connect(names_, &QListWidget::itemChanged, this, [this] { UpdateOk(); });
    UpdateOk();
}

std::vector<std::string> TNameChoiceDlg::Chosen() const {
    std::vector<std::string> chosen;
    for (int row = 0; row < names_->count(); ++row) {
        if (names_->item(row)->checkState() == Qt::Checked) {
            chosen.push_back(ToStdString(names_->item(row)->text()));
        }
    }
    return chosen;
}

void TNameChoiceDlg::UpdateOk() {
    // OK is enabled only while at least one name is ticked, so an empty name list leaves it
    // disabled.
    if (ok_ != nullptr) ok_->setEnabled(!Chosen().empty());
}

}  // namespace vorlant
