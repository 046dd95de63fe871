#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"

namespace {

using vorlant::OpenMode;
using vorlant::Table;

constexpr std::uint32_t kRecords = 1'000'000;

// Twenty fields of the kinds a data file holds: doubles, numerics, integers, text, a
// date and a logical.
constexpr const char* kDefinitions =
    "ID,INTEGER,4;X1,DOUBLE,10,2;X2,DOUBLE,10,2;X3,DOUBLE,10,2;X4,DOUBLE,10,2;X5,DOUBLE,10,2;"
    "X6,DOUBLE,10,2;N1,N,10,2;N2,N,10,2;N3,N,10,2;N4,N,10,2;N5,N,10,2;C1,CHAR,12;C2,CHAR,12;"
    "C3,CHAR,12;C4,CHAR,12;BORN,DATE,8;OK,LOGICAL,1;K1,INTEGER,4;K2,INTEGER,4";

// Creates a table of kRecords records through the cursor, as a data import would.
bool FillTable(const std::filesystem::path& path) {
    if (!vorlant::CreateTable(path, kDefinitions)) return false;
    auto opened = Table::Open(path, OpenMode::kExclusive);
    if (!opened) return false;
    Table& table = **opened;
    const std::string texts[] = {"alpha", "beta", "gamma", "delta"};
    for (std::uint32_t i = 0; i < kRecords; ++i) {
        if (!table.Append()) return false;
        double x = i * 0.25;
        (void)table.SetInteger(0, i);
        for (int f = 1; f <= 6; ++f) (void)table.SetDouble(f, x + f);
        for (int f = 7; f <= 11; ++f)
            (void)table.SetDouble(f, static_cast<double>(i % 100000) + f / 100.0);
        for (int f = 12; f <= 15; ++f) (void)table.SetText(f, texts[(i + f) % 4]);
        (void)table.SetDouble(16, 36526 + i % 20000);
        (void)table.SetBoolean(17, i % 2 == 0);
        (void)table.SetInteger(18, i % 7);
        (void)table.SetInteger(19, i % 11);
        if (!table.Post()) return false;
    }
    return static_cast<bool>(table.Close());
}

const std::filesystem::path& ReadTable() {
    static std::filesystem::path path = [] {
        std::filesystem::path made = vorlant::bench::BenchFolder() / "READ.DBF";
        if (!FillTable(made)) made.clear();
        return made;
    }();
    return path;
}

std::uint64_t DataBytes() {
    return std::filesystem::file_size(ReadTable());
}

// Appending a million records of twenty fields each through Append, Set and Post.
void BM_Append1MRecords(benchmark::State& state) {
    std::filesystem::path path = vorlant::bench::BenchFolder() / "APPEND.DBF";
    for (auto _ : state) {
        if (!FillTable(path)) state.SkipWithError("cannot write the table");
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Append1MRecords)->Unit(benchmark::kMillisecond)->Iterations(1);

// The yardstick: reading the same file from start to end with read() in 1 MiB pieces.
void BM_PlainSequentialRead(benchmark::State& state) {
    if (ReadTable().empty()) return state.SkipWithError("cannot write the table");
    std::vector<char> buffer(1 << 20);
    for (auto _ : state) {
        int descriptor = ::open(ReadTable().c_str(), O_RDONLY);
        std::uint64_t total = 0;
        for (ssize_t count; (count = ::read(descriptor, buffer.data(), buffer.size())) > 0;) {
            total += static_cast<std::uint64_t>(count);
            benchmark::DoNotOptimize(buffer.data());
        }
        ::close(descriptor);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataBytes()));
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

std::unique_ptr<Table> OpenForReading() {
    auto opened = Table::Open(ReadTable(), OpenMode::kReadOnly);
    return opened ? std::move(opened).Value() : nullptr;
}

// One field of every record through the raw record pointer, as views and expression
// passes read. `field` names the field; `reopen` includes opening and mapping the file
// in every pass, as the plain read pays for its system calls.
double SumField(const Table& table, int field) {
    const vorlant::FieldInfo& info = table.Field(field);
    double sum = 0;
    for (std::uint32_t record = 1; record <= table.PhysicalRecordCount(); ++record) {
        sum += vorlant::FieldDouble(info, table.RecordBytes(record));
    }
    return sum;
}

void ReadFieldRaw(benchmark::State& state, const char* name, bool reopen) {
    if (ReadTable().empty()) return state.SkipWithError("cannot write the table");
    auto table = OpenForReading();
    int field = table->FieldIndex(name);
    for (auto _ : state) {
        if (reopen) table = OpenForReading();
        benchmark::DoNotOptimize(SumField(*table, field));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataBytes()));
}

void BM_DoubleFieldRaw(benchmark::State& state) {
    ReadFieldRaw(state, "X3", false);
}
void BM_DoubleFieldRawOpenEachPass(benchmark::State& state) {
    ReadFieldRaw(state, "X3", true);
}
void BM_NumericFieldRaw(benchmark::State& state) {
    ReadFieldRaw(state, "N2", false);
}
void BM_NumericFieldRawOpenEachPass(benchmark::State& state) {
    ReadFieldRaw(state, "N2", true);
}
BENCHMARK(BM_DoubleFieldRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DoubleFieldRawOpenEachPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericFieldRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericFieldRawOpenEachPass)->Unit(benchmark::kMillisecond);

// The same through the cursor (First, Next, GetDouble), as the case reading walks it.
void ReadFieldCursor(benchmark::State& state, const char* name) {
    if (ReadTable().empty()) return state.SkipWithError("cannot write the table");
    auto table = OpenForReading();
    int field = table->FieldIndex(name);
    for (auto _ : state) {
        double sum = 0;
        for (table->First(); !table->Eof(); table->Next()) sum += table->GetDouble(field);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * DataBytes()));
}

void BM_DoubleFieldCursor(benchmark::State& state) {
    ReadFieldCursor(state, "X3");
}
void BM_NumericFieldCursor(benchmark::State& state) {
    ReadFieldCursor(state, "N2");
}
BENCHMARK(BM_DoubleFieldCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NumericFieldCursor)->Unit(benchmark::kMillisecond);

}  // namespace
