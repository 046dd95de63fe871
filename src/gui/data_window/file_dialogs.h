#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "transform/fileops/aggregate.h"

class QCheckBox;
class QComboBox;
class QListWidget;

namespace vorlant {

class DataFile;
class UserInterface;

// `TAggregateDlg` ("Aggretate file"): the file's variables by type (All, Numeric, Strings,
// Date, Boolean), moved into the break variables and the variables to aggregate, and the
// eight statistics. OK refuses, with the engine's message, what AGGREGATE would refuse;
// the output file is asked for afterwards.
class TAggregateDlg : public QDialog {
    Q_OBJECT

public:
    TAggregateDlg(const DataFile& file, UserInterface& ui, QWidget* parent = nullptr);

    // The request without its output file.
    AggregateRequest Request() const;

    QComboBox* TypeFilter() const { return type_filter_; }
    QListWidget* Available() const { return available_; }
    QListWidget* Breaks() const { return breaks_; }
    QListWidget* Aggregated() const { return aggregated_; }
    QCheckBox* Statistic(AggregateStatistic statistic) const {
        return statistics_[static_cast<std::size_t>(statistic)];
    }

    void accept() override;

private:
    void FillAvailable();
    void Move(QListWidget& from, QListWidget& to);

    const DataFile& file_;
    UserInterface& ui_;
    QComboBox* type_filter_ = nullptr;
    QListWidget* available_ = nullptr;
    QListWidget* breaks_ = nullptr;
    QListWidget* aggregated_ = nullptr;
    std::array<QCheckBox*, kAggregateStatisticCount> statistics_{};
};

// A list of variable names to tick, serving three dialogs by their captions: `TJoinMatch`
// ("Append variables", the key candidates, none ticked), `TSelectVar` ("Select
// variables", the variables to add, all ticked) and `TFindDupDlg` ("Find duplicates", the
// file's variables, none ticked). OK needs at least one ticked name.
class TNameChoiceDlg : public QDialog {
    Q_OBJECT

public:
    enum class Kind { kJoinMatch, kSelectVar, kFindDuplicates };
    TNameChoiceDlg(Kind kind, const std::vector<std::string>& names, QWidget* parent = nullptr);

    std::vector<std::string> Chosen() const;
    QListWidget* Names() const { return names_; }

private:
    void UpdateOk();

    QListWidget* names_ = nullptr;
    class QPushButton* ok_ = nullptr;
};

}  // namespace vorlant
