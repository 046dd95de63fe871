// Shows every window and dialog of the desktop program in turn and saves a picture of
// each, for looking at them (run under Xvfb: xvfb-run gui_gallery DATA.DBF OUTDIR).

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <iostream>

#include "gui/data_window/file_dialogs.h"
#include "gui/dialogs/choose_xy.h"
#include "gui/dialogs/menu_editor.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/dialogs/option_form_dialog.h"
#include "gui/dialogs/preferences_dialog.h"
#include "gui/dialogs/progress_window.h"
#include "gui/main_window/frame_form.h"
#include "gui/script_boxes/script_backdrop.h"
#include "gui/script_boxes/script_boxes.h"
#include "gui/script_editor/script_editor.h"
#include "gui/support/qt_text.h"
#include "gui/user_interface/qt_user_interface.h"
#include "shell/session/session.h"
#include "stats/registry/procedure_registry.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// Set by main from the second argument before Run; Save writes every picture into it.
QString out_folder;

// Several passes let layouts, painting and posted events finish before a window is grabbed.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Writes NAME.png into out_folder and prints the path, so the run lists every picture it made.
void Save(QWidget& widget, const std::string& name) {
    Settle();
    QString file = out_folder + QLatin1Char('/') + ToQString(name) + QStringLiteral(".png");
    widget.grab().save(file);
    std::cout << ToStdString(file) << '\n';
}

// Grabs the next modal dialog or pop-up once it shows, then closes it.
void GrabNext(std::string name) {
    // Menus and modal dialogs block in their own event loop, so the grab has to be queued before
    // that call; the timer fires inside the loop, takes a modal dialog first and a pop-up such as
    // a menu otherwise, and closing it lets the blocking call return.
    QTimer::singleShot(300, [name = std::move(name)] {
        QWidget* shown = QApplication::activeModalWidget();
        if (shown == nullptr) shown = QApplication::activePopupWidget();
        if (shown == nullptr) return;
        Save(*shown, name);
        shown->close();
    });
}

// Shows the widget only long enough to grab it, so the next window is pictured without it on top.
void ShowAndSave(QWidget& widget, const std::string& name) {
    widget.show();
    widget.raise();
    Save(widget, name);
    widget.hide();
}

// A sample script placed in the editor so the main-window picture shows script text.
const char* const kScript =
    "* Vorlant demonstration: the survey of 320 residents.\n"
    "OPEN \"SURVEY.DBF\";\n"
    "QBOX \"The survey holds $NB_RECORDS respondents.\";\n"
    "\n"
    "LIST ID SEX AGE REGION / N=8;   {the first cases}\n"
    "FREQUENCY SEX REGION EDUC\n"
    "  / TABLE PIE;\n"
    "DESC AGE HOURS INCOME;\n"
    "\n"
    "BOX BLUE\n"
    "That was the tour.\n"
    "ENDBOX\n"
    ":OLDEST\n"
    "IF DB.AGE > 50 THEN GOTO OLDEST;\n";

