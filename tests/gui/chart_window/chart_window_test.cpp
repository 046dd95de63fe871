/*
 * Drives the chart window through its own methods and dialogs and checks the book, the drawn
 * picture, the settings file and the chart files it saves. Pages are added to a ChartBook the way
 * procedures add them, by filling the work area and calling AddGpage, and the window either is
 * built afterwards or catches up with Refresh. Before every test, init gives a fresh settings
 * object after removing the settings file, an empty book, a new recording user interface and no
 * recorded lines; cleanup destroys the window. Changes go in through the window's Apply methods,
 * with settings built by the functions ending in Of or read back from a dialog.
 */
#include "gui/chart_window/chart_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>

#include "core/settings/preferences.h"
#include "gui/chart_window/chart_book_dialogs.h"
#include "gui/chart_window/chart_canvas.h"
#include "gui/chart_window/chart_page_dialogs.h"
#include "gui/chart_window/chart_printing.h"
#include "gui/support/qt_text.h"
#include "output/charts/chart_file.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;

// A page the way a procedure asks for it: the work area filled, then AddGpage.
void AddBars(ChartBook& book, std::string title, std::vector<double> values) {
    // Fills the book's work area; AddGpage then adds it as the book's next page.
    ChartPage& page = book.work_area();
    page.record.set_type(ChartType::kBars);
    // Title 0 is the left axis title and title 2 the chart title, as the title dialog test shows;
    // entries after the first four are the group labels, one per value.
    page.titles = {"Count", "", std::move(title), "Group"};
    // One row per value in a single column; Set takes the row and the column counted from 1.
    page.data1 = CaseMatrix(static_cast<int>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string label = "g";
        label += std::to_string(i + 1);
        page.titles.push_back(label);
        page.data1.Set(static_cast<int>(i) + 1, 1, values[i]);
    }
    book.AddGpage();
}

void AddScatter(ChartBook& book) {
    ChartPage& page = book.work_area();
    page.record.set_type(ChartType::kScatter);
    // A two-line title; the page list shows only a title's first line, as 'First' in the
    // navigation test.
    page.titles = {"Residual", "", "Residuals\nagainst predicted values", "Predicted"};
    page.data1 = CaseMatrix(3, 2);
    const double points[3][2] = {{1, -1.2}, {2, 0.5}, {3, 2.4}};
    for (int row = 0; row < 3; ++row) {
        page.data1.Set(row + 1, 1, points[row][0]);
        page.data1.Set(row + 1, 2, points[row][1]);
    }
    book.AddGpage();
}

// a must be no larger than b; every image compared here comes from Picture at 400 by 300.
int CountDifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
    }
    return different;
}

class ChartWindowTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole test object, so files saved by one test stay for the next; init
    // removes only the settings file.
    QTemporaryDir folder_;
    std::unique_ptr<TIniMem> settings_;
    ChartBook book_;
    Preferences preferences_;
    RecordingUserInterface ui_;
    std::vector<std::string> recorded_;
    // Built by MakeWindow in each test and destroyed in cleanup.
    std::unique_ptr<TTestGr> window_;

    TTestGr& MakeWindow() {
        // Every line the window records lands in recorded_, where tests read the last one.
        window_ = std::make_unique<TTestGr>(
            ChartWindowParts{book_, *settings_, preferences_, ui_,
                             [this](std::string_view line) { recorded_.emplace_back(line); }});
        window_->resize(800, 600);
        return *window_;
    }

    std::filesystem::path File(const char* name) const {
        return QStringToPath(folder_.filePath(QString::fromLatin1(name)));
    }

    // A fixed size, so two pictures can always be compared pixel by pixel.
    static QImage Picture(TTestGr& window) { return window.CurrentChartImage(QSize(400, 300)); }

