#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/procedure_run.h"
#include "platform/table/table_operations.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr std::uint32_t kCases = 1'000'000;

// A million cases of integer (I) and double (B) fields: two category variables and six
// measures, one of them empty in every 50th case.
const fs::path& SurveyFile() {
    static fs::path path = [] {
        fs::path made = bench::BenchFolder() / "SURVEY.DBF";
        if (!CreateTable(made,
                         "AGEGRP,INTEGER,4;RATING,INTEGER,4;INCOME,DOUBLE,10,2;"
                         "HEIGHT,DOUBLE,10,2;WEIGHT,DOUBLE,10,2;SCORE1,INTEGER,4;"
                         "SCORE2,INTEGER,4;TIME,DOUBLE,10,2")) {
            return fs::path();
        }
        auto table = Table::Open(made, OpenMode::kExclusive);
        if (!table) return fs::path();
        std::uint32_t seed = 12345;
        auto draw = [&seed](std::uint32_t below) {
            seed = seed * 134775813U + 1U;
            return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * below) >> 32);
        };
        for (std::uint32_t i = 0; i < kCases; ++i) {
            (void)(*table)->Append();
            (void)(*table)->SetInteger(0, 1 + draw(8));
            (void)(*table)->SetInteger(1, 1 + draw(5));
            if (i % 50 != 0) (void)(*table)->SetDouble(2, 1000 + draw(100000) * 0.37);
            (void)(*table)->SetDouble(3, 150 + draw(5000) * 0.01);
            (void)(*table)->SetDouble(4, 45 + draw(8000) * 0.01);
            (void)(*table)->SetInteger(5, static_cast<std::int64_t>(draw(101)));
            (void)(*table)->SetInteger(6, static_cast<std::int64_t>(draw(41)) - 20);
            (void)(*table)->SetDouble(7, draw(1000000) * 0.001);
            (void)(*table)->Post();
        }
        (void)(*table)->Close();
        return made;
    }();
    return path;
}

// The same on the million cases of the survey.
void RunFromOpening(benchmark::State& state, const char* dispatcher,
                    std::vector<std::string> variables, const char* options,
                    std::vector<std::string> x_variables = {}) {
    bench::RunProcedureOn(state, SurveyFile(), nullptr, dispatcher, std::move(variables), options,
                          std::move(x_variables));
    state.SetItemsProcessed(state.iterations() * kCases);
}

// FREQUENCY AGEGRP RATING / TABLE DESC
void BM_FrequencyTableDesc(benchmark::State& state) {
    RunFromOpening(state, "Frequency1click", {"AGEGRP", "RATING"}, "/ TABLE DESC;");
}
BENCHMARK(BM_FrequencyTableDesc)->Unit(benchmark::kMillisecond);

// DESC INCOME HEIGHT WEIGHT SCORE1 SCORE2 TIME
void BM_Descriptives(benchmark::State& state) {
    RunFromOpening(state, "Descriptives2Click",
                   {"INCOME", "HEIGHT", "WEIGHT", "SCORE1", "SCORE2", "TIME"}, "");
}
BENCHMARK(BM_Descriptives)->Unit(benchmark::kMillisecond);

// A variable of many distinct values (up to the 4000 tabulated), with its statistics.
void BM_FrequencyManyValues(benchmark::State& state) {
    RunFromOpening(state, "Frequency1click", {"HEIGHT"}, "/ DESC;");
}
BENCHMARK(BM_FrequencyManyValues)->Unit(benchmark::kMillisecond);

// Three cases, one weighted 2,000,000,000: DESC must not repeat the update per unit of
// weight.
const fs::path& HugeWeightFile() {
    static fs::path path = [] {
        fs::path made = bench::BenchFolder() / "WEIGHTED.DBF";
        if (!CreateTable(made, "X,DOUBLE,10,2;W,DOUBLE,12,0")) return fs::path();
        auto table = Table::Open(made, OpenMode::kExclusive);
        if (!table) return fs::path();
        const double cases[][2] = {{1.5, 2'000'000'000}, {2.5, 1}, {4.5, 3}};
        for (const auto& [x, w] : cases) {
            (void)(*table)->Append();
            (void)(*table)->SetDouble(0, x);
            (void)(*table)->SetDouble(1, w);
            (void)(*table)->Post();
        }
        (void)(*table)->Close();
        return made;
    }();
    return path;
}

// WEIGHT W; DESC X
void BM_DescriptivesHugeWeight(benchmark::State& state) {
    bench::RunProcedureOn(state, HugeWeightFile(), "W", "Descriptives2Click", {"X"}, "");
}
BENCHMARK(BM_DescriptivesHugeWeight)->Unit(benchmark::kMillisecond);

// CROSSTAB RATING BY AGEGRP / TABLE VALUE CHI2: the same file read as pairs into an
// 8 x 5 table.
void BM_CrosstabChiSquare(benchmark::State& state) {
    RunFromOpening(state, "Contigency1Click", {"RATING"}, "/ TABLE VALUE CHI2;", {"AGEGRP"});
}
BENCHMARK(BM_CrosstabChiSquare)->Unit(benchmark::kMillisecond);

// T-TEST SCORE1 BY RATING / GROUP(1,2) 2TAIL: two of the five ratings compared, the
// other rows dropped from the pair column.
void BM_TtestIndependent(benchmark::State& state) {
    RunFromOpening(state, "Ttest1Click", {"SCORE1"}, "/ GROUP(1,2) 2TAIL;", {"RATING"});
}
BENCHMARK(BM_TtestIndependent)->Unit(benchmark::kMillisecond);

// ONEWAY SCORE1 BY AGEGRP / TUKEY: eight groups, Levene's test and the 28 comparisons.
void BM_OnewayTukey(benchmark::State& state) {
    RunFromOpening(state, "Oneway1Click", {"SCORE1"}, "/ TUKEY;", {"AGEGRP"});
}
BENCHMARK(BM_OnewayTukey)->Unit(benchmark::kMillisecond);

}  // namespace
