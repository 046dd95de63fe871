#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "bench/support/generated_table.h"
#include "bench/support/procedure_run.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr std::uint32_t kCases = 1'000'000;

// A million cases: SEX coded 1 or 2, SCORE1 a whole score from 0 to 100 (so ranks are
// heavily tied) and SCORE2 a measure with few ties.
const fs::path& ScoresFile() {
    static fs::path path = bench::GeneratedTable(
        "SCORES.DBF", "SEX,INTEGER,4;SCORE1,INTEGER,4;SCORE2,DOUBLE,10,3", kCases, 2024,
        [](Table& table, bench::Draw& draw) {
            (void)table.SetInteger(0, 1 + draw.Below(2));
            (void)table.SetInteger(1, static_cast<std::int64_t>(draw.Below(101)));
            (void)table.SetDouble(2, draw.Below(10'000'000) * 0.001);
        });
    return path;
}

void RunOnScores(benchmark::State& state, const char* dispatcher, const char* variable,
                 const char* options) {
    bench::RunProcedureOn(state, ScoresFile(), nullptr, dispatcher, {variable}, options, {"SEX"});
    state.SetItemsProcessed(state.iterations() * kCases);
}

// MANN SCORE1 BY SEX / VALUES(1,2) 2TAIL
void BM_MannWhitneyTiedScores(benchmark::State& state) {
    RunOnScores(state, "MannWhithney1Click", "SCORE1", "/ VALUES(1,2) 2TAIL;");
}
BENCHMARK(BM_MannWhitneyTiedScores)->Unit(benchmark::kMillisecond);

// MANN SCORE2 BY SEX / VALUES(1,2) 2TAIL: nearly distinct values, ranked by a sort.
void BM_MannWhitneyDistinctScores(benchmark::State& state) {
    RunOnScores(state, "MannWhithney1Click", "SCORE2", "/ VALUES(1,2) 2TAIL;");
}
BENCHMARK(BM_MannWhitneyDistinctScores)->Unit(benchmark::kMillisecond);

// KRUSKAL SCORE2 BY SEX / VALUES(1,2)
void BM_KruskalWallis(benchmark::State& state) {
    RunOnScores(state, "KruskallWallis1Click", "SCORE2", "/ VALUES(1,2);");
}
BENCHMARK(BM_KruskalWallis)->Unit(benchmark::kMillisecond);

}  // namespace
