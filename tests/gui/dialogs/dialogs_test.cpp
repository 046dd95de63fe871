/*
 * Exercises the option-form dialog, the preferences dialog, the X/Y variable chooser, the progress
 * window, the message boxes and the menu editor by driving their widgets directly and checking
 * both the widgets and the data they hand back. Option-form tests build a form, open an
 * OptionFormDialog on it, reach each control through ControlWidget, edit it, then accept or reject
 * and read the form again; the caller's form changes only on accept. Chooser tests work on the
 * small dictionary from MakeDictionary and pick rows with Select, which also emits itemPressed so
 * the dialog reacts as it would to a click. Message-box tests queue a WhenModal action before the
 * call that opens the box, because the box runs its own blocking event loop.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/dictionary/dictionary.h"
#include "core/settings/preferences.h"
#include "gui/dialogs/choose_xy.h"
#include "gui/dialogs/menu_editor.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/dialogs/option_form_dialog.h"
#include "gui/dialogs/preferences_dialog.h"
#include "gui/dialogs/progress_window.h"
#include "gui/gui_testing.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// A form with every kind of control: a page of check boxes in a group, a page with
// radio buttons in two groups, and the other kinds directly on the page.
OptionForm EveryKindForm() {
    OptionForm form("Every kind", "EVERY");
    form.AddPage("Checks");
    form.AddGroup("Statistics");
    // The Statistics group starts with only Mean checked, so the first double click on the group
    // finds an unchecked box and checks all three.
    form.AddCheckBox("Mean", "&Mean", "MEAN", true);
    form.AddCheckBox("Median", "Me&dian", "MEDIAN", false);
    form.AddCheckBox("Mode", "M&ode", "MODE", false);
    form.AddPage("Other");
    form.AddGroup("Order");
    form.AddRadioButton("Order_Up", "&Ascending", "UP", true);
    form.AddRadioButton("Order_Down", "&Descending", "DOWN", false);
    form.AddGroup("Chart");
    form.AddRadioButton("Chart_Bars", "&Bars", "BARS", false);
    form.AddRadioButton("Chart_Pie", "&Pie", "PIE", true);
    // EndGroup closes the Chart group, so the radio group and the controls after it sit directly
    // on the Other page.
    form.EndGroup();
    // The labels map in order onto the comma-separated keywords; the OK test checks the second
    // button and expects Index("Sort") to read 1.
    form.AddRadioGroup("Sort", "Sort by", "VALUE,COUNT", {"Value", "Count"}, 0);
    // Starts at 12 within the range 2 to 19; the tests check both bounds on the spin box and
    // expect 12 to survive a cancel.
    form.AddSpinEdit("Width", "&Width:", "WIDTH", 12, 2, 19);
    form.AddEdit("Title", "&Title:", "TITLE=\"", "none");
    // AGE>30 is the starting text; after the OK test types AGE>40 it is still the only entry in
    // the history.
    form.AddHistoryCombo("Filter", "&Filter:", "FILTER(", "AGE>30");
    form.AddDropDownList("Format", "F&ormat:", "TEXT,RTF", {"Text", "RTF"}, 0);
    form.AddShape("Colour", Colour::FromRgb(255, 0, 0), kColourBlack);
    return form;
}

// Five variables in a fixed order, with ID and INCOME lacking descriptions, plus one set MONEY
// that lists INCOME before AGE, so a chooser opened on that set shows them in that order.
Dictionary MakeDictionary() {
    Dictionary dictionary;
    struct Entry {
        const char* name;
        FieldType type;
        const char* description;
    };
    const Entry entries[] = {{"ID", FieldType::kInteger, ""},
                             {"NAME", FieldType::kString, "Full name"},
                             {"AGE", FieldType::kFloat, "Age in years"},
                             {"WEIGHT", FieldType::kFloat, "Case weight"},
                             {"INCOME", FieldType::kFloat, ""}};
    for (const Entry& entry : entries) {
        // emplace_back returns the new element, which is filled in place.
        VariableInfo& info = dictionary.variables.emplace_back();
        info.name = entry.name;
        info.type = entry.type;
        info.description = entry.description;
    }
    dictionary.sets.push_back({"MONEY", {"INCOME", "AGE"}});
    return dictionary;
}

using Names = std::vector<std::string>;

// Reads the rows top to bottom as std::string so they compare directly with a Names literal.
Names Items(const QListWidget* list) {
    Names items;
    for (int row = 0; row < list->count(); ++row)
        items.push_back(ToStdString(list->item(row)->text()));
    return items;
}

bool Has(const Names& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Selects every given name by exact text, replacing any earlier selection, and fails the check
// with the missing name if one is absent.
void Select(QListWidget* list, const QStringList& names) {
    list->clearSelection();
    for (const QString& name : names) {
        QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(name));
        found.front()->setSelected(true);
        // The Select flag keeps earlier rows selected while the current item moves on, so after
        // the loop the current item is the last name given.
        list->setCurrentItem(found.front(), QItemSelectionModel::Select);
    }
    // Changing the selection in code emits no press, so one is emitted for the current item; for
    // NAME then AGE the dialog reacts to AGE, and its description shows.
    emit list->itemPressed(list->currentItem());
}

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Every control edited here sits in the dialog, not the form, until accept() copies them all
    // back.
    void OptionFormDialogShowsEveryControlAndWritesBackOnOk() {
        OptionForm form = EveryKindForm();
        OptionFormDialog dialog(form);
        auto* tabs = dialog.findChild<QTabWidget*>();
        QVERIFY(tabs != nullptr);
        // One tab for each AddPage call: Checks and Other.
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("Other"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Every kind"));

        auto* median = qobject_cast<QCheckBox*>(dialog.ControlWidget("Median"));
        auto* down = qobject_cast<QRadioButton*>(dialog.ControlWidget("Order_Down"));
        auto* bars = qobject_cast<QRadioButton*>(dialog.ControlWidget("Chart_Bars"));
        auto* width = qobject_cast<QSpinBox*>(dialog.ControlWidget("Width"));
        auto* title = qobject_cast<QLineEdit*>(dialog.ControlWidget("Title"));
        auto* filter = qobject_cast<QComboBox*>(dialog.ControlWidget("Filter"));
        auto* format = qobject_cast<QComboBox*>(dialog.ControlWidget("Format"));
        auto* sort = qobject_cast<QGroupBox*>(dialog.ControlWidget("Sort"));
        auto* colour = qobject_cast<QToolButton*>(dialog.ControlWidget("Colour"));
        QVERIFY(median && down && bars && width && title && filter && format && sort && colour);
        QCOMPARE(width->minimum(), 2);
        QCOMPARE(width->maximum(), 19);
        QCOMPARE(title->text(), QStringLiteral("none"));
        QVERIFY(filter->isEditable());
        QVERIFY(!format->isEditable());

        median->setChecked(true);
        down->setChecked(true);
        bars->setChecked(true);
        width->setValue(15);
        // The key clicks append after the existing text, so the edit reads "none!".
        QTest::keyClicks(title, QStringLiteral("!"));
        filter->setEditText(QStringLiteral("AGE>40"));
        format->setCurrentIndex(1);
        // The second radio button in the Sort group is Count, index 1.
        sort->findChildren<QRadioButton*>().at(1)->setChecked(true);
        QCOMPARE(form.Checked("Median"), false);  // the caller's form waits for OK
        dialog.accept();

        QVERIFY(form.Checked("Median"));
        QVERIFY(form.Checked("Order_Down"));
        QVERIFY(!form.Checked("Order_Up"));
        QVERIFY(form.Checked("Chart_Bars"));
        QVERIFY(!form.Checked("Chart_Pie"));
        QCOMPARE(form.Number("Width"), 15);
        QCOMPARE(form.Text("Title"), std::string("none!"));
        QCOMPARE(form.Text("Filter"), std::string("AGE>40"));
        // The history keeps only the starting filter; the new text AGE>40 appears in Text but not
        // in the history.
        QCOMPARE(form.Control("Filter").value.history, std::vector<std::string>{"AGE>30"});
        QCOMPARE(form.Index("Format"), 1);
        QCOMPARE(form.Index("Sort"), 1);
    }

    // Edits made before reject() leave the caller's form untouched.
    void CancelLeavesTheFormAsItWas() {
        OptionForm form = EveryKindForm();
        OptionForm before = form;
        OptionFormDialog dialog(form);
        qobject_cast<QCheckBox*>(dialog.ControlWidget("Mode"))->setChecked(true);
        qobject_cast<QSpinBox*>(dialog.ControlWidget("Width"))->setValue(3);
        dialog.reject();
        QCOMPARE(form.Checked("Mode"), before.Checked("Mode"));
        // 12 is the value EveryKindForm gave, not the 3 typed into the spin box.
        QCOMPARE(form.Number("Width"), 12);
    }

    // A double click on a group checks all its boxes when any is unchecked, else
    // unchecks them all.
    void DoubleClickOnAGroupTogglesItsCheckBoxes() {
        OptionForm form = EveryKindForm();
        OptionFormDialog dialog(form);
        // Index 0 is the first group added to the form, Statistics.
        QGroupBox* statistics = dialog.GroupBox(0);
        QVERIFY(statistics != nullptr);
        // The point lies inside the group's frame, so the group itself receives the double click.
        QTest::mouseDClick(statistics, Qt::LeftButton, {}, QPoint(4, 4));
        for (const char* name : {"Mean", "Median", "Mode"}) {
            // Working() is the dialog's own copy of the form, checked alongside the widgets
            // because the caller's form only changes on OK.
            QVERIFY2(dialog.Working().Checked(name), name);
            QVERIFY(qobject_cast<QCheckBox*>(dialog.ControlWidget(name))->isChecked());
        }
        // Now all three are checked, so the second double click unchecks them all.
        QTest::mouseDClick(statistics, Qt::LeftButton, {}, QPoint(4, 4));
        for (const char* name : {"Mean", "Median", "Mode"}) {
            QVERIFY2(!dialog.Working().Checked(name), name);
        }
    }

    // The form's rule runs as the dialog opens and after each edit, told which control
    // changed, and what it sets shows at once.
    void TheFormsRuleFollowsEachEdit() {
        OptionForm form("Rule", "RULE");
        form.AddCheckBox("Both", "&Both", "BOTH", false);
        form.AddEdit("Level", "&Level:", "LEVEL", "");
        form.AddEdit("Echo", "&Echo:", "ECHO", "");
        form.SetRule([](OptionForm& rule_form, std::string_view changed) {
            rule_form.Control("Echo").visible = rule_form.Checked("Both");
            if (changed == "Level") rule_form.SetText("Echo", rule_form.Text("Level") + "!");
        });
        OptionFormDialog dialog(form);
        dialog.show();
        auto* echo = qobject_cast<QLineEdit*>(dialog.ControlWidget("Echo"));
        // The rule has already run once as the dialog opened: Both starts unchecked, so Echo is
        // hidden; show() above is needed because isVisible is false for any widget of an unshown
        // window.
        QVERIFY(!echo->isVisible());
        qobject_cast<QCheckBox*>(dialog.ControlWidget("Both"))->setChecked(true);
        QVERIFY(echo->isVisible());
        // Each typed character is an edit of Level, and each run rewrites Echo from the whole
        // Level text, so the last run leaves "42!".
        QTest::keyClicks(dialog.ControlWidget("Level"), QStringLiteral("42"));
        QCOMPARE(echo->text(), QStringLiteral("42!"));
    }

    // The Choose button is found by its text once a handler is set, and one click calls the
    // handler once.
    void ChooseButtonAppearsWhenAskedFor() {
        OptionForm form = EveryKindForm();
        OptionFormDialog dialog(form);
        int chosen = 0;
        dialog.SetChooseHandler([&] { ++chosen; });
        QPushButton* choose = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("&Choose")) choose = button;
        }
        QVERIFY(choose != nullptr);
        choose->click();
        QCOMPARE(chosen, 1);
    }

    // Switching to rich mode greys the margin and the smart print mode but leaves the
    // charts-per-page choice enabled; switching back re-enables the margin.
    void PreferencesGreyThePlainTextGroupsInRichMode() {
        Preferences preferences;
        TPreferences dialog(preferences, {});
        auto* margin = dialog.ControlWidget("LeftMargin");
        auto* smart = dialog.ControlWidget("PrintMode_Smart");
        QVERIFY(margin->isEnabled());
        qobject_cast<QRadioButton*>(dialog.ControlWidget("PMode_Rich"))->setChecked(true);
        QVERIFY(!margin->isEnabled());
        QVERIFY(!smart->isEnabled());
        QVERIFY(dialog.ControlWidget("ChartsPerPage_4")->isEnabled());
        qobject_cast<QRadioButton*>(dialog.ControlWidget("PMode_text"))->setChecked(true);
        QVERIFY(margin->isEnabled());
    }

    void PreferencesWriteTheFormAndFontsBackOnOk() {
        Preferences preferences;
        TPreferences dialog(preferences, {});
        qobject_cast<QCheckBox*>(dialog.ControlWidget("ShowToolbar"))->setChecked(false);
        dialog.SetEditorFont(Font{.name = "DejaVu Sans Mono", .size = 12, .bold = true});
        dialog.SetDataGridFont(Font{.name = "Arial", .size = 11, .italic = true});
        // The preferences keep the toolbar shown until accept() writes the form back.
        QVERIFY(preferences.ShowToolbar());
        dialog.accept();
        QVERIFY(!preferences.ShowToolbar());
        // The editor font keeps its name and size only.
        QCOMPARE(preferences.EditorFont(), (Font{.name = "DejaVu Sans Mono", .size = 12}));
        QCOMPARE(preferences.DataGridFont().italic, true);
        // Name, then the style word, then the size in brackets: Arial, 9, bold gives "Arial Bold
        // (9)".
        QCOMPARE(FontDescription(Font{.name = "Arial", .size = 9, .bold = true}),
                 QStringLiteral("Arial Bold (9)"));
    }

    void ChooserMovesNamesAndTurnsItsButtons() {
        Dictionary dictionary = MakeDictionary();
        // List type 0 lists all five variables in dictionary order.
        TChooseXY dialog(dictionary, VariableSelection{}, 0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Choices Dialog"));
        QCOMPARE(Items(dialog.VarList()), (Names{"ID", "NAME", "AGE", "WEIGHT", "INCOME"}));

        Select(dialog.VarList(), {QStringLiteral("NAME"), QStringLiteral("AGE")});
        // With the selection in the variable list, the button reads ">" for moving names into its
        // target.
        QCOMPARE(dialog.IndepButton()->text(), QStringLiteral(">"));
        dialog.IndepButton()->click();
        QCOMPARE(Items(dialog.IndepList()), (Names{"NAME", "AGE"}));
        QCOMPARE(Items(dialog.VarList()), (Names{"ID", "WEIGHT", "INCOME"}));
        QCOMPARE(dialog.VarList()->selectedItems().size(), 1);  // the one after them
        QCOMPARE(dialog.VarList()->selectedItems().front()->text(), QStringLiteral("WEIGHT"));
        // AGE was the pressed item, so its description shows.
        QCOMPARE(dialog.DescriptionPanel()->text(), QStringLiteral("Age in years"));

        Select(dialog.VarList(), {QStringLiteral("INCOME")});
        dialog.DepButton()->click();
        QCOMPARE(Items(dialog.DepList()), (Names{"INCOME"}));
        // The target used last shows its ">" larger.
        QCOMPARE(dialog.DepButton()->font().pointSize(), 10);
        QCOMPARE(dialog.IndepButton()->font().pointSize(), 8);

        Select(dialog.IndepList(), {QStringLiteral("NAME")});
        // With the selection now in the X list, the same button reads "<" and moves names back.
        QCOMPARE(dialog.IndepButton()->text(), QStringLiteral("<"));
        QCOMPARE(dialog.DescriptionPanel()->text(), QStringLiteral("Full name"));
        dialog.IndepButton()->click();
        QCOMPARE(Items(dialog.IndepList()), (Names{"AGE"}));
        // A name removed from a target returns to the variable list.
        QVERIFY(Has(Items(dialog.VarList()), "NAME"));

        // A double click sends the variable to the target used last: the Y list.
        QListWidgetItem* id =
            dialog.VarList()->findItems(QStringLiteral("ID"), Qt::MatchExactly).front();
        emit dialog.VarList()->itemDoubleClicked(id);
        QCOMPARE(Items(dialog.DepList()), (Names{"INCOME", "ID"}));

        Select(dialog.VarList(), {QStringLiteral("WEIGHT")});
        dialog.WeightButton()->click();
        // The weight takes a single name, and its button then reads "<" for taking it back.
        QCOMPARE(dialog.WeightVarName()->text(), QStringLiteral("WEIGHT"));
        QCOMPARE(dialog.WeightButton()->text(), QStringLiteral("<"));
        QVERIFY(!Has(Items(dialog.VarList()), "WEIGHT"));

        QPushButton* exchange = nullptr;
        QPushButton* clear = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("&Exchange")) exchange = button;
            if (button->text() == QStringLiteral("&Clear")) clear = button;
        }
        // Exchange swaps the X and Y lists: INCOME and ID move to X, AGE to Y.
        exchange->click();
        QCOMPARE(Items(dialog.IndepList()), (Names{"INCOME", "ID"}));
        QCOMPARE(Items(dialog.DepList()), (Names{"AGE"}));
        QCOMPARE(dialog.Selection().x_names, (std::vector<std::string>{"INCOME", "ID"}));

        // With the button reading "<", a click empties the weight and turns the button back to
        // ">".
        dialog.WeightButton()->click();
        QCOMPARE(dialog.WeightVarName()->text(), QString());
        QCOMPARE(dialog.WeightButton()->text(), QStringLiteral(">"));
        // Clear empties both the X and Y lists.
        clear->click();
        QVERIFY(dialog.Selection().x_names.empty() && dialog.Selection().y_names.empty());
    }

    void ChooserFiltersSortsAndOpensOnASet() {
        Dictionary dictionary = MakeDictionary();
        // Opens on the list type at index 5, which the next check shows is the set MONEY.
        TChooseXY dialog(dictionary, VariableSelection{}, 5);  // the set MONEY
        QCOMPARE(dialog.ListType()->currentText(), QStringLiteral("MONEY"));
        QCOMPARE(Items(dialog.VarList()), (Names{"INCOME", "AGE"}));
        dialog.ListType()->setCurrentIndex(1);  // Numeric
        // Numeric drops NAME, the only string variable, and keeps the integer ID with the floats.
        QCOMPARE(Items(dialog.VarList()), (Names{"ID", "AGE", "WEIGHT", "INCOME"}));
        dialog.VarSorted()->setChecked(true);
        // Sorting orders the names alphabetically.
        QCOMPARE(Items(dialog.VarList()), (Names{"AGE", "ID", "INCOME", "WEIGHT"}));
    }

    void ChooserKeepsTheCallersSelectionUntilOk() {
        Dictionary dictionary = MakeDictionary();
        // X holds AGE, Y is empty and the weight is WEIGHT, as the button and X list checks below
        // show.
        VariableSelection selection{{"AGE"}, {}, "WEIGHT"};
        TChooseXY dialog(dictionary, selection, 0);
        QCOMPARE(dialog.WeightButton()->text(), QStringLiteral("<"));
        QCOMPARE(Items(dialog.IndepList()), Names{"AGE"});
        Select(dialog.VarList(), {QStringLiteral("ID")});
        dialog.DepButton()->click();
        // The dialog works on its own copy, so the caller's selection still has no Y names.
        QCOMPARE(selection.y_names.size(), 0u);
        QCOMPARE(dialog.Selection().y_names, std::vector<std::string>{"ID"});
    }

    void ProgressWindowCancelsByButtonAndEscape() {
        ProgressWindow window;
        window.Start();
        QVERIFY(window.isVisible());
        QCOMPARE(window.CancelButton()->text(), QStringLiteral(" Cancel "));
        window.SetCount(1250);
        window.SetCounter(QStringLiteral("2 of 6"));
        QCOMPARE(window.CountLabel()->text(), QStringLiteral("1250"));
        QCOMPARE(window.CounterLabel()->text(), QStringLiteral("2 of 6"));
        // No cancel is reported before one happens.
        QVERIFY(!window.TakeCancel());
        window.CancelButton()->click();
        QVERIFY(!window.isVisible());
        QVERIFY(window.TakeCancel());
        QVERIFY(!window.TakeCancel());  // reported once

        // Start shows the window again after a cancel, and Escape cancels like the button.
        window.Start();
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QVERIFY(window.TakeCancel());
    }

    void ConfirmationBoxSaysConfirmWithYesAndNo() {
        QString caption;
        QStringList buttons;
        // The action must be queued before the call, since AskConfirmationBox blocks until the box
        // closes; it records the caption and every button text before clicking No.
        testing::WhenModal<QMessageBox>([&](QMessageBox& box) {
            caption = box.windowTitle();
            for (QAbstractButton* button : box.buttons()) buttons << button->text();
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == QStringLiteral("&No")) button->click();
            }
        });
        // No makes the confirmation return false.
        QVERIFY(!AskConfirmationBox(nullptr, QStringLiteral("Delete?")));
        QCOMPARE(caption, QStringLiteral("Confirm"));
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));

        // The All button is offered by the kYesNoCancelAll button set and answers Choice::kAll.
        testing::WhenModal<QMessageBox>([](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                if (button->text() == QStringLiteral("&All")) button->click();
            }
        });
        QCOMPARE(AskChoiceBox(nullptr, QStringLiteral("Replace?"), ChoiceButtons::kYesNoCancelAll),
                 Choice::kAll);
        // Escape on the box answers Choice::kCancel.
        testing::WhenModal<QMessageBox>(
            [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(AskChoiceBox(nullptr, QStringLiteral("Save?"), ChoiceButtons::kYesNoCancel),
                 Choice::kCancel);
    }

    void MenuEditorHandsBackTheMarks() {
        // Each entry gives name, caption, level and whether it is shown.
        TMenuEditor editor({{"FileMenu", QStringLiteral("&File"), 0, true},
                            {"FileExit", QStringLiteral("E&xit"), 1, false}});
        // Level 1 is indented by four spaces and the mnemonic ampersand is dropped from the
        // caption.
        QCOMPARE(editor.List()->item(1)->text(), QStringLiteral("    Exit"));
        // An entry that is not shown starts unchecked.
        QCOMPARE(editor.List()->item(1)->checkState(), Qt::Unchecked);
        editor.List()->item(1)->setCheckState(Qt::Checked);
        editor.List()->item(0)->setCheckState(Qt::Unchecked);
        // Items reads the check states back, in list order.
        std::vector<MenuEditorItem> items = editor.Items();
        QVERIFY(!items[0].shown);
        QVERIFY(items[1].shown);
    }
};

}  // namespace
}  // namespace vorlant

// QTEST_MAIN supplies main and creates the application object the widgets need; the .moc include
// that follows is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(vorlant::DialogsTest)
#include "dialogs_test.moc"
