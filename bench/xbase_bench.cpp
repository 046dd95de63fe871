#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/bench_folder.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/index_tag.h"

namespace {

using vorlant::IndexTag;
using vorlant::OpenMode;
using vorlant::Table;

constexpr std::uint32_t kRecords = 1'000'000;

// A double X in record order, a double Y and an integer K in no order, a 40-character
// text NAME of random letters and a 40-character text CODE whose first 18 characters
// are the same in every record (the worst case for comparing string keys).
constexpr const char* kDefinitions =
    "X,DOUBLE,10,2;Y,DOUBLE,10,2;K,INTEGER,4;NAME,CHAR,40;"
    "CODE,CHAR,40;AGE,N,3,0";

bool FillTable(const std::filesystem::path& path) {
    if (!vorlant::CreateTable(path, kDefinitions)) return false;
    auto opened = Table::Open(path, OpenMode::kExclusive);
    if (!opened) return false;
    Table& table = **opened;
    std::uint64_t seed = 12345;
    auto draw = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(seed >> 33);
    };
    std::string name(40, ' ');
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        if (!table.Append()) return false;
        (void)table.SetDouble(0, i * 0.5);
        (void)table.SetDouble(1, draw() % 1000000 / 100.0);
        (void)table.SetInteger(2, draw() % 1000);
        for (char& letter : name) letter = static_cast<char>('a' + draw() % 26);
        (void)table.SetText(3, name);
        (void)table.SetText(4, "Respondent number " + std::to_string(draw()) + " of the panel");
        (void)table.SetDouble(5, 18 + draw() % 70);
        if (!table.Post()) return false;
    }
    return static_cast<bool>(table.Close());
}

std::unique_ptr<Table> OpenTable() {
    static std::filesystem::path path = [] {
        std::filesystem::path made = vorlant::bench::BenchFolder() / "VIEWS.DBF";
        if (!FillTable(made)) made.clear();
        return made;
    }();
    if (path.empty()) return nullptr;
    auto opened = Table::Open(path, OpenMode::kExclusive);
    return opened ? std::move(opened).Value() : nullptr;
}

void BuildView(benchmark::State& state, const char* key, const char* condition) {
    auto table = OpenTable();
    if (!table) return state.SkipWithError("cannot write the table");
    std::size_t count = 0;
    for (auto _ : state) {
        auto tag = IndexTag::Build(*table, {"MAIN", key, condition, false});
        if (!tag) return state.SkipWithError(tag.ErrorText().c_str());
        count = (*tag)->Count();
    }
    state.counters["members"] = static_cast<double>(count);
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// The speed goals: a numeric condition with a numeric key, and a string key of SUBSTR of
// a 40-character field.
void BM_ViewNumericConditionNumericKey(benchmark::State& state) {
    BuildView(state, "Y", "X > 125000 .AND. K # 3");
}
void BM_ViewSubstrKeyRandomText(benchmark::State& state) {
    BuildView(state, "SUBSTR(NAME,1,40)", "");
}
void BM_ViewSubstrKeySharedPrefix(benchmark::State& state) {
    BuildView(state, "SUBSTR(CODE,1,40)", "");
}
// The aggregate's key of two break variables.
void BM_ViewAggregateKey(benchmark::State& state) {
    BuildView(state, "STR(AGE,3,0)+STR(K,4,0)", "");
}
BENCHMARK(BM_ViewNumericConditionNumericKey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSubstrKeyRandomText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSubstrKeySharedPrefix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewAggregateKey)->Unit(benchmark::kMillisecond);

// Walking a sorted view with First and Next, as every case reading does.
void BM_WalkSortedView(benchmark::State& state) {
    auto table = OpenTable();
    if (!table) return state.SkipWithError("cannot write the table");
    auto tag = IndexTag::Build(*table, {"MAIN", "SUBSTR(NAME,1,40)", "", false});
    table->SetOrder(tag->get());
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (bool more = table->First(); more; more = table->Next()) sum += table->RecordNumber();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_WalkSortedView)->Unit(benchmark::kMillisecond);

// One edit that moves a record in a view of a million, then the view asked again.
void BM_EditMovesRecordInView(benchmark::State& state) {
    auto table = OpenTable();
    if (!table) return state.SkipWithError("cannot write the table");
    auto tag = IndexTag::Build(*table, {"MAIN", "Y", "", false});
    std::uint32_t record = 1;
    double value = 0;
    for (auto _ : state) {
        if (!table->GoTo(record) || !table->Edit() || !table->SetDouble(1, value) ||
            !table->Post()) {
            return state.SkipWithError("cannot edit");
        }
        benchmark::DoNotOptimize((*tag)->PositionOf(record));
        record = (record - 1 + 7919) % kRecords + 1;
        value = value > 9000 ? 0 : value + 1234.5;
    }
}
BENCHMARK(BM_EditMovesRecordInView)->Unit(benchmark::kMicrosecond);

// Evaluating a condition alone over every record, the cost of a filter pass.
void BM_EvaluateConditionPerRecord(benchmark::State& state) {
    auto table = OpenTable();
    if (!table) return state.SkipWithError("cannot write the table");
    auto compiled = vorlant::Expression::Compile("X > 125000 .AND. K # 3", *table);
    vorlant::Expression& condition = *compiled.expression;
    for (auto _ : state) {
        std::uint32_t met = 0;
        for (std::uint32_t record = 1; record <= kRecords; ++record) {
            met += condition.LogicalOf(record, table->RecordBytes(record)) ? 1 : 0;
        }
        benchmark::DoNotOptimize(met);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_EvaluateConditionPerRecord)->Unit(benchmark::kMillisecond);

}  // namespace
