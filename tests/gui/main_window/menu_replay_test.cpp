/*
 * Checks that the procedures of the Statistics menu give the same results from the menu as from
 * their recorded script lines. Before each row, init opens a frame on a ten-record SCORES table.
 * The data function adds one row per procedure from the registry, or three rows for one-list
 * procedures. Each row runs the procedure from its menu item with the dialog accepted as it opens,
 * while recording, and then runs the recorded text. The replay must add exactly as many pages, no
 * new messages, and pages with matching names and content.
 */
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "gui/gui_testing.h"
#include "gui/main_window/frame_form.h"
#include "gui/script_editor/script_editor.h"
#include "gui/support/qt_text.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "stats/registry/procedure_registry.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using testing::TestUserInterface;
using testing::WhenModal;

// Every built procedure of the Statistics menu, run from its menu item with the dialog's
// defaults, is recorded as a line that, run as a script, gives the same notebook pages
// and refuses nothing the menu accepted.
class MenuReplayTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TemporaryFolder> folder;
    std::unique_ptr<TestUserInterface> ui;
    std::unique_ptr<Session> session;
    std::unique_ptr<TFrameForm> frame;

    // Six numeric fields: two groups coded 1 and 2, two rater codes and three scores, over ten
    // records.
    void CreateScores(const fs::path& path) {
        QVERIFY(CreateTable(path,
                            "GROUP,N,1,0;RATER1,N,1,0;RATER2,N,1,0;"
                            "SCORE1,N,5,1;SCORE2,N,5,1;SCORE3,N,5,1")
                    .Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        QVERIFY(table.Ok());
        const std::vector<std::vector<const char*>> rows = {
            {"1", "1", "1", "12.5", "3.1", "7.0"}, {"2", "2", "2", "14.0", "2.8", "6.5"},
            {"1", "1", "2", "11.2", "3.9", "8.1"}, {"2", "2", "2", "16.8", "2.2", "5.9"},
            {"1", "1", "1", "10.4", "4.4", "7.7"}, {"2", "1", "1", "15.1", "3.0", "6.0"},
            {"1", "2", "2", "13.3", "3.5", "7.2"}, {"2", "2", "1", "17.9", "1.9", "5.1"},
            {"1", "1", "1", "9.8", "4.8", "8.8"},  {"2", "2", "2", "15.6", "2.6", "6.3"}};
        for (const auto& row : rows) {
            QVERIFY((*table)->Append().Ok());
            for (int field = 0; field < static_cast<int>(row.size()); ++field)
                QVERIFY((*table)->SetText(field, row[field]).Ok());
            QVERIFY((*table)->Post().Ok());
        }
        QVERIFY((*table)->Close().Ok());
    }

private slots:
    void init() {
        folder = std::make_unique<TemporaryFolder>();
        fs::create_directories(folder->path() / "settings");
        fs::create_directories(folder->path() / "run");
        const fs::path scores = folder->path() / "SCORES.DBF";
        CreateScores(scores);
        ui = std::make_unique<TestUserInterface>();
        session = std::make_unique<Session>(*ui, (folder->path() / "settings").string());
        frame = std::make_unique<TFrameForm>(*session, *ui, folder->path() / "run");
        frame->show();
        const std::vector<std::string> arguments{scores.string()};
        frame->FirstActivation(ParseStartArguments(arguments));
    }
    void cleanup() {
        frame.reset();
        session.reset();
        ui.reset();
        folder.reset();
    }

    // One-list procedures are tried with both lists and with each list alone, since some
    // analyse the lists apart.
    void MenuRunAndRecordedLineGiveTheSamePages_data() {
        QTest::addColumn<QString>("dispatcher");
        QTest::addColumn<QStringList>("x_names");
        QTest::addColumn<QStringList>("y_names");
        const QStringList scores{QStringLiteral("SCORE1"), QStringLiteral("SCORE2")};
        for (const ProcedureRow* row : ProcedureRegistry()) {
            // Rows that are not available, have no submenu or are hidden are left out, as are
            // procedures that choose their own variables.
            if (!row->Available() || row->menu.submenu.empty() || row->menu.hidden) continue;
            if (row->variables == RecordedVariables::kOwnChoice) continue;
            // Resampling without a seed draws anew from the clock, and EXTRACT reads the
            // pages before it; their own tests replay them with a seed.
            if (row->menu.submenu == "StatBootstrap") continue;
            const QString dispatcher = ToQString(row->dispatcher);
            const QByteArray name = dispatcher.toUtf8();
            // Y-by-X procedures get a single row: GROUP as X and two scores as Y.
            if (row->variables == RecordedVariables::kYByX) {
                QTest::addRow("%s", name.data())
                    << dispatcher << QStringList{QStringLiteral("GROUP")} << scores;
                continue;
            }
            QTest::addRow("%s both", name.data())
                << dispatcher << QStringList{QStringLiteral("SCORE3")} << scores;
            QTest::addRow("%s Y", name.data()) << dispatcher << QStringList{} << scores;
            QTest::addRow("%s X", name.data()) << dispatcher << scores << QStringList{};
        }
    }
    void MenuRunAndRecordedLineGiveTheSamePages() {
        QFETCH(QString, dispatcher);
        QFETCH(QStringList, x_names);
        QFETCH(QStringList, y_names);
        VariableSelection& selection = session->selection();
        for (const QString& name : x_names) selection.x_names.push_back(name.toStdString());
        for (const QString& name : y_names) selection.y_names.push_back(name.toStdString());
        frame->RecordScriptClick();

        // Whatever dialog opens first is accepted with its defaults.
        WhenModal<QDialog>([](QDialog& dialog) { dialog.accept(); });
        frame->MenuAction(dispatcher.toStdString())->trigger();
        const int from_menu = session->notebook().PageCount();
        // Copied before the replay so the two runs can be compared.
        const std::vector<std::string> menu_messages = ui->messages;
        const QString recorded = frame->ScriptEditor().Editor()->toPlainText();
        frame->RecordScriptClick();
        // A menu run that made no page must have recorded nothing; such a row ends here.
        QVERIFY2(from_menu > 0 || recorded.isEmpty(),
                 qPrintable(QStringLiteral("recorded a run that made no page: ") + recorded));
        if (from_menu == 0) return;

        frame->ScriptEditor().RunScript(RunMode::kAll);
        // Script pages follow the menu pages, so menu page k is paired with page from_menu + k.
        QCOMPARE(session->notebook().PageCount(), 2 * from_menu);
        // The message list is not cleared between the runs, so equality means the replay added no
        // message at all.
        QCOMPARE(ui->messages, menu_messages);
        for (int page = 1; page <= from_menu; ++page) {
            const NBKPage& menu_page = session->notebook().Page(page);
            const NBKPage& script_page = session->notebook().Page(from_menu + page);
            QCOMPARE(script_page.name, menu_page.name);
            QVERIFY2(script_page.content == menu_page.content, qPrintable(recorded));
        }
    }
};

}  // namespace
}  // namespace vorlant

// QTEST_MAIN runs the data function before the test slot, once for each row.
QTEST_MAIN(vorlant::MenuReplayTest)
#include "menu_replay_test.moc"
