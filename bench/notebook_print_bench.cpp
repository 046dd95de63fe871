#include <benchmark/benchmark.h>

#include <string>

#include "output/notebook/print_sheets.h"

namespace {

// One page holding a single line of `state.range(0)` characters, a third of them
// two-byte letters, printed in strips of 80 columns. Cutting strips once walked the line
// from its start for every strip: a 4 MB line took most of a minute.
void BM_PrintOneLongLine(benchmark::State& state) {
    std::string line;
    for (std::int64_t i = 0; i < state.range(0); ++i) line += i % 3 == 0 ? "\u00e9" : "x";
    vorlant::Notebook book;
    book.AddNewPage({"LONG", {line, "short"}, "bench", 45356});
    vorlant::PlainPrintSettings settings;
    settings.sheet_columns = 80;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorlant::PrintPlainText(book, 1, 1, settings));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_PrintOneLongLine)
    ->Arg(1 << 16)
    ->Arg(1 << 19)
    ->Arg(1 << 22)
    ->Unit(benchmark::kMillisecond);

}  // namespace
