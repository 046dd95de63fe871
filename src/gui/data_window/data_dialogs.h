#pragma once

#include <QDialog>
#include <QStringList>
#include <string>
#include <vector>

#include "gui/data_window/data_search.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace vorlant {

// `TSearchDlg` "Search": the text with its history, the case and whole-word options,
// the scope and the origin.
class TSearchDlg : public QDialog {
    Q_OBJECT

public:
    TSearchDlg(const DataSearch& search, const QStringList& history, QWidget* parent = nullptr);
    DataSearch Search() const;

private:
    QComboBox* text_;
    QCheckBox* case_sensitive_;
    QCheckBox* whole_word_;
    QRadioButton* current_variable_;
    QRadioButton* from_top_;
};

// `TFindVariable` "Find variable": the field names in file order or sorted; typing
// selects the first name that begins with the text, a click copies a name into the box
// and a double-click confirms.
class TFindVariable : public QDialog {
    Q_OBJECT

public:
    explicit TFindVariable(std::vector<std::string> names, QWidget* parent = nullptr);
    // The selected name; empty when none is selected.
    std::string Chosen() const;
    QLineEdit* Box() const { return box_; }
    QListWidget* List() const { return list_; }
    QCheckBox* Sorted() const { return sorted_; }

private:
    void FillList();
    void SelectTyped(const QString& text);

    std::vector<std::string> names_;
    QLineEdit* box_;
    QListWidget* list_;
    QCheckBox* sorted_;
};

}  // namespace vorlant
