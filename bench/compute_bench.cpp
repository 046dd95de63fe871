#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "bench/support/bench_folder.h"
#include "bench/support/silent_user_interface.h"
#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "core/ui/user_interface.h"
#include "platform/base/random_generator.h"
#include "platform/table/table_operations.h"
#include "transform/compute/compute_run.h"
#include "transform/compute/table_cases.h"
#include "transform/expression/formula.h"
#include "transform/recode/recode_run.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr int kCases = 1'000'000;
// Three variables, two functions.
constexpr const char* kFormula = "LN(A) + SQRT(B) * C";

// A million cases of A, B, C (doubles) and Z (double, the target of the overwrite runs),
// made once in the benchmark folder and copied for each run so every run
// starts from the same file.
class MillionCases {
public:
    MillionCases() {
        fs::path table_path = bench::BenchFolder() / "MILLION.DBF";
        if (!CreateTable(table_path, "A,DOUBLE,8,2;B,DOUBLE,8,2;C,DOUBLE,8,2;Z,DOUBLE,8,2")) return;
        auto table = Table::Open(table_path, OpenMode::kExclusive);
        if (!table) return;
        RandomGenerator random(7);
        for (int i = 0; i < kCases; ++i) {
            (void)(*table)->Append();
            (void)(*table)->SetDouble(0, 1 + random.Real() * 100);
            (void)(*table)->SetDouble(1, random.Real() * 50);
            (void)(*table)->SetDouble(2, random.Real() * 10 - 5);
            (void)(*table)->Post();
        }
        if ((*table)->Close()) table_ = table_path;
    }
    MillionCases(const MillionCases&) = delete;
    MillionCases& operator=(const MillionCases&) = delete;

    const fs::path& table() const { return table_; }

private:
    fs::path table_;
};

const fs::path& SourceTable() {
    static const MillionCases source;
    return source.table();
}

// A fresh copy of the source table with its companions, opened as the data file.
struct RunFixture {
    bench::SilentUserInterface ui;
    IndexViewKeeper keeper;
    DataFile file{DataFileServices{ui, {}, nullptr, &keeper}};
    AnalysisContext context;
    fs::path path;

    RunFixture() {
        const fs::path& source = SourceTable();
        path = source.parent_path() / "RUN.DBF";
        for (const char* extension : {".STR", ".IDX"}) {
            std::error_code error;
            fs::remove(fs::path(path).replace_extension(extension), error);
        }
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        file.Open(path);
    }
};

// Any transformation of the run fixture, timed from its checks until the file is closed.
template <typename Transform>
void TransformRun(benchmark::State& state, const Transform& transform) {
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<RunFixture>();
        ComputeServices services{fixture->ui, fixture->file, fixture->context, {}, ProgramRandom()};
        state.ResumeTiming();
        ComputeResult result = transform(services);
        fixture->file.Close();
        state.PauseTiming();
        if (result.status != ComputeStatus::kDone) state.SkipWithError("the transform failed");
        fixture.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}

void ComputeRun(benchmark::State& state, const char* target) {
    TransformRun(state, [target](ComputeServices& services) {
        return ComputeNumeric(services, ComputeRequest::Unconditional(target, kFormula));
    });
}

// COMPUTE Z = LN(A) + SQRT(B) * C over a million cases into an existing variable: the
// checks, the pass and every write.
void BM_ComputeExistingTarget(benchmark::State& state) {
    ComputeRun(state, "Z");
}
BENCHMARK(BM_ComputeExistingTarget)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same into a new variable: the table is first restructured to hold it.
void BM_ComputeNewTarget(benchmark::State& state) {
    ComputeRun(state, "NEWZ");
}
BENCHMARK(BM_ComputeNewTarget)->Unit(benchmark::kMillisecond)->Iterations(3);

// RECODE A with five rules over a million cases, in place: the checks, the pass and the
// rewrite of the table beside itself.
void BM_RecodeInPlace(benchmark::State& state) {
    TransformRun(state, [](ComputeServices& services) {
        return Recode(services,
                      {"A", "A", "(1..20 = 1) (20..40 = 2) (40..60 = 3) (60..80 = 4) (ELSE = 5)"});
    });
}
BENCHMARK(BM_RecodeInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);

// RANK of a million distinct values, in place.
void BM_RankInPlace(benchmark::State& state) {
    TransformRun(state, [](ComputeServices& services) { return Rank(services, "A"); });
}
BENCHMARK(BM_RankInPlace)->Unit(benchmark::kMillisecond)->Iterations(3);

// The evaluation alone: parsed once, evaluated for each of the million cases.
void BM_EvaluateFormula(benchmark::State& state) {
    RunFixture fixture;
    TableCases cases(fixture.file.table(), fixture.file.dictionary(),
                     fixture.file.table().VisibleRecords());
    Formula formula = Formula::Compile(kFormula, cases);
    for (auto _ : state) {
        double sum = 0;
        for (std::size_t position = 0; position < cases.Count(); ++position) {
            cases.SetPosition(position);
            sum += formula.Evaluate(cases, static_cast<int>(position) + 1, ProgramRandom());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_EvaluateFormula)->Unit(benchmark::kMillisecond);

}  // namespace
