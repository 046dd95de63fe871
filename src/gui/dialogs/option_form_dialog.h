#pragma once

#include <QDialog>
#include <functional>
#include <string_view>
#include <vector>

#include "core/options/option_form.h"

class QButtonGroup;
class QDialogButtonBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QTabWidget;
class QVBoxLayout;

namespace vorlant {

// The one dialog that shows any OptionForm: a tab per page, a group box per group, and
// the widget of each control's kind (check box, radio button, radio group, spin box,
// line edit, history combo, drop-down list, colour swatch), with OK, Cancel and, when
// asked for, Choose. The widgets work on a copy of the form; OK writes it back, Cancel
// leaves the caller's form as it was. A double click on a group box checks all its
// check boxes when any is unchecked, and otherwise unchecks them all. Procedures get
// their dialogs from their forms and never write dialog code of their own.
class OptionFormDialog : public QDialog {
    Q_OBJECT

public:
    explicit OptionFormDialog(OptionForm& form, QWidget* parent = nullptr);

    // Shows the button "&Choose" (the variable chooser) beside OK and Cancel.
    void SetChooseHandler(std::function<void()> choose);

    // Gives the form shown a rule of the dialog's own (OptionForm::SetRule), applied at
    // once and after each change like the form's.
    void SetRule(OptionForm::Rule rule);

    // Places a widget of the caller's at the end of a page (0 when the form has none),
    // or at the end of a group of the form.
    void AddPageWidget(int page, QWidget* widget);
    void AddGroupWidget(int group, QWidget* widget);

    // The widget that edits a control, nullptr for a name the form lacks.
    QWidget* ControlWidget(std::string_view name) const;
    // The box of group `group` of the form.
    QGroupBox* GroupBox(int group) const;

    // The form as the widgets stand now.
    const OptionForm& Working() const { return working_; }

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Binding {
        int control = -1;
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        QButtonGroup* items = nullptr;  // the buttons of a radio group
    };

    QWidget* BuildPage(int page);
    void BuildControl(int index, QWidget* parent, QGridLayout* grid, int& row);
    QButtonGroup* RadioGroupFor(int page, int group);
    void Connect(const Binding& binding);
    void ReadWidget(const Binding& binding);
    void Changed(int binding);
    void ToggleGroupCheckBoxes(int group);
    void Show();

    OptionForm& form_;
    OptionForm working_;
    QVBoxLayout* layout_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> pages_;
    std::vector<QGroupBox*> group_boxes_;
    std::vector<Binding> bindings_;
    std::vector<std::pair<std::pair<int, int>, QButtonGroup*>> radio_groups_;
    QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace vorlant
