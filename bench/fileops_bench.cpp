#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_folder.h"
#include "bench/support/generated_table.h"
#include "bench/support/silent_user_interface.h"
#include "core/datafile/data_file.h"
#include "core/datafile/index_view_keeper.h"
#include "transform/fileops/aggregate.h"
#include "transform/fileops/append_records.h"
#include "transform/fileops/match_variables.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr std::uint32_t kCases = 1'000'000;
constexpr std::uint32_t kLookupCases = 100'000;

// A million cases: an integer ID, a break variable G of four values and six doubles.
const fs::path& MillionCases() {
    static const fs::path made = bench::GeneratedTable(
        "FILEOPS.DBF",
        "ID,INTEGER,4;G,N,2,0;A,DOUBLE,8,2;B,DOUBLE,8,2;C,DOUBLE,8,2;D,DOUBLE,8,2;"
        "E,DOUBLE,8,2;F,DOUBLE,8,2",
        kCases, 11, [](Table& table, bench::Draw& draw) {
            (void)table.SetInteger(0, draw.Below(kLookupCases));
            (void)table.SetDouble(1, draw.Below(4));
            for (int field = 2; field < 8; ++field) {
                (void)table.SetDouble(field, draw.Below(100000) / 100.0);
            }
        });
    return made;
}

// A hundred thousand lookup records: every ID once, with two variables to add.
const fs::path& LookupCases() {
    static const fs::path made =
        bench::GeneratedTable("LOOKUP.DBF", "ID,INTEGER,4;TOWN,C,12;INCOME,DOUBLE,8,2",
                              kLookupCases, 13, [n = 0](Table& table, bench::Draw& draw) mutable {
                                  (void)table.SetInteger(0, n++);
                                  (void)table.SetText(1, "Town " + std::to_string(draw.Below(500)));
                                  (void)table.SetDouble(2, draw.Below(1000000) / 100.0);
                              });
    return made;
}

// A fresh copy of the million cases opened as the data file.
struct RunFixture {
    bench::SilentUserInterface ui;
    IndexViewKeeper keeper;
    DataFile file{DataFileServices{ui, {}, nullptr, &keeper}};
    fs::path path;

    RunFixture() {
        const fs::path& source = MillionCases();
        path = source.parent_path() / "FILERUN.DBF";
        for (const char* extension : {".STR", ".IDX"}) {
            std::error_code error;
            fs::remove(fs::path(path).replace_extension(extension), error);
        }
        fs::copy_file(source, path, fs::copy_options::overwrite_existing);
        file.Open(path);
    }
};

template <typename Operation>
void FileRun(benchmark::State& state, const Operation& operation) {
    (void)LookupCases();
    for (auto _ : state) {
        state.PauseTiming();
        auto fixture = std::make_unique<RunFixture>();
        state.ResumeTiming();
        bool done = operation(fixture->file);
        fixture->file.Close();
        state.PauseTiming();
        if (!done) state.SkipWithError("the operation failed");
        fixture.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCases);
}

// AGGREGATE of six variables with every statistic by a break variable of four values.
void BM_AggregateSixByFourGroups(benchmark::State& state) {
    FileRun(state, [](DataFile& file) {
        AggregateRequest request{
            {"A", "B", "C", "D", "E", "F"}, {"G"}, bench::BenchFolder() / "AGGOUT.DBF", {}};
        request.statistics.fill(true);
        return Aggregate(file, request);
    });
}
BENCHMARK(BM_AggregateSixByFourGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

// APPENDFROM of a second million cases of the same fields.
void BM_AppendAMillionCases(benchmark::State& state) {
    FileRun(state, [](DataFile& file) { return AppendRecords(file, MillionCases()).has_value(); });
}
BENCHMARK(BM_AppendAMillionCases)->Unit(benchmark::kMillisecond)->Iterations(3);

// MATCH of the million cases with the hundred thousand lookup records on an integer key.
void BM_MatchOnAnIntegerKey(benchmark::State& state) {
    FileRun(state, [](DataFile& file) {
        return MatchVariables(file, {LookupCases(), {"ID"}, {}}).has_value();
    });
}
BENCHMARK(BM_MatchOnAnIntegerKey)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
