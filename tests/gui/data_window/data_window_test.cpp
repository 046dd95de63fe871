/*
 * Qt Test suite for the data window and its dialogs. Before each test slot, init writes a
 * five-case table into a temporary folder, opens it through a DataFile, and gives the dictionary
 * value labels, a label link, score decimals, a description and one variable set. It then shows a
 * TDataForm built from that file, the preferences, the recording user interface and a line
 * recorder. Slots drive the window through its grid, key clicks and public methods, then check the
 * cell text, the bytes stored in the records, the recorded messages and the recorded command
 * lines. A few slots test dialogs and the grid search functions on their own.
 */
#include "gui/data_window/data_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "core/settings/preferences.h"
#include "gui/data_window/data_dialogs.h"
#include "gui/data_window/data_grid_model.h"
#include "gui/data_window/data_grid_view.h"
#include "gui/data_window/data_search.h"
#include "gui/data_window/file_dialogs.h"
#include "gui/data_window/recode_dialogs.h"
#include "gui/support/qt_text.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/table/table_operations.h"
#include "testing/recording_user_interface.h"
#include "testing/scoped_program_locale.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;

// Grid columns of the fixture, in field order.
enum Column { kName, kAge, kScore, kSex, kGender, kNote, kPicture, kColumns };

// Seven field definitions separated by semicolons, each starting with a name and a type; their
// order is the order of Column, so a Column value serves both as a field index in WriteFixture and
// as a grid column in the All tab.
constexpr const char* kDefinition =
    "NAME,CHAR,20;AGE,INTEGER,4;SCORE,DOUBLE,10,2;SEX,INTEGER,4;GENDER,INTEGER,4;"
    "NOTE,MEMO,10;PIC,IMAGE,10";

// One fixture row; sex is written to both SEX and GENDER, so the two columns hold the same values.
struct Case {
    const char* name;
    std::int64_t age;  // kEmptyInteger: empty
    double score;      // SYSMIS: empty
    std::int64_t sex;
    const char* note;  // empty: no memo
};

// Five cases; the names hold the words the whole-word search tells apart.
const Case kCases[] = {
    {"Ann", 30, 12.5, 1, "first visit"}, {"Bob AGE, x", 45, SYSMIS, 2, ""},
    {"Cy", kEmptyInteger, 7.25, 2, ""},  {"PAGE", 21, 3, 1, ""},
    {"AGED one", 52, 9, 2, ""},
};

// A failing QVERIFY here returns only from this helper; init goes on, but the failure is already
// recorded for the running slot.
void WriteFixture(const std::filesystem::path& path) {
    QVERIFY(CreateTable(path, kDefinition).Ok());
    TableResult<std::unique_ptr<Table>> opened = Table::Open(path, OpenMode::kExclusive);
    QVERIFY(opened.Ok());
    Table& table = **opened;
    for (const Case& row : kCases) {
        QVERIFY(table.Append().Ok());
        QVERIFY(table.SetText(kName, row.name).Ok());
        QVERIFY(table.SetInteger(kAge, row.age).Ok());
        QVERIFY(table.SetDouble(kScore, row.score).Ok());
        QVERIFY(table.SetInteger(kSex, row.sex).Ok());
        QVERIFY(table.SetInteger(kGender, row.sex).Ok());
        // Only a non-empty note is written, so only Ann's record gets memo text; the grid tells
        // the two kinds apart as "(MEMO)" and "(Memo)".
        if (*row.note != 0) QVERIFY(table.SetText(kNote, row.note).Ok());
        QVERIFY(table.Post().Ok());
    }
    // Closing ends the exclusive open, so init can open the file again through DataFile.
    QVERIFY(table.Close().Ok());
}

class DataWindowTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object; each init writes survey.dbf into it again.
    QTemporaryDir folder_;
    std::filesystem::path path_;
    Preferences preferences_;
    // Collects messages and questions and hands out queued answers; init replaces it with a fresh
    // one before each slot.
    RecordingUserInterface ui_;
    IndexViewKeeper keeper_;
    std::unique_ptr<DataFile> file_;
    // Lines the window reports through its recorder callback, such as "PRINT DATA;".
    std::vector<std::string> recorded_;
    std::unique_ptr<TDataForm> window_;

    TDataForm& Window() { return *window_; }
    DataGridModel& Model() { return *window_->Model(); }
    DataGridView& Grid() { return *window_->Grid(); }
    // Text as the model draws it, which can differ from the stored value (empty for SYSMIS,
    // captions for memo and picture fields).
    std::string Cell(int row, int column) { return Model().CellText(row, column); }

    // Rows are grid rows, not record numbers: records count from 1, so in record order row 0 is
    // record 1.
    void GoTo(int row, int column) { Grid().GoToCell(row, column); }

    // The value stored in a record, read through the table itself.
    double StoredDouble(std::uint32_t record, int field) {
        const Table& table = file_->table();
        // Reads the record bytes directly, so a check covers what was stored and not only what the
        // model shows.
        return FieldDouble(table.Field(field), table.RecordBytes(record));
    }

    // Returns the first QLineEdit under the grid after F2, or nullptr if none opened, which is why
    // callers check it.
    QLineEdit* OpenEditor() {
        // Editors closed before are deleted first, so the one found is the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::keyClick(&Grid(), Qt::Key_F2);
        return Grid().findChild<QLineEdit*>();
    }

