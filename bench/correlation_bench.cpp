/*
 * Builds a million-case file of five correlated integer scores once per process, then times a
 * whole CORRELATION run from opening the file. Each iteration opens a fresh session, opens the
 * file read-only, names the five scores as the variables and dispatches the command with its
 * options. The page count of the resulting notebook is kept alive so the run is not optimised
 * away.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "core/options/command_text.h"
#include "platform/table/table_operations.h"
#include "shell/batch/batch_user_interface.h"
#include "shell/session/session.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr std::uint32_t kCases = 1'000'000;

// A million cases of five integer scores, each a common part plus its own, so that the
// scores correlate; SCORE3 is empty in every 40th case (pairwise counts differ).
const fs::path& ScoresFile() {
    // The lambda runs once on the first call; on any failure the cached path stays empty, which
    // callers test.
    static fs::path path = [] {
        fs::path made = bench::BenchFolder() / "SCORES.DBF";
        if (!CreateTable(made,
                         "SCORE1,INTEGER,4;SCORE2,INTEGER,4;SCORE3,INTEGER,4;SCORE4,INTEGER,4;"
                         "SCORE5,INTEGER,4")) {
            return fs::path();
        }
        auto table = Table::Open(made, OpenMode::kExclusive);
        if (!table) return fs::path();
        // A fixed seed makes every build write the same values.
        std::uint32_t seed = 24680;
        auto draw = [&seed](std::uint32_t below) {
            seed = seed * 134775813U + 1U;
            // Multiplying the 32-bit seed by the bound and keeping the high 32 bits maps it into 0
            // to below-1; for below = 50 the result is 0 to 49.
            return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed) * below) >> 32);
        };
        for (std::uint32_t i = 0; i < kCases; ++i) {
            (void)(*table)->Append();
            // Each score is common plus its own draw, 0 to 98, and the shared part gives the
            // correlation.
            const std::uint32_t common = draw(50);
            for (int field = 0; field < 5; ++field) {
                // Field 2 is SCORE3; i = 0, 40, 80, … leaves 25,000 cases empty, and the skipped
                // field also skips a draw.
                if (field == 2 && i % 40 == 0) continue;
                (void)(*table)->SetInteger(field, static_cast<std::int64_t>(common + draw(50)));
            }
            (void)(*table)->Post();
        }
        (void)(*table)->Close();
        return made;
    }();
    return path;
}

// CORRELATION SCORE1 SCORE2 SCORE3 SCORE4 SCORE5 / SQUARE PVALUE 2TAIL PAIRWISE, the
// whole run from opening the file.
void BM_CorrelationSquarePairwise(benchmark::State& state) {
    // Called before the timed loop, so building the file is not timed.
    const fs::path& file = ScoresFile();
    if (file.empty()) return state.SkipWithError("cannot make the data file");
    for (auto _ : state) {
        BatchUserInterface ui("bench");
        Session session(ui);
        if (!session.OpenDataFile(file, {.read_only = true})) {
            return state.SkipWithError("cannot open the data file");
        }
        session.selection().y_names = {"SCORE1", "SCORE2", "SCORE3", "SCORE4", "SCORE5"};
        CommandText command = CommandText::FromText("/ SQUARE PVALUE 2TAIL PAIRWISE;");
        if (!session.Dispatch("Correlation1Click", &command)) {
            return state.SkipWithError("the run failed");
        }
        benchmark::DoNotOptimize(session.notebook().PageCount());
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}
BENCHMARK(BM_CorrelationSquarePairwise)->Unit(benchmark::kMillisecond);

}  // namespace
