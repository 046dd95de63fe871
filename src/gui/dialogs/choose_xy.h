#pragma once

#include <QDialog>
#include <memory>

#include "analysis/choice/variable_chooser.h"
#include "core/dictionary/variable_selection.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vorlant {

struct Dictionary;

// The variable-selection dialog ("Choices Dialog") over the VariableChooser model: the
// filtered variable list (`VarList`, filter `ListType`, `VarSorted`), the X list
// (`IndepList`), the Y list (`DepList`) and the weight (`WeightVarName`), with a ">"/"<"
// button beside each, "&Exchange", "&Clear" and the description of the variable clicked
// last. It works on a copy of the selection; OK hands it back.
class TChooseXY : public QDialog {
    Q_OBJECT

public:
    // `filter` is the list filter to open on (the data window's set tab, or 0).
    TChooseXY(const Dictionary& dictionary, const VariableSelection& selection, int filter,
              QWidget* parent = nullptr);
    ~TChooseXY() override;

    // The lists as the dialog holds them (what OK hands back).
    const VariableSelection& Selection() const { return selection_; }

    // The widgets, by their names in the dialog.
    QListWidget* VarList() const { return var_list_; }
    QListWidget* IndepList() const { return indep_list_; }
    QListWidget* DepList() const { return dep_list_; }
    QLineEdit* WeightVarName() const { return weight_name_; }
    QComboBox* ListType() const { return list_type_; }
    QCheckBox* VarSorted() const { return var_sorted_; }
    QPushButton* IndepButton() const { return indep_button_; }
    QPushButton* DepButton() const { return dep_button_; }
    QPushButton* WeightButton() const { return weight_button_; }
    QLabel* DescriptionPanel() const { return description_; }

private:
    void Refill();
    void ShowTarget();
    void Clicked(QListWidget* list, QListWidgetItem* item);
    void MoveButton(ChoiceList list, QPushButton* button, QListWidget* chosen);
    void WeightButtonClicked();
    void Describe(const QString& name);

    VariableSelection selection_;
    std::unique_ptr<VariableChooser> chooser_;
    QListWidget* var_list_ = nullptr;
    QListWidget* indep_list_ = nullptr;
    QListWidget* dep_list_ = nullptr;
    QLineEdit* weight_name_ = nullptr;
    QComboBox* list_type_ = nullptr;
    QCheckBox* var_sorted_ = nullptr;
    QPushButton* indep_button_ = nullptr;
    QPushButton* dep_button_ = nullptr;
    QPushButton* weight_button_ = nullptr;
    QLabel* description_ = nullptr;
};

}  // namespace vorlant
