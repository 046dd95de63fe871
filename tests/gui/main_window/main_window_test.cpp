/*
 * Drives the main frame window end to end through menu actions, modal dialogs and the script
 * editor. Before each test, init builds a fresh temporary folder holding a three-record survey
 * table, a test user interface and a session. Start then creates the frame, shows it and feeds it
 * parsed start arguments. The test interface answers questions from a queue and records the
 * questions and messages it was given. Tests check the session state, the script text the recorder
 * wrote, that record of questions and messages, and the files left on disk.
 */
#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "core/settings/form_ini.h"
#include "core/settings/settings_files.h"
#include "gui/data_window/compute_dialog.h"
#include "gui/data_window/data_grid_model.h"
#include "gui/data_window/data_grid_view.h"
#include "gui/data_window/data_window.h"
#include "gui/data_window/view_dialog.h"
#include "gui/dialogs/option_form_dialog.h"
#include "gui/gui_testing.h"
#include "gui/main_window/frame_form.h"
#include "gui/main_window/main_menu.h"
#include "gui/notebook_window/notebook_window.h"
#include "gui/script_boxes/script_boxes.h"
#include "gui/script_editor/script_editor.h"
#include "gui/support/qt_text.h"
#include "platform/files/safe_file.h"
#include "platform/table/table_operations.h"
#include "script/document/script_document.h"
#include "shell/session/session.h"
#include "stats/registry/procedure_registry.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::TestUserInterface;
using testing::WhenModal;

// Picks a file in Qt's own file dialog as a user would type it: the folder, then the
// name in the name field. selectFile leaves that field alone once it has the focus, and
// the dialog then accepts nothing and stays open.
void ChooseInDialog(QFileDialog& dialog, const fs::path& file) {
    // The folder is set first so that the bare file name given next is resolved inside it.
    dialog.setDirectory(PathToQString(file.parent_path()));
    dialog.selectFile(PathToQString(file.filename()));
    // The name field is looked up by its object name; if it is not found, the choice made by
    // selectFile is all the dialog gets.
    if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
        name->setText(PathToQString(file.filename()));
    }
    // accept is a slot, so it can be invoked by name; it ends the dialog's modal loop, and the
    // menu action that opened the dialog then goes on with the chosen path.
    QMetaObject::invokeMethod(&dialog, "accept");
}

// Writes the survey table: AGE and SEX for three records, 25/1, 31/2 and 47/1. Later tests work
// their expected values out from these. A failing QVERIFY returns only from this helper, but the
// failure is still recorded against the running test.
void CreateSurvey(const fs::path& path) {
    QVERIFY(CreateTable(path, "AGE,N,3,0;SEX,N,1,0").Ok());
    // Each record is added with Append, filled field by field with SetText (0 is AGE, 1 is SEX),
    // and written with Post.
    auto table = Table::Open(path, OpenMode::kExclusive);
    QVERIFY(table.Ok());
    for (auto [age, sex] : {std::pair{"25", "1"}, {"31", "2"}, {"47", "1"}}) {
        QVERIFY((*table)->Append().Ok());
        QVERIFY((*table)->SetText(0, age).Ok());
        QVERIFY((*table)->SetText(1, sex).Ok());
        QVERIFY((*table)->Post().Ok());
    }
    // The table is closed so the session can open the file afterwards.
    QVERIFY((*table)->Close().Ok());
}

// Every test gets fresh state from init and loses it in cleanup; frame stays null until a test
// calls Start.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // folder owns every file a test writes; survey is the path of SURVEY.DBF inside it.
    std::unique_ptr<TemporaryFolder> folder;
    std::unique_ptr<TestUserInterface> ui;
    std::unique_ptr<Session> session;
    std::unique_ptr<TFrameForm> frame;
    fs::path survey;

    // The session is given this folder for its settings. Tests write MENU.DEF here and read the
    // settings file back from it.
    fs::path Settings() const { return folder->path() / "settings"; }

    // Creates and shows a frame with its own run folder, then activates it with the arguments
    // parsed as a command line would be; an empty list starts with no data file. A test that
    // starts twice must reset frame first. The session outlives the frame, so a data file opened
    // by one start is still open in the next.
    void Start(const std::vector<std::string>& arguments = {}) {
        frame = std::make_unique<TFrameForm>(*session, *ui, folder->path() / "run");
        frame->show();
        frame->FirstActivation(ParseStartArguments(arguments));
    }

    // The recorder writes its command lines into this editor, so its text is what tests compare
    // against the expected script.
    QString EditorText() const { return frame->ScriptEditor().Editor()->toPlainText(); }