int Run(const std::string& data_file) {
    testing::TemporaryFolder folder;
    QtUserInterface ui;
    Session session(ui, folder.path().string());
    TFrameForm frame(session, ui, folder.path());
    frame.resize(1280, 800);
    frame.show();
    // The data file given on the command line is opened as a start argument.
    frame.FirstActivation(ParseStartArguments(std::vector<std::string>{data_file}));
    frame.ScriptEditor().Editor()->setPlainText(QString::fromUtf8(kScript));
    // A selection is set so the main window and the chooser have names to show.
    session.selection().x_names = {"SEX", "REGION"};
    session.selection().y_names = {"AGE", "INCOME", "HOURS"};
    frame.SelectionChanged();
    frame.RecordScriptClick();
    frame.ShowStatusText(QStringLiteral("Reading data..."));
    frame.SetGauge(40);
    Save(frame, "main-window");

    // Each grab is queued before exec, which blocks until the menu closes.
    for (const char* name : {"FileMenu", "StatisticsMenu", "EditMenu", "ScriptMenu"}) {
        QAction* action = frame.MenuAction(name);
        QMenu* menu = action->menu();
        GrabNext(std::string("menu-") + name);
        menu->exec(frame.mapToGlobal(QPoint(10, 30)));
    }
    // Submenus are reached through MenuAction as well and opened at a point further right.
    for (const char* name :
         {"StatDescriptives", "StatNonparametrics", "FileDataMenu", "WindowsMenu"}) {
        GrabNext(std::string("menu-") + name);
        frame.MenuAction(name)->menu()->exec(frame.mapToGlobal(QPoint(200, 60)));
    }

    for (std::string_view dispatcher : {"Frequency1click", "List2Click", "Descriptives2Click"}) {
        const ProcedureRow* row = FindDispatcher(dispatcher);
        // A dispatcher that is not found or has no form is skipped.
        if (row == nullptr || row->make_form == nullptr) continue;
        OptionForm form = row->make_form();
        OptionFormDialog dialog(form, &frame);
        // An empty choose handler is set only so the Choose button appears in the picture.
        dialog.SetChooseHandler([] {});
        dialog.show();
        auto* tabs = dialog.findChild<QTabWidget*>();
        // A form without tabs is saved as a single page.
        int pages = tabs != nullptr ? tabs->count() : 1;
        for (int page = 0; page < pages; ++page) {
            if (tabs != nullptr) tabs->setCurrentIndex(page);
            // Pages differ in size, so the dialog is resized to each page before it is saved.
            dialog.adjustSize();
            Save(dialog, "options-" + std::string(dispatcher) + "-" + std::to_string(page));
        }
    }

    TChooseXY chooser(session.data_file().dictionary(), session.selection(), 0, &frame);
    chooser.show();
    Settle();
    // The third row is pressed only when it exists, so the description panel has text to show.
    if (chooser.VarList()->count() > 2) {
        chooser.VarList()->item(2)->setSelected(true);
        emit chooser.VarList()->itemPressed(chooser.VarList()->item(2));
    }
    Save(chooser, "choose-xy");
    // The last list type is chosen, then sorting is turned on, for a second picture.
    chooser.ListType()->setCurrentIndex(chooser.ListType()->count() - 1);
    chooser.VarSorted()->setChecked(true);
    Save(chooser, "choose-xy-set-sorted");

    ProgressWindow progress;
    progress.show();
    progress.SetCount(1250);
    progress.SetCounter(QStringLiteral("2 of 6"));
    Save(progress, "progress");
    progress.hide();

    TPreferences preferences(session.preferences(), {}, &frame);
    preferences.show();
    auto* tabs = preferences.findChild<QTabWidget*>();
    for (int page = 0; page < tabs->count(); ++page) {
        tabs->setCurrentIndex(page);
        Save(preferences, "preferences-" + std::to_string(page));
    }
    preferences.hide();

    TMenuEditor editor({{"FileMenu", QStringLiteral("&File"), 0, true},
                        {"FileDataMenu", QStringLiteral("&Data"), 1, true},
                        {"DataOpen", QStringLiteral("&Open..."), 2, true},
                        {"ScriptMenu", QStringLiteral("S&cript"), 0, false},
                        {"ScriptRecord", QStringLiteral("Re&cord"), 1, true}},
                       &frame);
    ShowAndSave(editor, "menu-editor");

    // Each box blocks until the queued grab closes it, so every GrabNext precedes its box.
    GrabNext("box-error");
    ShowMessageBox(&frame, MessageKind::kError, QStringLiteral("Unknown command: FRE"));
    GrabNext("box-confirm");
    AskConfirmationBox(&frame, QStringLiteral("Are you sure you want to stop?"));
    GrabNext("box-choice");
    AskChoiceBox(&frame, QStringLiteral("Save changes in current script file?"),
                 ChoiceButtons::kYesNoCancel);

    ScriptMessageDialog message(
        ScriptMessageBox{.lines = {"Welcome to the survey tour.", "Press OK to begin."},
                         .colour = 4},
        {}, &frame);
    ShowAndSave(message, "script-box-message");
    ScriptInputDialog input(ScriptInputBox{.prompt = "Your age:", .value = "42", .numeric = true},
                            {}, &frame);
    ShowAndSave(input, "script-box-input");
    ScriptQuestionDialog question(ScriptQuestionBox{.question = {"Which region do you live in?"},
                                                    .answers = {"North", "South", "East", "West"},
                                                    .chosen = 2},
                                  {}, &frame);
    ShowAndSave(question, "script-box-question");
    // The script menu is a pop-up, which GrabNext finds once no modal dialog is active.
    GrabNext("script-menu");
    ShowScriptMenu(ScriptMenuBox{.captions = {"Run frequencies", "List the data", "Quit"}},
                   QRect(0, 0, 1280, 800), &frame);

    ScriptBackdrop backdrop;
    backdrop.resize(1280, 800);
    backdrop.SetColour(4);
    backdrop.SetTitle(BackdropTitle{.text = "Survey of 320 residents", .colour = 15, .bold = true});
    backdrop.SetNote(BackdropNote{
        .lines = {"The tour shows frequencies, descriptives", "and a few charts of the survey."}});
    // The SVG resource is drawn onto a transparent 256 by 256 image used as the backdrop picture.
    QImage picture(256, 256, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QSvgRenderer(QStringLiteral(":/vorlant.svg")).render(&painter);
    painter.end();
    backdrop.SetPicture(BackdropPicture{.place = 1, .position = {.left = 10, .top = -1}}, picture);
    ShowAndSave(backdrop, "script-backdrop");

    // Replace opens the search dialog without blocking, so it is saved directly and then hidden.
    frame.ScriptEditor().Replace();
    Save(*frame.ScriptEditor().SearchDialog(), "find-replace");
    frame.ScriptEditor().SearchDialog()->hide();
    // Go to line blocks, so its grab is queued first.
    GrabNext("go-to-line");
    frame.ScriptEditor().GoToLine();
    TAggregateDlg aggregate(session.data_file(), ui, &frame);
    // The first available item is moved into Breaks, then the new first item into Aggregated, so
    // both lists hold a name in the picture.
    aggregate.TypeFilter()->setCurrentIndex(1);
    for (QListWidget* list : {aggregate.Breaks(), aggregate.Aggregated()}) {
        aggregate.Available()->item(0)->setSelected(true);
        list->addItem(aggregate.Available()->takeItem(0));
    }
    aggregate.Statistic(AggregateStatistic::kMean)->setChecked(true);
    aggregate.Statistic(AggregateStatistic::kCount)->setChecked(true);
    ShowAndSave(aggregate, "aggregate");
    const std::vector<std::string> names = {"ID", "SEX", "AGE", "REGION", "INCOME"};
    for (auto kind : {TNameChoiceDlg::Kind::kJoinMatch, TNameChoiceDlg::Kind::kSelectVar,
                      TNameChoiceDlg::Kind::kFindDuplicates}) {
        TNameChoiceDlg choice(kind, names, &frame);
        // Each kind is saved under its numeric value.
        ShowAndSave(choice, "name-choice-" + std::to_string(static_cast<int>(kind)));
    }
    GrabNext("about");
    // The About box opens through its menu action, like the other menus.
    frame.MenuAction("HelpAbout")->trigger();
    return 0;
}

}  // namespace
}  // namespace vorlant

// Prints usage and returns 2 unless exactly a data file and an output folder are given; the output
// folder is created, with any missing parents, before Run.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vorlant"));
    if (argc != 3) {
        std::cerr << "usage: gui_gallery DATA.DBF OUTDIR\n";
        return 2;
    }
    vorlant::out_folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(vorlant::out_folder);
    return vorlant::Run(argv[1]);
}