private slots:
    // Qt Test runs init before and cleanup after every private test slot.
    void init() {
        settings_ = std::make_unique<TIniMem>(ToStdString(folder_.path()), "VORLT32.INI");
        std::filesystem::remove(File("VORLT32.INI"));
        book_.New();
        // A new recorder drops the answers and questions left by the test before.
        ui_ = RecordingUserInterface();
        recorded_.clear();
    }

    void cleanup() { window_.reset(); }

    void NavigatesPagesWithTheButtonsAndTheList() {
        TTestGr& empty = MakeWindow();
        // An empty book shows 'No chart', disables the title action and draws no picture.
        QCOMPARE(empty.PageIndicatorText(), QStringLiteral("No chart"));
        QVERIFY(!empty.Actions().titles->isEnabled());
        QVERIFY(empty.CurrentChartImage().isNull());

        AddBars(book_, "First\nsecond line", {3, 5});
        AddBars(book_, "Second", {1});
        AddScatter(book_);
        // The procedures added pages behind the window's back; Refresh catches up.
        empty.Refresh();
        TTestGr& window = empty;
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("3 of 3"));
        QCOMPARE(window.PageList()->count(), 3);
        QCOMPARE(window.PageList()->itemText(0), QStringLiteral("First"));
        // After Refresh the last page is current, so next is disabled.
        QVERIFY(!window.Actions().next->isEnabled());
        window.Actions().previous->trigger();
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("2 of 3"));
        // List rows count from 0 and pages from 1: row 0 is page 1.
        emit window.PageList()->activated(0);
        QCOMPARE(book_.current_page(), 1);
        QVERIFY(!window.Actions().previous->isEnabled());
        // The book has no file name yet, so the title reads UNTITLED.
        QCOMPARE(window.windowTitle(), QStringLiteral("Chart - UNTITLED"));
    }

    // The axis dialog changes the drawn range; the record keeps it, so it is saved and
    // read back; the grid and the scaling are view settings and change only the picture.
    void AxisSettingsChangeTheDrawingAndTheFile() {
        AddBars(book_, "Bars", {3, 5, 8});
        TTestGr& window = MakeWindow();
        ChartModel before = window.CurrentModel();
        QImage first = Picture(window);

        const ChartPage& page = book_.page(1);
        // Settings for the bottom, left and right axes in that order; index 1, the left axis, is
        // the y axis of the model.
        std::array<AxisSettings, 3> axes = {AxisSettingsOf(page, before, AxisSide::kBottom),
                                            AxisSettingsOf(page, before, AxisSide::kLeft),
                                            AxisSettingsOf(page, before, AxisSide::kRight)};
        QVERIFY(axes[0].automatic);
        QVERIFY(!axes[0].logarithmic_allowed);  // the categories
        // The right axis of this bar chart cannot be given a range.
        QVERIFY(!axes[2].range_editable);
        axes[1].automatic = false;
        axes[1].minimum = 0;
        axes[1].maximum = 50;
        // From 0 to 50 by 10 gives the six ticks 0, 10, 20, 30, 40 and 50 checked below.
        axes[1].increment = 10;
        axes[1].decimals = 1;
        axes[1].grid = true;
        axes[1].grid_style = PenStyle::kDashed;
        window.ApplyAxes(axes);
        // Applying axes marks the book as changed; SaveTo below clears the mark.
        QVERIFY(book_.modified());
        ChartModel after = window.CurrentModel();
        QCOMPARE(after.y_axis.scale.maximum, 50.0);
        QCOMPARE(after.y_axis.scale.ticks.size(), std::size_t{6});
        QCOMPARE(after.y_axis.scale.decimals, 1);
        QCOMPARE(after.y_axis.grid, GridStyle::kDashed);
        // The pixel thresholds ask for a clearly visible change without fixing exact pixels.
        QVERIFY(CountDifferentPixels(first, Picture(window)) > 100);

        QVERIFY(window.SaveTo(File("axes.chx")));
        QVERIFY(!book_.modified());
        ChartFileContents read = ReadChartFile(File("axes.chx"));
        QCOMPARE(read.pages.size(), std::size_t{1});
        // The range, the increment and the decimals come back from the file; the grid is not
        // checked there.
        QCOMPARE(read.pages[0].record.vertical_maximum(), 50.0);
        QCOMPARE(read.pages[0].record.vertical_increment(), 10.0);
        QCOMPARE(read.pages[0].record.VerticalDecimals(), 1);
    }

    // Titles go to the page and its file; their fonts to the chart preferences.
    void TitleDialogChangesTheTitlesAndTheirFonts() {
        AddBars(book_, "Bars", {3, 5});
        TTestGr& window = MakeWindow();
        TitleSettings titles = TitlesOf(book_.page(1), window.CurrentPreferences());
        QCOMPARE(titles.texts[2], std::string("Bars"));
        QCOMPARE(titles.fonts[2].name, std::string("Arial"));
        // A field is edited by its object name, then all settings are read back from the dialog.
        TLabelDlg dialog(titles);
        dialog.findChild<QLineEdit*>(QStringLiteral("leftTitle"))->setText(QStringLiteral("Cases"));
        titles = dialog.Settings();
        QCOMPARE(titles.texts[0], std::string("Cases"));
        // A two-line chart title; the page list shows its first line and the model both lines.
        titles.texts[2] = "Sales\nby region";
        titles.fonts[2].size = 20;
        window.ApplyTitles(titles);
        QCOMPARE(book_.page(1).Title(0), std::string("Cases"));
        QCOMPARE(window.PageList()->itemText(0), QStringLiteral("Sales"));
        QCOMPARE(window.CurrentModel().title_lines,
                 (std::vector<std::string>{"Sales", "by region"}));
        // The chart title's font, index 2 in the titles, is font 0 of the preferences, and it
        // reaches the settings file at once, before any save.
        QCOMPARE(window.CurrentPreferences().fonts[0].size, 20);
        QCOMPARE(settings_->ReadStr("CHART PREFERENCES", "GFont1", ""),
                 std::string("Arial,20, Bold"));
        QVERIFY(window.SaveTo(File("titles.chx")));
        QCOMPARE(ReadChartFile(File("titles.chx")).pages[0].Title(2),
                 std::string("Sales\nby region"));
    }

    // Legend place and distance are stored in the record; the data labels and the 3-D
    // view live with the page on screen only.
    void LegendAndThreeDDialogs() {
        ChartPage& work = book_.work_area();
        // A crosstab page filled by hand: the four fixed titles, then the labels.
        work.record.set_type(ChartType::kCrosstabBars);
        work.titles = {"Count", "", "Crosstab", "Region", "north", "south", "a", "b"};
        work.data1 = CaseMatrix(2, 2, 4.0);
        book_.AddGpage();
        TTestGr& window = MakeWindow();
        LegendSettings legend = LegendSettingsOf(book_.page(1), window.CurrentModel());
        QCOMPARE(legend.location, LegendLocation::kRight);
        TLegendDlg dialog(legend);
        dialog.findChild<QComboBox*>(QStringLiteral("labels"))->setCurrentIndex(1);  // Value
        legend = dialog.Settings();
        QCOMPARE(legend.labels, DataLabels::kValue);
        legend.location = LegendLocation::kBottom;
        legend.offset = 12;
        legend.decimals = 3;
        window.ApplyLegend(legend);
        ChartModel model = window.CurrentModel();
        QCOMPARE(model.legend.location, LegendLocation::kBottom);
        QCOMPARE(model.labels, DataLabels::kValue);
        QCOMPARE(model.label_decimals, 3);

        ThreeDSettings view = ThreeDSettingsOf(book_.page(1));
        QImage flat = Picture(window);
        view.three_d = true;
        view.orthogonal = true;
        // Depth 60 in an orthogonal view; the picture must differ clearly from the flat one.
        view.depth = 60;
        window.ApplyThreeD(view);
        QVERIFY(window.CurrentModel().three_d.on);
        QVERIFY(CountDifferentPixels(flat, Picture(window)) > 100);

        QVERIFY(window.SaveTo(File("legend.chx")));
        ChartPage read = ReadChartFile(File("legend.chx")).pages[0];
        QCOMPARE(read.record.legend_location(), LegendLocation::kBottom);
        QCOMPARE(read.record.legend_offset(), 12);
        // The orthogonal flag survives in the option bits, yet the three-D switch reads back off.
        QVERIFY((read.record.option_bits() & kOptionBitOrthogonal) != 0);
        QVERIFY(!read.view.three_d);
    }

    // The specific options switch the chart type where the dialog says so.
    void SpecificOptionsSwitchTheType() {
        AddBars(book_, "Bars", {3, 5});
        AddScatter(book_);
        TTestGr& window = MakeWindow();
        window.GoToPage(1);
        // One dialog class serves both pages; its check boxes follow the page type, one for the
        // bars page and two for the scatter page.
        THistogramDlg bars(SpecificSettingsOf(book_.page(1)));
        auto* horizontal = bars.findChild<QCheckBox*>();
        QVERIFY(horizontal != nullptr);
        QCOMPARE(horizontal->text(), QStringLiteral("Horizontal bars"));
        horizontal->setChecked(true);
        window.ApplySpecific(bars.Settings());
        // Checking Horizontal bars changes the page type itself, not only a view flag.
        QCOMPARE(book_.page(1).type(), ChartType::kHorizontalBars);
        QVERIFY(window.CurrentModel().horizontal);

        window.GoToPage(2);
        THistogramDlg scatter(SpecificSettingsOf(book_.page(2)));
        QList<QCheckBox*> boxes = scatter.findChildren<QCheckBox*>();
        QCOMPARE(boxes.size(), 2);
        boxes[0]->setChecked(true);  // Link data points
        window.ApplySpecific(scatter.Settings());
        // Link data points is stored as option_a 1 and read back from the file.
        QCOMPARE(book_.page(2).record.option_a(), 1);
        QVERIFY(window.SaveTo(File("specific.chx")));
        ChartFileContents read = ReadChartFile(File("specific.chx"));
        QCOMPARE(read.pages[0].type(), ChartType::kHorizontalBars);
        QCOMPARE(read.pages[1].record.option_a(), 1);
        QVERIFY(!HasSpecificOptions(ChartType::kRoc));
    }

    void AxisDialogRefusesABadRange() {
        AxisSettings settings;
        settings.automatic = false;
        settings.maximum = 10;
        // Three equal manual axis settings with a maximum of 10.
        TAxisDlg3 dialog({settings, settings, settings}, false);
        // Shown, so that isVisible tells whether accept closed the dialog.
        dialog.show();
        QLineEdit* maximum = dialog.findChild<QTabWidget*>()->widget(0)->findChild<QLineEdit*>(
            QStringLiteral("maximum"));
        maximum->setText(QStringLiteral("-5"));
        // A maximum of -5 is refused and the dialog stays open; so is text that is not a number.
        dialog.accept();
        QVERIFY(dialog.isVisible());
        maximum->setText(QStringLiteral("twelve"));
        dialog.accept();
        QVERIFY(dialog.isVisible());
        maximum->setText(QStringLiteral("12.5"));
        dialog.accept();
        // 12.5 is accepted, closes the dialog and becomes the first axis's maximum.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.Settings()[0].maximum, 12.5);
    }

    void PreferencesAreWrittenAndDrawn() {
        AddBars(book_, "Bars", {3, 5});
        TTestGr& window = MakeWindow();
        ChartPreferences preferences = window.CurrentPreferences();
        QImage before = Picture(window);
        preferences.background = Colour::FromRgb(0, 0, 80);
        preferences.series[0] = Colour::FromRgb(0, 200, 0);
        window.ApplyPreferences(preferences);
        // 80 is hex 50; the stored text places blue in the third byte from the right, giving
        // $00500000.
        QCOMPARE(settings_->ReadStr("CHART PREFERENCES", "BackGroundColor", ""),
                 std::string("$00500000"));
        // The canvas takes the new series colour at once.
        QCOMPARE(window.Canvas()->Preferences().series[0], Colour::FromRgb(0, 200, 0));
        // A new background covers most of the picture, so far more than 1000 pixels change.
        QVERIFY(CountDifferentPixels(before, Picture(window)) > 1000);

        // A preferences dialog opened afterwards starts from the applied values.
        TGrPreferences dialog(window.CurrentPreferences());
        QCOMPARE(dialog.Preferences().background, Colour::FromRgb(0, 0, 80));
    }

    void SavingQuestionOnNewCharts() {
        AddBars(book_, "Bars", {3});
        TTestGr& window = MakeWindow();
        // Cancel to the save question stops NewCharts and leaves the one page in place.
        ui_.answers = {Choice::kCancel};
        QVERIFY(!window.NewCharts());
        QCOMPARE(ui_.questions.back(), std::string("Save changes in untitled chart file?"));
        QCOMPARE(book_.page_count(), 1);
        QVERIFY(window.SaveTo(File("kept.chx")));
        AddBars(book_, "More", {1});
        // After a save and a new page, the question names the file; No discards the change and
        // empties the book.
        ui_.answers = {Choice::kNo};
        QVERIFY(window.NewCharts());
        QCOMPARE(ui_.questions.back(), "Save changes to '" + File("kept.chx").string() + "'?");
        QCOMPARE(book_.page_count(), 0);
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("No chart"));
    }

    void OpenReplacesAppendAddsAndBothRecord() {
        AddBars(book_, "One", {1});
        AddBars(book_, "Two", {2});
        TTestGr& window = MakeWindow();
        std::filesystem::path two = File("two.chx");
        std::string open_two = "OPEN \"" + two.string();
        open_two += "\";";
        // FileUsed is emitted once for the save.
        QSignalSpy used(&window, &TTestGr::FileUsed);
        QVERIFY(window.SaveTo(two));
        QCOMPARE(used.size(), 1);
        AddBars(book_, "Three", {3});
        QVERIFY(window.SaveTo(File("three.chx")));
        // true appends: the three pages in the book and the two in two.chx make five, the book
        // keeps its name, no question is asked since it was just saved, and the OPEN command is
        // recorded.
        QVERIFY(window.OpenFile(two, true));
        QCOMPARE(book_.page_count(), 5);
        QCOMPARE(book_.file_name(), File("three.chx"));
        QCOMPARE(recorded_.back(), open_two);
        QVERIFY(ui_.questions.empty());

        ui_.answers = {Choice::kNo};
        // false replaces: the appended book is unsaved, so one question is asked; No drops it and
        // the book becomes two.chx with its two pages.
        QVERIFY(window.OpenFile(two, false));
        QCOMPARE(ui_.questions.size(), std::size_t{1});
        QCOMPARE(book_.page_count(), 2);
        QCOMPARE(book_.file_name(), two);
        QCOMPARE(window.windowTitle(), QStringLiteral("Chart - ") + PathToQString(two));

        std::filesystem::path bad = File("bad.chx");
        std::ofstream(bad) << "XXnot a chart";
        // A file that is not a chart brings 'Invalid file format' and leaves the book as it was; a
        // file that does not exist also fails and leaves it.
        QVERIFY(!window.OpenFile(bad, true));
        QCOMPARE(ui_.messages.back().text, std::string("Invalid file format"));
        QCOMPARE(book_.page_count(), 2);
        QVERIFY(!window.OpenFile(File("missing.chx"), false));
        QCOMPARE(book_.page_count(), 2);
    }

    void CopiesExportsAndPrints() {
        AddBars(book_, "One", {1, 2});
        AddScatter(book_);
        TTestGr& window = MakeWindow();
        window.GoToPage(1);
        window.CopyBitmap();
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
        window.CopyData();
        // The copied data is tab-separated and holds the label g2 of page 1.
        QVERIFY(QGuiApplication::clipboard()->text().contains(u'\t'));
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("g2")));
        window.CopyMetafile();
        // The metafile copy is offered as SVG.
        QVERIFY(QGuiApplication::clipboard()
                    ->mimeData()
                    ->data(QStringLiteral("image/svg+xml"))
                    .contains("<svg"));

        // All pages go to PNG files named from the base with the page number: all1.png and
        // all2.png.
        QVERIFY(window.ExportCharts({true, File("all"), ChartExportFormat::kPng}));
        QVERIFY(std::filesystem::exists(File("all1.png")));
        QVERIFY(std::filesystem::exists(File("all2.png")));
        // Only the current page, with no image format, is written as a chart file of one page.
        QVERIFY(window.ExportCharts({false, File("one"), std::nullopt}));
        QCOMPARE(ReadChartFile(File("one.chx")).pages.size(), std::size_t{1});

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder_.filePath(QStringLiteral("charts.pdf")));
        window.PrintCharts(printer, 1, 2, 4, true);
        // Printing records the command and must write a PDF file that is not empty.
        QCOMPARE(recorded_.back(), std::string("PRINT CHART;"));
        QVERIFY(QFileInfo(folder_.filePath(QStringLiteral("charts.pdf"))).size() > 0);
        // A printer page range of 2 to 2 is recorded as FROM=2 TO=2.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        window.PrintDocument(printer);
        QCOMPARE(recorded_.back(), std::string("PRINT CHART FROM=2 TO=2;"));
    }

    void SheetsHoldOneTwoFourOrEightCharts() {
        QRectF sheet(0, 0, 1000, 1400);
        for (int count : {1, 2, 4, 8}) {
            // Each count of 1, 2, 4 or 8 gives that many cells, each inside the sheet and none
            // overlapping another.
            std::vector<QRectF> cells = SheetCells(sheet, count);
            QCOMPARE(static_cast<int>(cells.size()), count);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                QVERIFY(sheet.contains(cells[i]));
                for (std::size_t j = i + 1; j < cells.size(); ++j) {
                    QVERIFY(!cells[i].intersects(cells[j]));
                }
            }
        }
        // A count of 3 gives a single cell.
        QCOMPARE(SheetCells(sheet, 3).size(), std::size_t{1});
    }

    void ReorderAndErase() {
        AddBars(book_, "A", {1});
        AddBars(book_, "B", {1});
        AddBars(book_, "C", {1});
        TTestGr& window = MakeWindow();
        TChartOrderDialog dialog(book_.PageNames());
        // Row 2 holds C; the first button moves it up, giving the page order 1, 3, 2.
        dialog.List()->setCurrentRow(2);
        QTest::mouseClick(dialog.findChildren<QPushButton*>()[0], Qt::LeftButton);  // up
        QCOMPARE(dialog.Order(), (std::vector<int>{1, 3, 2}));
        QVERIFY(window.Reorder(dialog.Order()));
        // After Reorder, C is the second page in the list.
        QCOMPARE(window.PageList()->itemText(1), QStringLiteral("C"));
        window.GoToPage(2);
        // Page 2 is now C, so erasing it leaves A and B.
        window.EraseCurrent();
        QCOMPARE(window.PageList()->count(), 2);
        QCOMPARE(window.PageList()->itemText(1), QStringLiteral("B"));
        window.ClearCharts();
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("No chart"));
    }

    void MousePositionAndZoom() {
        AddScatter(book_);
        TTestGr& window = MakeWindow();
        window.show();
        // Waits until the window is on screen so the canvas has its laid-out size.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ChartCanvas& canvas = *window.Canvas();
        // The centre of the canvas lies in the plot, so its position text gives X and Y; the point
        // (1, 1) near the corner gives none.
        QString centre = canvas.PositionText(QPointF(canvas.width() / 2.0, canvas.height() / 2.0));
        QVERIFY2(centre.startsWith(QStringLiteral("X = ")), qPrintable(centre));
        QVERIFY(centre.contains(QStringLiteral("    Y = ")));
        QVERIFY(canvas.PositionText(QPointF(1, 1)).isEmpty());
        QSize normal = canvas.size();
        // ZoomIn widens the canvas; ZoomReset brings back the exact size.
        window.ZoomIn();
        QVERIFY(canvas.width() > normal.width());
        window.ZoomReset();
        QCOMPARE(canvas.size(), normal);
    }
};

}  // namespace
}  // namespace vorlant

// QTEST_MAIN makes the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(vorlant::ChartWindowTest)
#include "chart_window_test.moc"
