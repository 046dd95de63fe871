/*
 * Builds a million-record table of mixed field types once per process, then times the data window
 * drawing it offscreen. A shared QApplication is created on first need with the offscreen
 * platform. OpenWindow holds the services, opens the table and builds a 1000×700 window. The
 * benchmarks time opening plus the first drawing, jumping between the first and last rows in file
 * order or through a view sorted on K2, and fetching single cell texts from the grid model.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/silent_user_interface.h"
#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "core/settings/preferences.h"
#include "gui/data_window/data_grid_model.h"
#include "gui/data_window/data_grid_view.h"
#include "gui/data_window/data_window.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"

namespace {

using vorlant::DataFile;
using vorlant::TDataForm;

constexpr std::uint32_t kRecords = 1'000'000;

// A data file of the usual mix: integers, doubles, numerics, text and a date.
constexpr const char* kDefinitions =
    "ID,INTEGER,4;X1,DOUBLE,10,2;X2,DOUBLE,10,2;X3,DOUBLE,10,2;N1,N,10,2;C1,CHAR,12;"
    "C2,CHAR,12;BORN,DATE,8;K1,INTEGER,4;K2,INTEGER,4";

// Returns false at the first step that fails, leaving whatever was written so far.
bool FillTable(const std::filesystem::path& path) {
    if (!vorlant::CreateTable(path, kDefinitions)) return false;
    auto opened = vorlant::Table::Open(path, vorlant::OpenMode::kExclusive);
    if (!opened) return false;
    vorlant::Table& table = **opened;
    const std::string texts[] = {"alpha", "beta", "gamma", "delta"};
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        if (!table.Append()) return false;
        (void)table.SetInteger(0, i);
        for (int f = 1; f <= 3; ++f) (void)table.SetDouble(f, i * 0.25 + f);
        (void)table.SetDouble(4, static_cast<double>(i % 100000) / 100.0);
        (void)table.SetText(5, texts[i % 4]);
        (void)table.SetText(6, texts[(i / 4) % 4]);
        (void)table.SetDouble(7, 36526 + i % 20000);
        (void)table.SetInteger(8, i % 7);
        (void)table.SetInteger(9, (i * 7919) % 1000);
        if (!table.Post()) return false;
    }
    // A failed close also counts as failure, so the path is cleared.
    return static_cast<bool>(table.Close());
}

const std::filesystem::path& BigTable() {
    static std::filesystem::path path = [] {
        std::filesystem::path made = vorlant::bench::BenchFolder() / "BIG.DBF";
        if (!FillTable(made)) made.clear();
        return made;
    }();
    return path;
}

// Widgets need a QApplication; later calls reuse the one already made.
void EnsureApplication() {
    if (QApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static storage because QApplication keeps referring to argc and argv while it lives.
    static int argc = 1;
    static char name[] = "bench_data_grid";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// The data window on the big file, drawn once the way it first shows.
struct OpenWindow {
    // Declared before file so they are constructed first; file is built from ui and keeper.
    vorlant::bench::SilentUserInterface ui;
    vorlant::IndexViewKeeper keeper;
    vorlant::Preferences preferences;
    DataFile file{vorlant::DataFileServices{ui, {}, nullptr, &keeper}};
    std::unique_ptr<TDataForm> window;

    bool Open() {
        if (!file.Open(BigTable())) return false;
        window = std::make_unique<TDataForm>(
            vorlant::DataWindowParts{file, preferences, ui, {}, {}, {}});
        // A fixed size keeps the number of visible rows the same in every run.
        window->resize(1000, 700);
        return true;
    }
};

// Opening the file and drawing the first screen of the grid: the grid reads the rows it
// shows, not the file.
void BM_OpenAndDrawFirstScreen(benchmark::State& state) {
    EnsureApplication();
    if (BigTable().empty()) return state.SkipWithError("cannot write the table");
    for (auto _ : state) {
        // A whole OpenWindow is built and destroyed each iteration, so opening the file and
        // building the window are timed too.
        OpenWindow open;
        if (!open.Open()) return state.SkipWithError("cannot open the table");
        // grab renders the window into a pixmap, forcing the grid to paint its visible rows.
        QPixmap screen = open.window->grab();
        benchmark::DoNotOptimize(screen.cacheKey());
    }
}
BENCHMARK(BM_OpenAndDrawFirstScreen)->Unit(benchmark::kMillisecond);

// Going to the last case (Ctrl+End) and drawing that screen, in file order or through a
// sorted view, where rows are looked up in the view's order.
void ScrollToEndAndDraw(benchmark::State& state, bool sorted) {
    EnsureApplication();
    OpenWindow open;
    // Opened once outside the loop, so only the jump and the redraw are timed.
    if (BigTable().empty() || !open.Open()) return state.SkipWithError("cannot open the table");
    // Field 9 is K2, whose scattered values make the view order differ from file order.
    if (sorted && !open.window->SortOnField(9)) return state.SkipWithError("cannot sort");
    vorlant::DataGridView& grid = *open.window->Grid();
    int last = open.window->Model()->rowCount() - 1;
    bool at_end = false;
    for (auto _ : state) {
        // Alternating between row 0 and the last row makes every iteration a jump across the whole
        // file, in column 1.
        grid.GoToCell(at_end ? 0 : last, 1);
        at_end = !at_end;
        QPixmap screen = open.window->grab();
        benchmark::DoNotOptimize(screen.cacheKey());
    }
}

void BM_ScrollToEndAndDraw(benchmark::State& state) {
    ScrollToEndAndDraw(state, false);
}
BENCHMARK(BM_ScrollToEndAndDraw)->Unit(benchmark::kMillisecond);

void BM_ScrollToEndSortedAndDraw(benchmark::State& state) {
    ScrollToEndAndDraw(state, true);
}
BENCHMARK(BM_ScrollToEndSortedAndDraw)->Unit(benchmark::kMillisecond);

// One cell's text, as the grid asks for it while drawing.
void BM_CellText(benchmark::State& state) {
    EnsureApplication();
    OpenWindow open;
    if (BigTable().empty() || !open.Open()) return state.SkipWithError("cannot open the table");
    const vorlant::DataGridModel& model = *open.window->Model();
    int row = 0;
    for (auto _ : state) {
        // Columns cycle through 1 to 9 by row; row 7919 gives 7919 % 9 = 8, so column 9.
        benchmark::DoNotOptimize(model.CellText(row, 1 + row % 9));
        // Stepping by 7919 modulo the record count scatters the rows so consecutive reads hit
        // different parts of the file.
        row = (row + 7919) % static_cast<int>(kRecords);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CellText);

}  // namespace
