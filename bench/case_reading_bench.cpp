#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "analysis/context/analysis_context.h"
#include "analysis/reading/case_reader.h"
#include "bench/support/bench_folder.h"
#include "core/datafile/data_file.h"
#include "platform/table/table_operations.h"
#include "shell/batch/batch_user_interface.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr std::uint32_t kCases = 1'000'000;

// A million cases: two doubles as the program creates numeric variables, a numeric text
// field as foreign dBase files hold them, and a weight. Every 20th X is empty.
const fs::path& SurveyFile() {
    static fs::path path = [] {
        fs::path made = bench::BenchFolder() / "SURVEY.DBF";
        if (!CreateTable(made, "X,DOUBLE,10,2;Y,DOUBLE,10,2;N,N,10,2;W,N,3,0")) return fs::path();
        auto table = Table::Open(made, OpenMode::kExclusive);
        if (!table) return fs::path();
        for (std::uint32_t i = 0; i < kCases; ++i) {
            (void)(*table)->Append();
            if (i % 20 != 0) (void)(*table)->SetDouble(0, i * 0.5);
            (void)(*table)->SetDouble(1, i % 1000);
            (void)(*table)->SetDouble(2, i % 5000 + 0.25);
            (void)(*table)->SetDouble(3, 1 + i % 3);
            (void)(*table)->Post();
        }
        (void)(*table)->Close();
        return made;
    }();
    return path;
}

// The parts of a run that read: the open file, the context and a batch interface.
struct Reading {
    BatchUserInterface ui{"bench"};
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
    AnalysisContext context;

    bool Open() { return !SurveyFile().empty() && file.Open(SurveyFile(), {.read_only = true}); }
    CaseReader Reader() { return CaseReader(file.table(), file.dictionary(), context, ui); }
};

void BM_ReadOneVariable(benchmark::State& state) {
    Reading reading;
    if (!reading.Open()) return state.SkipWithError("cannot make the data file");
    CaseReader reader = reading.Reader();
    for (auto _ : state) {
        reader.ReadOneVariable(0);
        benchmark::DoNotOptimize(reading.context.valid_cases);
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ReadOneVariable)->Unit(benchmark::kMillisecond);

// The same variable stored as text, as in files from other dBase programs.
void BM_ReadOneNumericTextVariable(benchmark::State& state) {
    Reading reading;
    if (!reading.Open()) return state.SkipWithError("cannot make the data file");
    CaseReader reader = reading.Reader();
    for (auto _ : state) {
        reader.ReadOneVariable(2);
        benchmark::DoNotOptimize(reading.context.valid_cases);
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ReadOneNumericTextVariable)->Unit(benchmark::kMillisecond);

void BM_ReadPair(benchmark::State& state) {
    Reading reading;
    if (!reading.Open()) return state.SkipWithError("cannot make the data file");
    CaseReader reader = reading.Reader();
    for (auto _ : state) {
        reader.ReadPair(0, 1);
        benchmark::DoNotOptimize(reading.context.valid_cases);
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ReadPair)->Unit(benchmark::kMillisecond);

// One variable with a weight of 1 to 3: two million rows from a million cases.
void BM_ReadOneVariableWeighted(benchmark::State& state) {
    Reading reading;
    if (!reading.Open()) return state.SkipWithError("cannot make the data file");
    reading.context.weight_variable = 3;
    CaseReader reader = reading.Reader();
    for (auto _ : state) {
        reader.ReadOneVariable(0);
        benchmark::DoNotOptimize(reading.context.valid_cases);
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_ReadOneVariableWeighted)->Unit(benchmark::kMillisecond);

}  // namespace
