#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "bench/support/generated_table.h"
#include "bench/support/procedure_run.h"

namespace {

using namespace vorlant;

constexpr std::uint32_t kCases = 1'000'000;

// A million cases of five scores; SCORE1 depends on the other four plus noise.
const std::filesystem::path& RegressionScores() {
    static const std::filesystem::path path = bench::GeneratedTable(
        "REGSCORE.DBF",
        "SCORE1,DOUBLE,10,3;SCORE2,DOUBLE,10,3;SCORE3,DOUBLE,10,3;SCORE4,DOUBLE,10,3;"
        "SCORE5,DOUBLE,10,3",
        kCases, 2024, [](Table& table, bench::Draw& draw) {
            double x[5];
            for (double& value : x) value = draw.Below(100'000) * 0.001;
            (void)table.SetDouble(0, 10 + 0.5 * x[1] - 0.3 * x[2] + 0.2 * x[3] + 0.1 * x[4] + x[0]);
            for (int i = 1; i < 5; ++i) (void)table.SetDouble(i, x[i]);
        });
    return path;
}

// MULTREG SCORE1 BY SCORE2 SCORE3 SCORE4 SCORE5 / ALL ANOVA EQUATION, the whole process.
void BM_MultipleRegressionEnterAll(benchmark::State& state) {
    bench::RunProcedureOn(state, RegressionScores(), nullptr, "Multipleregression1Click",
                          {"SCORE1"}, "/ ALL ANOVA EQUATION;",
                          {"SCORE2", "SCORE3", "SCORE4", "SCORE5"});
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_MultipleRegressionEnterAll)->Unit(benchmark::kMillisecond);

}  // namespace