private slots:
    // The survey is written before the session exists, so that a start argument can open it at
    // once.
    void init() {
        folder = std::make_unique<TemporaryFolder>();
        fs::create_directories(Settings());
        fs::create_directories(folder->path() / "run");
        survey = folder->path() / "SURVEY.DBF";
        CreateSurvey(survey);
        ui = std::make_unique<TestUserInterface>();
        session = std::make_unique<Session>(*ui, Settings().string());
    }
    // Torn down in the reverse order of creation: the frame was built on the session and the
    // interface, so it goes first.
    void cleanup() {
        frame.reset();
        session.reset();
        ui.reset();
        folder.reset();
    }

    void AMissingDataFileArgumentSaysFileNotFound() {
        Start({"/XTEMP", (folder->path() / "MISSING.DBF").string()});
        // Exactly one message is expected, and no data file is left open.
        QCOMPARE(ui->messages, std::vector<std::string>{"File not found"});
        QVERIFY(!session->data_file().IsOpen());
        QVERIFY(frame->windowTitle().startsWith(QStringLiteral("Vorlant v")));
    }

    void StartArgumentsOpenADataFileOrRunAScript() {
        Start({survey.string()});
        QVERIFY(session->data_file().IsOpen());
        // The opened file's path is at the front of the data file history.
        QCOMPARE(frame->DataHistory().Entries().front(), survey.string());
        // Resetting only the frame keeps the session, and with it the open survey.
        frame.reset();

        // The data file stays open; a script named at start runs on it.
        QVERIFY(WriteFileSafely(folder->path() / "tour.scr", "WEIGHT SEX;\r\n") == 0);
        Start({(folder->path() / "tour").string()});  // ".SCR" is added, or ".scr"
        QCOMPARE(EditorText(), QStringLiteral("WEIGHT SEX;"));
        // WEIGHT SEX, run from the start script, sets the session's weight variable.
        QCOMPARE(session->selection().weight_name, std::string("SEX"));
        QVERIFY(ui->messages.empty());
        frame.reset();

        // The list is cleared so the next check sees only the message from this start.
        ui->messages.clear();
        Start({"nowhere"});
        // A name that matches no script file is reported as a failed run.
        QCOMPARE(ui->messages, std::vector<std::string>{"Cannot run nowhere"});
    }

    // Exit writes the histories and closes the data file before the saving questions;
    // Cancel keeps the program running with the data file closed.
    void ACancelledSavingQuestionKeepsTheProgramRunning() {
        Start({survey.string()});
        frame->ScriptEditor().Editor()->setPlainText(QStringLiteral("LIST AGE;"));
        ui->answers = {Choice::kCancel};
        // close returns false when the saving question is cancelled, and the window stays shown.
        QVERIFY(!frame->close());
        QVERIFY(frame->isVisible());
        // The data file is already closed, because closing it comes before the saving questions.
        QVERIFY(!session->data_file().IsOpen());
        QCOMPARE(ui->questions.back(), std::string("Save changes in current script file?"));
        // The settings file is read back from disk: the history was written even though the exit
        // was cancelled.
        TIniMem settings(Settings().string(), std::string(kSettingsFileName));
        QCOMPARE(settings.ReadFileHistory(kDataFilesHistory),
                 std::vector<std::string>{survey.string()});
        QCOMPARE(settings.ReadInt(kOptionsSection, kLanguageKey, 0), 9);

        // With No, nothing more holds the exit back.
        ui->answers = {Choice::kNo};
        QVERIFY(frame->close());
        QVERIFY(!frame->isVisible());
    }

    // Exit asks the notebook, the script editor and the chart window in that order, each
    // answer doing what it says; a Cancel stops at once and keeps the program running.
    // The grid lets go of the data file before it closes, so no view reads it again.
    void ExitAsksEachSavingQuestionInTurn() {
        // answers are consumed in order, one per question. questions is how many of the three
        // prompts are expected, exits is what close must return, and saved is whether all three
        // files must be written again.
        struct Case {
            const char* name;
            std::vector<Choice> answers;
            std::size_t questions;
            bool exits;
            bool saved;
        };
        // For example, in "Cancel for the script" the notebook gets No and the script gets Cancel.
        // Two questions are asked, the frame stays open, and no file is written, since the No
        // skipped the notebook and the Cancel stopped the rest.
        const Case kCases[] = {
            {"all Yes", {Choice::kYes, Choice::kYes, Choice::kYes}, 3, true, true},
            {"all No", {Choice::kNo, Choice::kNo, Choice::kNo}, 3, true, false},
            {"Cancel for the notebook", {Choice::kCancel}, 1, false, false},
            {"Cancel for the script", {Choice::kNo, Choice::kCancel}, 2, false, false},
            {"Cancel for the charts", {Choice::kNo, Choice::kNo, Choice::kCancel}, 3, false, false},
        };
        const fs::path notebook_file = folder->path() / "book.vnb";
        const fs::path script_file = folder->path() / "work.scr";
        const fs::path chart_file = folder->path() / "pictures.chx";
        for (const Case& test : kCases) {
            Start({survey.string()});
            // An edit in the grid, then each document changed since it was last saved.
            DataGridModel& grid = *frame->DataWindow().Model();
            // Changes the first record's AGE from 25 to 26 in the grid; only the exit posts this
            // edit.
            QVERIFY(grid.setData(grid.index(0, 0), QStringLiteral("26")));
            // Each document is saved or opened at a known path, then marked changed, so the exit
            // has something to ask about for each.
            session->notebook().Open(notebook_file.string());
            session->notebook().SetModified();
            QVERIFY(session->SaveScriptFile(script_file).Ok());
            frame->ScriptEditor().Editor()->setPlainText(QStringLiteral("LIST AGE;"));
            QVERIFY(session->charts().SaveAs(chart_file, *ui));
            session->charts().set_modified(true);
            // The saved files are removed, so fs::exists afterwards shows only what the exit
            // itself wrote.
            for (const fs::path& file : {notebook_file, script_file, chart_file}) {
                fs::remove(file);
            }
            ui->questions.clear();
            ui->answers.assign(test.answers.begin(), test.answers.end());

            QCOMPARE(frame->close(), test.exits);
            const std::vector<std::string> kQuestions = {
                "Save changes to '" + notebook_file.string() + "'?",
                "Save changes in current script file?",
                "Save changes to '" + chart_file.string() + "'?"};
            // The expected list is the first test.questions prompts, in the order notebook,
            // script, charts.
            QCOMPARE(ui->questions, std::vector<std::string>(
                                        kQuestions.begin(),
                                        kQuestions.begin() + static_cast<long>(test.questions)));
            QVERIFY2(frame->isVisible() != test.exits, test.name);
            // The data file is closed whether or not the exit goes through.
            QVERIFY(!session->data_file().IsOpen());
            for (const fs::path& file : {notebook_file, script_file, chart_file}) {
                QVERIFY2(fs::exists(file) == test.saved, test.name);
            }
            // What the grid shows is drawn again without the closed file.
            QCOMPARE(grid.columnCount(), 0);
            QVERIFY(frame->DataWindow().Grid()->horizontalHeader()->sizeHint().isValid());
            QCOMPARE(grid.headerData(0, Qt::Horizontal), QVariant());
            // The edit was posted before the file closed.
            auto table = Table::Open(survey, OpenMode::kExclusive);
            QVERIFY(table.Ok());
            // GoTo(1) reaches the record the grid showed in row 0, so table record numbers here
            // count from 1.
            QVERIFY((*table)->GoTo(1).Ok());
            QCOMPARE(std::stoi((*table)->GetText(0)), 26);
            QVERIFY((*table)->Close().Ok());
            // The survey is written again, so the next case starts from age 25.
            CreateSurvey(survey);
            // No answers are queued before the frame is destroyed, so any question asked during
            // teardown is declined.
            ui->answers = {Choice::kNo, Choice::kNo, Choice::kNo};
            frame.reset();
        }
    }

    // The data file named at start or opened from the menu comes to the front; closing
    // it from the menu or opening another empties the grid first.
    void AnOpenedDataFileComesToTheFront() {
        Start({survey.string()});
        QCOMPARE(frame->WorkArea().activeSubWindow(),
                 frame->DocumentSubWindow(DocumentWindow::kData));
        QCOMPARE(frame->DataWindow().Model()->columnCount(), 2);

        // The notebook is put in front first, so the check after opening shows that the open
        // itself brings the data window forward.
        frame->BringDocumentToFront(DocumentWindow::kNotebook);
        const fs::path other = folder->path() / "OTHER.DBF";
        QVERIFY(CreateTable(other, "SCORE,N,5,1").Ok());
        // The handler is registered before the trigger, because trigger does not return until the
        // modal dialog closes.
        WhenModal<QFileDialog>([&](QFileDialog& dialog) { ChooseInDialog(dialog, other); });
        frame->MenuAction("DataOpen")->trigger();
        QCOMPARE(session->data_file().Path(), other);
        QCOMPARE(frame->WorkArea().activeSubWindow(),
                 frame->DocumentSubWindow(DocumentWindow::kData));
        // The grid now shows the other table's only field.
        QCOMPARE(frame->DataWindow().Model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("SCORE"));

        frame->MenuAction("DataClose")->trigger();
        QCOMPARE(frame->DataWindow().Model()->columnCount(), 0);
        // With no file, the title shows NONE in place of the path.
        QCOMPARE(frame->DataWindow().windowTitle(), QStringLiteral("Data - NONE"));
    }

    // Every Data menu item is in the menu; those still to be built are disabled and say
    // so on the status bar.
    void DataMenuItemsStillToBeBuiltSaySo() {
        Start({survey.string()});
        // Items not yet built must exist, be disabled, and carry the suffix in their status tip.
        for (const char* name :
             {"DataDefineVariable", "DataSets", "DataAddVariables", "DataDeleteVariables",
              "DataReorderVariables", "DataVariableStatistics", "DataSecurity"}) {
            QAction* item = frame->MenuAction(name);
            QVERIFY2(item != nullptr, name);
            QVERIFY2(!item->isEnabled(), name);
            QVERIFY2(item->statusTip().endsWith(QStringLiteral(" (not available yet)")), name);
        }
        QCOMPARE(frame->MenuAction("DataDefineVariable")->statusTip(),
                 QStringLiteral("Define Variable (not available yet)"));
        // These items are built, and are enabled while a file is open.
        for (const char* name :
             {"TransformCompute", "TransformComputeString", "TransformRecode", "TransformRank",
              "QuickRemoveMean", "QuickAddConstant", "QuickReverse", "TransformDummy",
              "TransformNumRecode", "DataDeleteRecord", "DataFilterRecords", "DataSortRecords",
              "DataGoTo", "AppendRecords", "AppendVariables", "DataAggregate", "DataPack"}) {
            QVERIFY2(frame->MenuAction(name)->isEnabled(), name);
        }
        // Until MENU.DEF shows them, these items are hidden.
        for (const char* name : {"DataFastDelete", "DataDeleteRecordKey", "DataFindDuplicates"}) {
            QVERIFY2(!frame->MenuAction(name)->isVisible(), name);
        }
        frame->MenuAction("DataClose")->trigger();
        // Closing the data file disables items that need one.
        QVERIFY(!frame->MenuAction("DataAggregate")->isEnabled());
    }

    // Import and Export choose a file, then do and record what IMPORT and EXPORT do; a
    // name without extension takes the chosen filter's.
    void ImportAndExportFromTheMenuRecordTheirLines() {
        Start({survey.string()});
        frame->SetRecording(true);
        const fs::path source = folder->path() / "people.csv";
        // A header line and one data row; the import writes people.DBF next to the source file.
        std::ofstream(source) << "age,name\n31,Anna\n";
        WhenModal<QFileDialog>([&](QFileDialog& dialog) { ChooseInDialog(dialog, source); });
        frame->MenuAction("DataImport")->trigger();
        QCOMPARE(session->data_file().Path(), folder->path() / "people.DBF");
        // Column 1 comes from the CSV's second header, "name", shown in upper case.
        QCOMPARE(frame->DataWindow().Model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("NAME"));
        const QString import_line = QStringLiteral("IMPORT \"%1\";").arg(PathToQString(source));
        // endsWith is used because the editor may hold lines recorded earlier.
        QVERIFY2(EditorText().endsWith(import_line), qPrintable(EditorText()));

        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            // The filter is chosen before the name, so the bare name "copy" takes this filter's
            // extension and becomes copy.SYS.
            dialog.selectNameFilter(QStringLiteral("SPSS/PC+ (*.SYS)"));
            ChooseInDialog(dialog, folder->path() / "copy");
        });
        frame->MenuAction("DataExport")->trigger();
        const fs::path target = folder->path() / "copy.SYS";
        QVERIFY(fs::exists(target));
        QVERIFY2(EditorText().endsWith(QStringLiteral("EXPORT \"%1\";").arg(PathToQString(target))),
                 qPrintable(EditorText()));
    }

    // Compute, Compute String, Filter and Sort from the Data menu record the command a
    // script would give for the same result; the values are worked by hand from the
    // survey's ages 25, 31, 47 and sexes 1, 2, 1.
    void DataMenuCommandsRecordTheirScriptLines() {
        Start({survey.string()});
        frame->SetRecording(true);
        DataGridModel& grid = *frame->DataWindow().Model();
        // Reads a whole column as the grid shows it, one entry per row, through the current filter
        // and sort.
        auto column_texts = [&](int column) {
            std::vector<std::string> texts;
            for (int row = 0; row < grid.rowCount(); ++row) {
                texts.push_back(grid.CellText(row, column));
            }
            return texts;
        };
        // The same column parsed with std::stod; every cell read this way must hold a number.
        auto column_numbers = [&](int column) {
            std::vector<double> numbers;
            for (const std::string& text : column_texts(column)) numbers.push_back(std::stod(text));
            return numbers;
        };
        using Texts = std::vector<std::string>;
        using Numbers = std::vector<double>;

        WhenModal<TDlgTransform>([](TDlgTransform& dialog) {
            dialog.TargetBox()->setText(QStringLiteral("age2"));
            dialog.ThenBox()->setText(QStringLiteral("AGE * 2"));
            dialog.accept();
        });
        frame->MenuAction("TransformCompute")->trigger();
        QCOMPARE(EditorText(), QStringLiteral("COMPUTE AGE2 = AGE * 2;"));
        // The new variable is column 2: 25, 31 and 47 doubled give 50, 62 and 94.
        QCOMPARE(column_numbers(2), (Numbers{50, 62, 94}));

        WhenModal<TDlgTransform>([](TDlgTransform& dialog) {
            dialog.TargetBox()->setText(QStringLiteral("CODE"));
            dialog.ConditionalBox()->setChecked(true);
            dialog.ConditionBox()->setText(QStringLiteral("SEX = 1"));
            dialog.ThenBox()->setText(QStringLiteral("'M'"));
            dialog.ElseBox()->setText(QStringLiteral("'F'"));
            // The size box gives the new string variable's length.
            dialog.SizeBox()->setValue(3);
            dialog.accept();
        });
        frame->MenuAction("TransformComputeString")->trigger();
        QCOMPARE(EditorText(), QStringLiteral("COMPUTE AGE2 = AGE * 2;\n"
                                              "XCOMPUTE CODE IF SEX = 1\n"
                                              "  THEN 'M' ELSE 'F';"));
        // SEX 1, 2, 1 gives M, F, M in the fourth column.
        QCOMPARE(column_texts(3), (Texts{"M", "F", "M"}));

        // An expression that is not a condition keeps the filter dialog open.
        ui->messages.clear();
        // The first Apply gives an expression that is not a condition: the dialog reports it and
        // stays open. The second Apply uses a real condition, and that one takes effect.
        WhenModal<TOpFilter>([](TOpFilter& dialog) {
            dialog.ExpressionBox()->setText(QStringLiteral("AGE + 1"));
            dialog.ApplyButton()->click();
            QVERIFY(dialog.isVisible());
            dialog.ExpressionBox()->setText(QStringLiteral("AGE > 30"));
            dialog.ApplyButton()->click();
        });
        frame->MenuAction("DataFilterRecords")->trigger();
        QCOMPARE(ui->messages, std::vector<std::string>{"Invalid expression"});
        // AGE > 30 drops the 25 and keeps 31 and 47.
        QCOMPARE(column_numbers(0), (Numbers{31, 47}));

        WhenModal<TOpFilter>([](TOpFilter& dialog) {
            dialog.ExpressionBox()->setText(QStringLiteral("AGE"));
            dialog.DescendingButton()->setChecked(true);
            dialog.ApplyButton()->click();
        });
        frame->MenuAction("DataSortRecords")->trigger();
        // The sort works within the filter: the two remaining rows, descending.
        QCOMPARE(column_numbers(0), (Numbers{47, 31}));

        // Ignore keeps the text but lets the filter go.
        WhenModal<TOpFilter>([](TOpFilter& dialog) { dialog.IgnoreButton()->click(); });
        frame->MenuAction("DataFilterRecords")->trigger();
        // All three rows come back, still in descending order, while the filter text stays stored
        // in the view.
        QCOMPARE(column_numbers(0), (Numbers{47, 31, 25}));
        QCOMPARE(session->data_file().View().filter, std::string("AGE > 30"));
        QCOMPARE(EditorText(), QStringLiteral("COMPUTE AGE2 = AGE * 2;\n"
                                              "XCOMPUTE CODE IF SEX = 1\n"
                                              "  THEN 'M' ELSE 'F';\n"
                                              "FILTER \"AGE > 30\";\n"
                                              "SORT AGE (D);\n"
                                              "FILTER ;"));

        // The recorded lines give the same view when a script runs them.
        session->data_file().SetView(ViewState{});
        frame->ScriptEditor().Editor()->setPlainText(
            QStringLiteral("FILTER \"AGE > 30\";\nSORT AGE (D);"));
        frame->ScriptEditor().RunScript(RunMode::kAll);
        // RefreshAll makes the grid read the view the script set.
        frame->RefreshAll();
        QCOMPARE(column_numbers(0), (Numbers{47, 31}));
    }

    void DeleteRecordAsksAndMarksTheCurrentCase() {
        Start({survey.string()});
        DataGridModel& grid = *frame->DataWindow().Model();
        // Row 1, column 0 is the record with age 31.
        frame->DataWindow().Grid()->GoToCell(1, 0);
        ui->answers = {Choice::kNo};
        frame->MenuAction("DataDeleteRecord")->trigger();
        QCOMPARE(ui->questions,
                 std::vector<std::string>{"Are you sure you want to delete the current record?"});
        QCOMPARE(grid.rowCount(), 3);
        ui->answers = {Choice::kYes};
        frame->MenuAction("DataDeleteRecord")->trigger();
        // After Yes, row 1 shows 47. Record 2 is marked deleted but stays in the table, so the
        // physical count is still 3.
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(std::stod(grid.CellText(1, 0)), 47.0);
        QVERIFY(session->data_file().table().IsDeleted(2));
        QCOMPARE(session->data_file().table().PhysicalRecordCount(), 3U);
    }

    // The same procedure from the menu, its dialog filled in, and from the script the
    // recorder wrote gives the same notebook page; the script run records nothing.
    void MenuAndRecordedScriptGiveTheSamePage() {
        Start({survey.string()});
        session->selection().y_names = {"AGE"};
        // RecordScriptClick toggles recording; while it is on, the button reads "Record".
        frame->RecordScriptClick();
        QVERIFY(frame->Recording());
        QCOMPARE(frame->RecordButton()->text(), QStringLiteral("Record"));

        QAction* list = frame->MenuAction("List2Click");
        QVERIFY(list != nullptr);
        WhenModal<OptionFormDialog>([](OptionFormDialog& dialog) {
            // Unchecking All and asking for 2 cases is what gives the recorded /N=2.
            qobject_cast<QCheckBox*>(dialog.ControlWidget("All"))->setChecked(false);
            qobject_cast<QSpinBox*>(dialog.ControlWidget("NbCases"))->setValue(2);
            dialog.accept();
        });
        list->trigger();
        QCOMPARE(session->notebook().PageCount(), 1);
        QCOMPARE(EditorText(), QStringLiteral("LIST AGE\n  /N=2;"));

        // Recording is still on during this run, yet the editor text is unchanged afterwards.
        frame->ScriptEditor().RunScript(RunMode::kAll);
        QCOMPARE(session->notebook().PageCount(), 2);
        const NBKPage& from_menu = session->notebook().Page(1);
        const NBKPage& from_script = session->notebook().Page(2);
        QCOMPARE(from_script.kind, from_menu.kind);
        QCOMPARE(from_script.name, from_menu.name);
        QCOMPARE(from_script.content, from_menu.content);
        QCOMPARE(EditorText(), QStringLiteral("LIST AGE\n  /N=2;"));  // nothing recorded

        // The second click turns recording off and empties the button's text.
        frame->RecordScriptClick();
        QVERIFY(!frame->Recording());
        QCOMPARE(frame->RecordButton()->text(), QString());
    }

    void StatisticsItemsComeFromTheProcedureRegistry() {
        Start();
        for (const ProcedureRow* row : ProcedureRegistry()) {
            // Rows with no submenu have no menu item and are skipped.
            if (row->menu.submenu.empty()) continue;
            QAction* item = frame->MenuAction(row->dispatcher);
            QVERIFY2(item != nullptr, row->dispatcher.data());
            // Qt disables an action while it is hidden.
            QCOMPARE(item->isEnabled(), row->Available() && !row->menu.hidden);
            // The menu caption comes straight from the registry row.
            QCOMPARE(item->text(), ToQString(row->menu.caption));
            QCOMPARE(item->statusTip().endsWith(QStringLiteral("(not available yet)")),
                     !row->Available());
        }
        // With the data file closed, choosing variables reports that no file is open.
        session->data_file().Close();
        frame->MenuAction("StatChooseXY")->trigger();
        QCOMPARE(ui->messages.back(), std::string("No open file"));
    }

    void DataWindowControlsWithoutTheirDialogSaySo() {
        Start({survey.string()});
        TDataForm& data = frame->DataWindow();
        // Each entry pairs a tool button's object name with the single message its click must
        // give.
        const std::pair<const char*, const char*> kControls[] = {
            {"variableDefinition", "Variable definition: Not available yet!"}};
        for (const auto& [name, message] : kControls) {
            ui->messages.clear();
            auto* button = data.findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(button != nullptr, name);
            button->click();
            QCOMPARE(ui->messages, std::vector<std::string>{message});
        }
        ui->messages.clear();
        // The signal is emitted directly, as the set tabs' context menu would emit it.
        emit data.SetsEditRequested();  // the set tabs' context menu item
        QCOMPARE(ui->messages, std::vector<std::string>{"Sets of variables: Not available yet!"});
    }

    void RepeatedMeasureStartsHiddenUntilTheCustomMenuShowsIt() {
        Start();
        QAction* item = frame->MenuAction("RepeatedMeasure1Click");
        QVERIFY(item != nullptr);
        QVERIFY(!item->isVisible());
        // A CUSTOMMENU entry set to True, with the custom menu preference on and applied, makes
        // the item visible.
        QVERIFY(WriteFileSafely(Settings() / "MENU.DEF",
                                "[CUSTOMMENU]\r\nRepeatedMeasure1Click=True\r\n") == 0);
        session->preferences().Form().SetChecked("Menu_Custom", true);
        frame->ApplyPreferences();
        QVERIFY(item->isVisible());
    }

    void CustomAndShortMenusHideItems() {
        QVERIFY(WriteFileSafely(Settings() / "MENU.DEF",
                                "[CUSTOMMENU]\r\nScriptMenu=False\r\nWindowsTile=True\r\n") == 0);
        session->preferences().Form().SetChecked("Menu_Custom", true);
        Start();
        QAction* script_menu = frame->MenuAction("ScriptMenu");
        QVERIFY(!script_menu->isVisible());
        QVERIFY(MarkedByCustomMenu(*script_menu));
        session->preferences().Form().SetChecked("ShortMenu", true);
        frame->HideMenus();
        QVERIFY(!script_menu->isVisible());  // short menus never show a marked item

        // Switching to the full menu clears the mark. The Script menu then follows the active
        // window: shown with the script editor in front, hidden with the notebook.
        session->preferences().Form().SetChecked("Menu_Full", true);
        frame->ApplyPreferences();
        QVERIFY(!MarkedByCustomMenu(*script_menu));
        frame->BringDocumentToFront(DocumentWindow::kScript);
        QVERIFY(script_menu->isVisible());

        frame->BringDocumentToFront(DocumentWindow::kNotebook);
        QVERIFY(!script_menu->isVisible());
        // The first toolbar button is the New action for whichever document is in front.
        QCOMPARE(frame->ToolBar()->actions().front()->toolTip(), QStringLiteral("New notebook"));
        frame->BringDocumentToFront(DocumentWindow::kScript);
        QVERIFY(script_menu->isVisible());
        QCOMPARE(frame->ToolBar()->actions().front()->toolTip(), QStringLiteral("New script"));
    }

    // The data window, the notebook and the chart window join the work area: their
    // menu items are in the main menu, File > Print and the tool hints follow the active
    // one, and what a procedure adds shows in them after the command.
    void DocumentWindowsFollowTheSessionAndTheMenus() {
        Start({survey.string()});
        for (const char* name : {"NotebookSave", "ChartExport", "FontBold", "TabsNew",
                                 "PagesDelete", "ChartTitles", "DataGoTo", "NotebookReopen"}) {
            QVERIFY2(frame->MenuAction(name) != nullptr, name);
        }
        QCOMPARE(frame->DataWindow().windowTitle(),
                 QStringLiteral("Data - ") + PathToQString(survey));
        // File > Print takes its caption from the window in front; the loop ends with the chart
        // window in front.
        const std::pair<DocumentWindow, QString> kPrintItems[] = {
            {DocumentWindow::kData, QStringLiteral("&Print data sheet...")},
            {DocumentWindow::kNotebook, QStringLiteral("&Print notebook...")},
            {DocumentWindow::kCharts, QStringLiteral("&Print charts...")}};
        for (const auto& [window, caption] : kPrintItems) {
            frame->BringDocumentToFront(window);
            QCOMPARE(frame->MenuAction("FilePrint")->text(), caption);
        }
        // FontBold is disabled with the charts in front and enabled with the notebook.
        QVERIFY(!frame->MenuAction("FontBold")->isEnabled());
        frame->BringDocumentToFront(DocumentWindow::kNotebook);
        QVERIFY(frame->MenuAction("FontBold")->isEnabled());

        session->selection().y_names = {"AGE"};
        // The list dialog is accepted with its defaults.
        WhenModal<OptionFormDialog>([](OptionFormDialog& dialog) { dialog.accept(); });
        frame->MenuAction("List2Click")->trigger();
        QCOMPARE(session->notebook().PageCount(), 1);
        QCOMPARE(frame->NotebookWindow().PageIndicatorText(), QStringLiteral("Page 1 of 1"));
        QVERIFY(!frame->NotebookWindow().Editor()->toPlainText().isEmpty());
    }

    void StoredPlacementsComeBackWithSaveDesktop() {
        session->preferences().Form().SetChecked("SaveDesktop", true);
        // The last four numbers are left, top, right and bottom: 410 - 10 and 320 - 20 give the
        // 400 by 300 size checked after Start.
        QCOMPARE(
            session->settings().WriteFormPlace("Script", {0, 1, -1, -1, -1, -1, 10, 20, 410, 320}),
            IoResult::kOk);
        Start();
        QCOMPARE(frame->DocumentSubWindow(DocumentWindow::kScript)->geometry(),
                 QRect(10, 20, 400, 300));
        // Moved to 30, 40 with a height of 200, so the bottom stored on close is 40 + 200 = 240.
        frame->DocumentSubWindow(DocumentWindow::kScript)->setGeometry(30, 40, 300, 200);
        QVERIFY(frame->close());
        std::optional<WindowPlacement> stored = session->settings().ReadFormPlace("Script", "");
        QVERIFY(stored.has_value());
        QCOMPARE(stored->left, 30);
        QCOMPARE(stored->bottom, 240);
        // The show state is read back as it was written.
        QCOMPARE(stored->show_state, 1);
    }

    void WithoutSaveDesktopTheScriptEditorTakesTheDefaultPlace() {
        Start();
        QSize area = frame->WorkArea().viewport()->size();
        QRect script = frame->DocumentSubWindow(DocumentWindow::kScript)->geometry();
        QCOMPARE(script.topLeft(), QPoint(0, 0));
        // Integer division comes first: for example, an 800 by 600 viewport gives 800 / 8 * 7 =
        // 700 by 600 / 10 * 7 = 420.
        QCOMPARE(script.size(), QSize(area.width() / 8 * 7, area.height() / 10 * 7));
    }

    void TheSessionBackupEnablesRevert() {
        session->preferences().Form().SetChecked("SessionBackup", true);
        Start({survey.string()});
        // With session backup on, opening a file makes a backup and enables Revert; closing the
        // file removes both.
        QVERIFY(frame->Backup().Exists());
        QVERIFY(frame->MenuAction("SessionRevert")->isEnabled());
        frame->MenuAction("DataClose")->trigger();
        QVERIFY(!frame->Backup().Exists());
        QVERIFY(!frame->MenuAction("SessionRevert")->isEnabled());
    }

    void CountsFollowTheChoice() {
        Start({survey.string()});
        session->selection().x_names = {"SEX"};
        session->selection().y_names = {"AGE", "SEX"};
        frame->SelectionChanged();
        // The counts panel shows how many X and Y variables are chosen.
        QCOMPARE(frame->CountsPanel()->text(), QStringLiteral("X : 1     Y : 2"));
        frame->SetGauge(140);
        // A gauge value of 140 is shown as 100.
        QCOMPARE(frame->Gauge()->value(), 100);
    }

    // A script's BOX reaches the screen through the main window.
    void ScriptBoxesShowOnTheDesktop() {
        Start();
        frame->ScriptEditor().Editor()->setPlainText(
            QStringLiteral("BOX\nHello from the script\nENDBOX\nWEIGHT NONE;"));
        QString shown;
        // The box text is captured, then Ok is clicked to end the modal box so the script run can
        // return.
        WhenModal<ScriptMessageDialog>([&](ScriptMessageDialog& box) {
            shown = box.Text()->text();
            box.OkButton()->click();
        });
        frame->ScriptEditor().RunScript(RunMode::kAll);
        QCOMPARE(shown, QStringLiteral("Hello from the script"));

        // Without a media device PLAY says so and the script goes on.
        QVERIFY(WriteFileSafely(folder->path() / "chime.wav", "RIFF") == 0);
        frame->ScriptEditor().Editor()->setPlainText(
            ToQString("PLAY \"" + (folder->path() / "chime.wav").string() + "\";\nWEIGHT NONE;"));
        // Messages are cleared so that the first one checked comes from PLAY.
        ui->messages.clear();
        frame->ScriptEditor().RunScript(RunMode::kAll);
        QVERIFY(!ui->messages.empty());
        QCOMPARE(ui->messages.front(),
                 std::string("Unable to play WAV file - device not installed"));
    }

    // WINDOW sizes and places a document window in percent of the work area.
    void WindowCommandsArrangeTheDocumentWindows() {
        Start();
        QSize area = frame->WorkArea().viewport()->size();
        WindowCommand command;
        command.window = DocumentWindow::kScript;
        command.state = WindowState::kNormal;
        command.left = 10;
        command.top = 0;
        command.width = 50;
        command.height = 25;
        frame->ArrangeDocument(command);
        QMdiSubWindow* script = frame->DocumentSubWindow(DocumentWindow::kScript);
        // Percentages of the viewport, rounded: for an 800 by 600 area, left 10 gives 80, width 50
        // gives 400, and height 25 gives 150.
        QCOMPARE(script->geometry(),
                 QRect(qRound(area.width() * 0.1), 0, qRound(area.width() * 0.5),
                       qRound(area.height() * 0.25)));
        command.state = WindowState::kMinimized;
        frame->ArrangeDocument(command);
        // The same command with the minimized state minimizes the window, and bringing it to the
        // front restores it.
        QVERIFY(script->isMinimized());
        frame->BringDocumentToFront(DocumentWindow::kScript);
        QVERIFY(!script->isMinimized());
        QVERIFY(frame->CurrentChartImage().isNull());  // no chart yet
    }
};

}  // namespace
}  // namespace vorlant

// QTEST_MAIN supplies main, which runs each private slot as a test with init and cleanup around
// it. The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(vorlant::MainWindowTest)
#include "main_window_test.moc"