private slots:
    // Runs before every slot, so each test starts from the same five records, an empty message log
    // and no recorded lines.
    void init() {
        path_ = QStringToPath(folder_.filePath(QStringLiteral("survey.dbf")));
        WriteFixture(path_);
        ui_ = RecordingUserInterface();
        recorded_.clear();
        file_ = std::make_unique<DataFile>(DataFileServices{ui_, {}, nullptr, &keeper_});
        QVERIFY(file_->Open(path_));
        Dictionary& dictionary = file_->dictionary();
        // Only SEX gets labels of its own.
        dictionary.EditableLabelsOf(kSex) = {"1 = 'Male'", "2 = 'Female'"};
        // GENDER has no labels; it borrows those of SEX through this link, which ValueLabelMenu
        // relies on.
        dictionary.SetLabelLink(kGender, kSex);
        // Two decimals make 12.5 display as "12.50".
        dictionary.variables[kScore].decimals = 2;
        dictionary.variables[kName].description = "Respondent's name";
        // This set becomes the second tab, a three-column view used by CellsShowWhatTheyHold and
        // GoToVariable.
        dictionary.sets = {VariableSet{"Demo", {"SCORE", "NAME", "PIC"}}};
        window_ = std::make_unique<TDataForm>(
            DataWindowParts{*file_,
                            preferences_,
                            ui_,
                            [this](std::string_view line) { recorded_.emplace_back(line); },
                            {},
                            {}});
        window_->resize(900, 500);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        // Key clicks sent to the grid rely on it having focus.
        Grid().setFocus();
    }

    // The window is built from *file_, so it is destroyed before the file.
    void cleanup() {
        window_.reset();
        file_.reset();
    }

    // The recode dialogs keep OK from closing on a fault and ask their questions.
    void RecodeDialogsCheckBeforeClosing() {
        TRecodeDlg recode(*file_, ui_, preferences_, "AGE", {QStringLiteral("(9 = 1)")});
        QCOMPARE(recode.windowTitle(), QStringLiteral("Recoding values of AGE"));
        QCOMPARE(recode.TargetBox()->text(), QStringLiteral("AGE"));
        QCOMPARE(recode.RulesBox()->currentText(), QStringLiteral("(9 = 1)"));
        QCOMPARE(recode.RulesBox()->itemText(0), QStringLiteral("(1 = 2) (2 = 3) (ELSE = SYSMIS)"));
        // "a" is not a number; the message counts from 1, and in "(30 = a)" the "a" is the seventh
        // character.
        recode.RulesBox()->setCurrentText(QStringLiteral("(30 = a)"));
        recode.accept();
        QCOMPARE(recode.result(), int(QDialog::Rejected));
        // The dialog stays open on the fault and reports it through the recording interface.
        QCOMPARE(ui_.messages.back().text, std::string("Invalid character at 7"));
        recode.TargetBox()->setText(QStringLiteral("AGE2"));
        recode.RulesBox()->setCurrentText(QStringLiteral("(30 = 1)"));
        // The single queued No answers the dialog's question and keeps it open; the next accept,
        // with the queue used up, closes with Accepted.
        ui_.answers = {Choice::kNo};
        recode.accept();
        QCOMPARE(recode.result(), int(QDialog::Rejected));
        recode.accept();
        QCOMPARE(recode.result(), int(QDialog::Accepted));
        QCOMPARE(recode.Request().target, std::string("AGE2"));
        QCOMPARE(recode.Request().rules, std::string("(30 = 1)"));
        // The accepted rule goes first in the history, ahead of the older entry.
        QCOMPARE(recode.History(),
                 (QStringList{QStringLiteral("(30 = 1)"), QStringLiteral("(9 = 1)")}));

        TDummyDlg dummy(ui_, "GENDER");
        QCOMPARE(dummy.windowTitle(), QStringLiteral("Dummy recoding of GENDER"));
        QCOMPARE(dummy.PrefixBox()->text(), QStringLiteral("GENDER"));
        dummy.PrefixBox()->setText(QStringLiteral("9G"));
        dummy.accept();
        QCOMPARE(dummy.result(), int(QDialog::Rejected));
        // The checked name is the prefix followed by "01", so a prefix that starts with a digit
        // yields an invalid name.
        QCOMPARE(ui_.messages.back().text, std::string("Invalid variable name: 9G01"));
        dummy.PrefixBox()->setText(QStringLiteral("G"));
        dummy.EffectButton()->setChecked(true);
        dummy.accept();
        QCOMPARE(dummy.result(), int(QDialog::Accepted));
        QVERIFY(dummy.Request().effect);
        QCOMPARE(dummy.Request().prefix, std::string("G"));

        TNumRecodeDlg numrecode(*file_, ui_, preferences_, "NAME");
        QCOMPARE(numrecode.windowTitle(), QStringLiteral("Numeric recoding of NAME"));
        numrecode.TargetBox()->setText(QStringLiteral("CODE"));
        // ZeroButton makes the codes start at 0, as first_code shows.
        numrecode.ZeroButton()->setChecked(true);
        numrecode.accept();
        QCOMPARE(numrecode.result(), int(QDialog::Accepted));
        QCOMPARE(numrecode.Request().first_code, 0);
        QCOMPARE(numrecode.Request().target, std::string("CODE"));
    }

    // SYSMIS and the integer mark are drawn empty, numbers with the variable's
    // decimals, memo and picture fields as captions.
    void CellsShowWhatTheyHold() {
        QCOMPARE(Model().rowCount(), 5);
        QCOMPARE(Model().columnCount(), static_cast<int>(kColumns));
        QCOMPARE(Cell(0, kScore), std::string("12.50"));
        // Bob's score is SYSMIS and Cy's age holds the integer mark; both are drawn as empty text.
        QCOMPARE(Cell(1, kScore), std::string());
        QCOMPARE(Cell(2, kAge), std::string());
        QCOMPARE(Cell(0, kAge), std::string("30"));
        QCOMPARE(Cell(0, kNote), std::string("(MEMO)"));
        // Ann's memo has text and is shown as "(MEMO)"; an empty memo is shown as "(Memo)".
        QCOMPARE(Cell(1, kNote), std::string("(Memo)"));
        QCOMPARE(Cell(0, kPicture), std::string("(Image)"));
        QCOMPARE(Model().headerData(kScore, Qt::Horizontal).toString(), QStringLiteral("SCORE"));
        // The vertical header gives the record number: row 3 shows 4.
        QCOMPARE(Model().headerData(3, Qt::Vertical).toULongLong(), 4ULL);
        // Memo columns cannot be edited in the grid; CellClipboard relies on this when it refuses
        // Paste there.
        QVERIFY(!Model().Editable(kNote));
        QCOMPARE(Window().windowTitle(), QStringLiteral("Data - ") + PathToQString(path_));
        QCOMPARE(Window().RecordNumberText(), QStringLiteral("1/5"));
        GoTo(2, kName);
        // In record order the display reads record number over row count: row 2 is record 3, so
        // "3/5".
        QCOMPARE(Window().RecordNumberText(), QStringLiteral("3/5"));
        GoTo(2, kName);
        QCOMPARE(Window().DescriptionText(), QStringLiteral(" Respondent's name"));
        GoTo(2, kAge);
        // A variable without a description still gets the leading blank.
        QCOMPARE(Window().DescriptionText(), QStringLiteral(" "));

        Window().ChooseSetTab(1);
        // The Demo tab shows only its three variables.
        QCOMPARE(Model().columnCount(), 3);
        QCOMPARE(Cell(0, 2), std::string("(image)"));
        QCOMPARE(Window().SetTabs()->count(), 2);
        QCOMPARE(Window().SetTabs()->tabText(0), QStringLiteral("All"));
    }

    // Deleted records are never shown: rows run over the live records only.
    void DeletedRecordsAreLeftOut() {
        Table& table = file_->table();
        // Table positions are record numbers, so this deletes Bob's record 2.
        QVERIFY(table.GoTo(2).Ok());
        QVERIFY(table.Delete().Ok());
        Window().Reload();
        QCOMPARE(Model().rowCount(), 4);
        // The remaining rows map to records 1, 3, 4, 5: row 1 is record 3, record 4 sits at row 2,
        // and deleted record 2 has no row (-1).
        QCOMPARE(Model().RecordAt(1), 3U);
        QCOMPARE(Model().RowOf(4), 2);
        QCOMPARE(Model().RowOf(2), -1);
        QCOMPARE(Cell(1, kName), std::string("Cy"));
        GoTo(1, kName);
        // The first number is the record number, 3, and the second counts only the 4 live records.
        QCOMPARE(Window().RecordNumberText(), QStringLiteral("3/4"));
    }

    // Values written behind the grid's back show at the next drawing; new cases, a new
    // view or new sets rebuild the grid.
    void RefreshRebuildsOnlyWhenTheShapeChanged() {
        // Sets the cursor position that must survive the rebuild checked at the end.
        GoTo(3, kScore);
        QSignalSpy resets(&Model(), &QAbstractItemModel::modelReset);
        Table& table = file_->table();
        QVERIFY(table.GoTo(1).Ok());
        QVERIFY(table.Edit().Ok());
        QVERIFY(table.SetDouble(kScore, 99).Ok());
        QVERIFY(table.Post().Ok());
        // A changed value in an existing record needs no model reset; the next drawing of record 1
        // shows 99.00.
        Window().Refresh();
        QCOMPARE(resets.size(), 0);
        QCOMPARE(Cell(0, kScore), std::string("99.00"));

        QVERIFY(table.Append().Ok());
        QVERIFY(table.Post().Ok());
        file_->dictionary().sets.push_back(VariableSet{"More", {"AGE"}});
        // A sixth record and a third set change the shape, so the model is reset; the tabs become
        // All, Demo and More, and the cursor stays at row 3, SCORE.
        Window().Refresh();
        QVERIFY(resets.size() > 0);
        QCOMPARE(Model().rowCount(), 6);
        QCOMPARE(Window().SetTabs()->count(), 3);
        QCOMPARE(Grid().currentIndex(), Model().index(3, kScore));
    }

    // Enter posts the cell and moves down; on the last case it appends a new case whose
    // numbers are empty (SYSMIS and the integer mark).
    void EnterPostsAndAppendsANewCase() {
        // Row 4 is the last case, AGED one, record 5.
        GoTo(4, kAge);
        QLineEdit* editor = OpenEditor();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("53"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(Cell(4, kAge), std::string("53"));
        // Posting on the last row appended record 6, and the cursor moved onto it.
        QCOMPARE(Model().rowCount(), 6);
        QCOMPARE(Grid().currentIndex().row(), 5);
        QCOMPARE(Cell(5, kAge), std::string());
        QCOMPARE(Cell(5, kScore), std::string());
        QCOMPARE(StoredDouble(6, kScore), SYSMIS);
        const Table& table = file_->table();
        // The new case stores the integer mark for AGE, not zero.
        QCOMPARE(FieldInteger(table.Field(kAge), table.RecordBytes(6)),
                 static_cast<std::int64_t>(kEmptyInteger));

        // Without an editor Enter only moves down, and never past the last case.
        GoTo(3, kAge);
        QTest::keyClick(&Grid(), Qt::Key_Return);
        // Enter from row 3 moves to row 4 without opening an editor.
        QCOMPARE(Grid().currentIndex().row(), 4);
        GoTo(5, kAge);
        QTest::keyClick(&Grid(), Qt::Key_Return);
        // On the last row Enter without an editor appends nothing.
        QCOMPARE(Model().rowCount(), 6);
    }

    void CommaAndPointBecomeTheDecimalSeparator() {
        // The program locale uses a comma for as long as this object lives, which is the whole
        // slot.
        const auto comma = testing::ScopedProgramLocale::WithDecimalSeparator(',');
        GoTo(1, kScore);
        QLineEdit* editor = OpenEditor();
        QVERIFY(editor != nullptr);
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("7.5"));
        // In a numeric column the typed point is turned into the locale's comma.
        QCOMPARE(editor->text(), QStringLiteral("7,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Stored as 7.5 in Bob's record 2, which held SYSMIS before.
        QCOMPARE(StoredDouble(2, kScore), 7.5);
        QCOMPARE(Cell(1, kScore), std::string("7,50"));
        // In a text column the point stays a point.
        GoTo(0, kName);
        editor = OpenEditor();
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("A.B"));
        QCOMPARE(editor->text(), QStringLiteral("A.B"));
    }

    void RefusedValuesAreReportedAndChangeNothing() {
        GoTo(0, kAge);
        QLineEdit* editor = OpenEditor();
        editor->clear();
        // AGE is an integer field, so the text is refused.
        QTest::keyClicks(editor, QStringLiteral("thirty"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The refused value leaves the stored 30 unchanged, adds one message and keeps the cursor
        // in place.
        QCOMPARE(Cell(0, kAge), std::string("30"));
        QCOMPARE(ui_.messages.size(), std::size_t{1});
        QCOMPARE(Model().rowCount(), 5);
        QCOMPARE(Grid().currentIndex(), Model().index(0, kAge));
        // On the last case a refused value appends nothing.
        GoTo(4, kScore);
        editor = OpenEditor();
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Return);
        // A refused value on the last row does not trigger the append that
        // EnterPostsAndAppendsANewCase shows.
        QCOMPARE(Model().rowCount(), 5);
        QCOMPARE(ui_.messages.size(), std::size_t{2});
    }

    void DeleteKeyBlanksTheCell() {
        GoTo(0, kScore);
        QTest::keyClick(&Grid(), Qt::Key_Delete);
        // Delete stores SYSMIS in Ann's record 1, not zero.
        QCOMPARE(StoredDouble(1, kScore), SYSMIS);
        GoTo(0, kName);
        QTest::keyClick(&Grid(), Qt::Key_Delete);
        QCOMPARE(Cell(0, kName), std::string());
        // PutBlank acts on the current row, row 0 after the GoTo, and reports success.
        QVERIFY(Window().PutBlank(kAge));
        QCOMPARE(Cell(0, kAge), std::string());
    }

    // The cell clipboard: Copy of an empty number empties it, so Paste stores an
    // empty value; Cut copies and blanks.
    void CellClipboard() {
        GoTo(1, kScore);
        // Bob's score is SYSMIS, so the copied text is empty.
        Window().CopyCell();
        QCOMPARE(Window().CellClipboard(), std::string());
        GoTo(0, kScore);
        // Pasting empty text into Ann's score stores SYSMIS.
        Window().PasteCell();
        QCOMPARE(StoredDouble(1, kScore), SYSMIS);

        GoTo(3, kAge);
        Window().CutCell();
        // Cut copies PAGE's age, 21, and then blanks the cell.
        QCOMPARE(Window().CellClipboard(), std::string("21"));
        QCOMPARE(Cell(3, kAge), std::string());
        GoTo(2, kAge);
        // Edit(kPaste) takes the same path as PasteCell and writes 21 into Cy's age.
        Window().Edit(EditCommand::kPaste);
        QCOMPARE(Cell(2, kAge), std::string("21"));
        QVERIFY(Window().CanEdit(EditCommand::kCopy));
        GoTo(0, kNote);
        // NOTE is not editable, so Paste is refused there.
        QVERIFY(!Window().CanEdit(EditCommand::kPaste));
    }

    // The right-click menu offers the variable's labels, or those it borrows through
    // its label link; an entry stores its value.
    void ValueLabelMenu() {
        GoTo(0, kGender);
        QMenu menu;
        Window().FillCellMenu(menu);
        QList<QAction*> actions = menu.actions();
        // Four entries come before the separator at index 4, followed by the two SEX labels
        // borrowed through the link at 5 and 6.
        QCOMPARE(actions.size(), 7);
        QVERIFY(actions[4]->isSeparator() && actions[4]->isVisible());
        QCOMPARE(actions[6]->text(), QStringLiteral("2 = 'Female'"));
        // Picking "2 = 'Female'" stores its value, 2.
        actions[6]->trigger();
        QCOMPARE(Cell(0, kGender), std::string("2"));

        GoTo(0, kName);
        // The same menu is filled again and ends with 5 actions, not 12, so FillCellMenu replaces
        // the earlier entries.
        Window().FillCellMenu(menu);
        QCOMPARE(menu.actions().size(), 5);
        // NAME has no labels, so the separator is hidden.
        QVERIFY(!menu.actions()[4]->isVisible());
    }

    // A double-click on a title sorts by that column, again reverses it, another title
    // sorts ascending again; the corner goes back to record order.
    void SortingByTheColumnTitles() {
        QVERIFY(Window().SortOnField(kName));
        // Names compare by character code, so "AGED one" ('G' before 'n') comes before "Ann", and
        // "PAGE" ends up last.
        QCOMPARE(Cell(0, kName), std::string("AGED one"));
        QCOMPARE(Cell(4, kName), std::string("PAGE"));
        QCOMPARE(file_->View().sort, std::string("NAME"));
        GoTo(1, kName);
        // Sorted, the first number follows the row: row 1 is Ann, record 1, yet it shows "2/5".
        QCOMPARE(Window().RecordNumberText(), QStringLiteral("2/5"));

        // A double-click on the column already sorted flips it to descending.
        emit Grid().horizontalHeader()->sectionDoubleClicked(kName);
        QVERIFY(file_->View().descending);
        QCOMPARE(Cell(0, kName), std::string("PAGE"));

        // Sorting on a different field starts ascending again.
        QVERIFY(Window().SortOnField(kAge));
        QVERIFY(!file_->View().descending);
        QCOMPARE(Cell(0, kAge), std::string());  // the integer mark sorts first
        QCOMPARE(Cell(1, kAge), std::string("21"));

        // -1 goes back to record order, which the view names "RECNO()".
        QVERIFY(Window().SortOnField(-1));
        QCOMPARE(Cell(0, kName), std::string("Ann"));
        // A memo field cannot be sorted; the call fails and the view stays "RECNO()".
        QVERIFY(!Window().SortOnField(kNote));
        QCOMPARE(file_->View().sort, std::string("RECNO()"));
    }

    void FilterPanelShowsTheFilter() {
        QCOMPARE(Window().FilterText(), QString());
        ViewState view;
        view.filter = "AGE > 25";
        view.filter_active = true;
        // AGE > 25 keeps Ann (30), Bob (45) and AGED (52); Cy has no age and PAGE is 21.
        QVERIFY(file_->SetView(view));
        Window().Reload();
        QCOMPARE(Window().FilterText(), QStringLiteral(" FILTER: AGE > 25"));
        QCOMPARE(Model().rowCount(), 3);
        QCOMPARE(Cell(1, kName), std::string("Bob AGE, x"));
        GoTo(1, kName);
        // Row 1 is Bob, record 2, out of the 3 rows that pass the filter.
        QCOMPARE(Window().RecordNumberText(), QStringLiteral("2/3"));
    }

    void SearchFindsAndFindAgainContinues() {
        GoTo(0, kScore);
        // From the top of the file, the first case's name counts even though the cursor
        // stands to the right of it.
        DataSearch search{"ann", false, false, false, true};
        QVERIFY(Window().SearchText(search, false));
        QCOMPARE(Grid().currentIndex(), Model().index(0, kName));

        // The fields are text, case-sensitive, whole-word, current-variable and from-top; here the
        // search runs on from the last hit at (0, NAME).
        DataSearch words{"AGE", true, true, false, false};
        QVERIFY(Window().SearchText(words, false));
        // In "Bob AGE, x" the comma ends the word, so row 1 matches.
        QCOMPARE(Grid().currentIndex(), Model().index(1, kName));
        // Searching again from row 1 only meets "PAGE" and "AGED one", which are not whole words,
        // so the search fails and the cursor stays.
        QVERIFY(!Window().SearchText(words, true));
        QCOMPARE(ui_.messages.back().text, std::string("Search string not found"));
        QCOMPARE(Grid().currentIndex(), Model().index(1, kName));

        // Limited to the current column: SEX holds 1, 2, 2, 1, 2, so from row 0 the hits are row 1
        // and then row 2.
        DataSearch digits{"2", false, false, true, false};
        GoTo(0, kSex);
        QVERIFY(Window().SearchText(digits, false));
        QCOMPARE(Grid().currentIndex(), Model().index(1, kSex));
        QVERIFY(Window().SearchText(digits, true));
        QCOMPARE(Grid().currentIndex(), Model().index(2, kSex));
    }

    void SearchCases_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("case_sensitive");
        QTest::addColumn<bool>("whole_word");
        QTest::addColumn<bool>("current_variable");
        QTest::addColumn<bool>("from_top");
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("cursor_row");
        QTest::addColumn<int>("cursor_column");
        QTest::addColumn<int>("row");  // -1: not found
        QTest::addColumn<int>("column");
        // The grid: a1 b1 c1 / a2 b2 c2 / a3 b3 c3, with "x" in a1, c1 and b3.
        QTest::newRow("top: every column of row 1")
            << "x" << false << false << false << true << false << 0 << 1 << 0 << 0;
        // The cursor cell itself is skipped, so from a1 the next hit is c1 and not a1.
        QTest::newRow("cursor: columns after it")
            << "x" << false << false << false << false << false << 0 << 0 << 0 << 2;
        // From c1 the search goes on into the following rows, and row 2's b3 is the first hit.
        QTest::newRow("cursor in the last column")
            << "x" << false << false << false << false << false << 0 << 2 << 2 << 1;
        QTest::newRow("again ignores the top")
            << "x" << false << false << false << true << true << 0 << 2 << 2 << 1;
        // Only column a below the cursor is searched; a2 and a3 have no x.
        QTest::newRow("variable: the next rows")
            << "x" << false << false << true << false << false << 0 << 0 << -1 << -1;
        QTest::newRow("variable from the top")
            << "x" << false << false << true << true << false << 2 << 0 << 0 << 0;
        // Only c3 follows b3, and the search does not wrap around to the top.
        QTest::newRow("nothing after the cursor")
            << "x" << false << false << false << false << false << 2 << 1 << -1 << -1;
        QTest::newRow("case sensitive")
            << "X" << true << false << false << true << false << 0 << 0 << -1 << -1;
    }

    void SearchCases() {
        QFETCH(QString, text);
        QFETCH(bool, case_sensitive);
        QFETCH(bool, whole_word);
        QFETCH(bool, current_variable);
        QFETCH(bool, from_top);
        QFETCH(bool, again);
        QFETCH(int, cursor_row);
        QFETCH(int, cursor_column);
        QFETCH(int, row);
        QFETCH(int, column);
        // Each cell is its column letter and 1-based row number, such as "b3", with " x" appended
        // in a1, c1 and b3.
        SearchableGrid grid{3, 3, [](std::size_t r, int c) {
                                bool marked = (r == 0 && (c == 0 || c == 2)) || (r == 2 && c == 1);
                                std::string cell(1, static_cast<char>('a' + c));
                                cell += std::to_string(r + 1);
                                return marked ? cell + " x" : cell;
                            }};
        DataSearch search{ToStdString(text), case_sensitive, whole_word, current_variable,
                          from_top};
        std::optional<GridCell> hit = SearchGrid(
            grid, search, GridCell{static_cast<std::size_t>(cursor_row), cursor_column}, again);
        if (row < 0) {
            QVERIFY(!hit.has_value());
        } else {
            QVERIFY(hit.has_value());
            QCOMPARE(static_cast<int>(hit->row), row);
            QCOMPARE(hit->column, column);
        }
    }

    // Whole words end at a blank, ( ) , . : ; or the backslash; the first occurrence
    // decides.
    void WholeWordMatches() {
        DataSearch search{"AGE", false, true, false, false};
        QVERIFY(CellMatches("AGE, 40", search));
        QVERIFY(CellMatches("(AGE)", search));
        // The backslash and the point bound the word, and without case sensitivity "age" matches.
        QVERIFY(CellMatches("dir\\age.txt", search));
        QVERIFY(CellMatches("AGE", search));
        QVERIFY(!CellMatches("AGED", search));
        QVERIFY(!CellMatches("PAGE", search));
        // The first "AGE" lies inside "PAGE" and decides the result, even though a whole "AGE"
        // follows.
        QVERIFY(!CellMatches("PAGE AGE", search));
        search.whole_word = false;
        QVERIFY(CellMatches("PAGE", search));
        search.case_sensitive = true;
        QVERIFY(!CellMatches("page", search));
        // The plain "AGE" after the blank matches; case sensitivity only compares letters exactly.
        QVERIFY(CellMatches("ÄGE AGE", search));
    }

    void GoToVariable() {
        GoTo(2, kName);
        // Variable names match regardless of case, and the row stays at 2.
        QVERIFY(Window().GoToVariable("score"));
        QCOMPARE(Grid().currentIndex(), Model().index(2, kScore));
        QVERIFY(!Window().GoToVariable("NOPE"));
        QCOMPARE(ui_.messages.back().text, std::string("Variable not found"));

        Window().ChooseSetTab(1);
        QVERIFY(Window().GoToVariable("NAME"));
        // NAME belongs to the Demo set, so the window keeps tab 1.
        QCOMPARE(Window().CurrentSetTab(), 1);
        QVERIFY(Window().GoToVariable("SEX"));
        // SEX is not in Demo, so the window switches to the All tab to reach it.
        QCOMPARE(Window().CurrentSetTab(), 0);
        QCOMPARE(Grid().currentIndex().column(), static_cast<int>(kSex));

        TFindVariable dialog({"NAME", "AGE", "SCORE", "SEX"});
        QTest::keyClicks(dialog.Box(), QStringLiteral("s"));
        // Of NAME, AGE, SCORE, SEX, the first name that starts with "s" is SCORE.
        QCOMPARE(dialog.Chosen(), std::string("SCORE"));
        dialog.Sorted()->setChecked(true);
        QCOMPARE(dialog.List()->item(0)->text(), QStringLiteral("AGE"));
        // Sorting the list reorders it but keeps the chosen name.
        QCOMPARE(dialog.Chosen(), std::string("SCORE"));
        dialog.Box()->clear();
        QTest::keyClicks(dialog.Box(), QStringLiteral("z"));
        QCOMPARE(dialog.Chosen(), std::string());
    }

    // Fast delete asks nothing and goes on to the preceding case; Delete Record stays.
    void FastDeleteGoesToThePrecedingCase() {
        // Resets the view to its default state before the rows are counted.
        QVERIFY(file_->SetView(ViewState{}));
        Window().Reload();
        QCOMPARE(Model().rowCount(), 5);
        GoTo(2, kAge);
        QVERIFY(Window().DeleteCurrentRecord(true));
        QCOMPARE(Model().rowCount(), 4);
        // Row 2 is record 3, Cy; after deletion the cursor moves up to the preceding row, with no
        // question asked.
        QCOMPARE(Grid().currentIndex().row(), 1);
        QVERIFY(ui_.questions.empty());
        QVERIFY(file_->table().IsDeleted(3));
    }

    void AggregateDialogRefusesWhatTheCommandRefuses() {
        TAggregateDlg dialog(*file_, ui_);
        // Index 1 limits the list to numeric variables.
        dialog.TypeFilter()->setCurrentIndex(1);   // Numeric
        QCOMPARE(dialog.Available()->count(), 4);  // AGE, SCORE, SEX, GENDER
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Accepting without a break variable is refused with a message, and the dialog stays open.
        QCOMPARE(ui_.messages.back().text, std::string("At least one break variable is required"));
        dialog.TypeFilter()->setCurrentIndex(0);
        dialog.Available()->item(kName)->setSelected(true);
        // The first push button moves the selected names into the break list.
        dialog.findChildren<QPushButton*>().at(0)->click();  // into the break variables
        QCOMPARE(dialog.Breaks()->item(0)->text(), QStringLiteral("NAME"));
        // With NAME gone from the list, AGE is now item 0.
        dialog.Available()->item(0)->setSelected(true);      // AGE, NAME having left
        // The third push button moves the selection into the aggregated variables.
        dialog.findChildren<QPushButton*>().at(2)->click();  // into the aggregated
        dialog.accept();
        QCOMPARE(ui_.messages.back().text, std::string("No statistics selected"));
        // Sum supplies the statistic whose absence stopped the last accept.
        dialog.Statistic(AggregateStatistic::kSum)->setChecked(true);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        AggregateRequest request = dialog.Request();
        QCOMPARE(request.breaks, std::vector<std::string>{"NAME"});
        QCOMPARE(request.variables, std::vector<std::string>{"AGE"});
    }

    void NameChoiceNeedsATickedName() {
        TNameChoiceDlg keys(TNameChoiceDlg::Kind::kJoinMatch, {"ID", "CODE"});
        QCOMPARE(keys.windowTitle(), QStringLiteral("Append variables"));
        auto* ok = keys.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // OK stays disabled until at least one name is ticked.
        QVERIFY(!ok->isEnabled());
        keys.Names()->item(1)->setCheckState(Qt::Checked);
        QVERIFY(ok->isEnabled());
        // Only the ticked CODE is returned.
        QCOMPARE(keys.Chosen(), std::vector<std::string>{"CODE"});
        TNameChoiceDlg added(TNameChoiceDlg::Kind::kSelectVar, {"TOWN", "INCOME"});
        // For this kind every offered name is returned without ticking.
        QCOMPARE(added.Chosen(), (std::vector<std::string>{"TOWN", "INCOME"}));
    }

    void PrintsTheGridAndRecords() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        QString pdf = folder_.filePath(QStringLiteral("grid.pdf"));
        printer.setOutputFileName(pdf);
        // Prints to a PDF file in the temporary folder.
        Window().PrintDocument(printer);
        // Printing reports exactly one line, "PRINT DATA;", through the recorder.
        QCOMPARE(recorded_, std::vector<std::string>{"PRINT DATA;"});
        QVERIFY(QFileInfo(pdf).size() > 0);
        QCOMPARE(Window().Hints().print_menu, QStringLiteral("&Print data sheet..."));
    }
};

}  // namespace
}  // namespace vorlant

// Creates the application and runs each private slot, with init before and cleanup after every
// one; the moc include that follows is needed because Q_OBJECT is declared in this source file.
QTEST_MAIN(vorlant::DataWindowTest)
#include "data_window_test.moc"
