#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_folder.h"
#include "bench/support/silent_user_interface.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/companion_files.h"
#include "core/dictionary/label_set_files.h"
#include "core/dictionary/structure_file.h"
#include "core/ui/user_interface.h"
#include "platform/table/table_operations.h"

namespace {

namespace fs = std::filesystem;
using namespace vorlant;

constexpr int kVariables = 2000;
constexpr int kCases = 200;

// A 2000-variable table with every companion full: descriptions, formulas and long
// descriptions for every variable, five labels each, a label link on every tenth, and
// twenty sets of a hundred members.
fs::path MakeDataFile() {
    fs::path path = bench::BenchFolder() / "WIDE.DBF";
    std::string definitions;
    for (int i = 0; i < kVariables; ++i) definitions += "V" + std::to_string(i) + ",N,8,2;";
    if (!CreateTable(path, definitions)) return {};
    auto table = Table::Open(path, OpenMode::kExclusive);
    if (!table) return {};
    for (int record = 0; record < kCases; ++record) {
        (void)(*table)->Append();
        for (int field = 0; field < kVariables; ++field) {
            (void)(*table)->SetDouble(field, record + field * 0.01);
        }
        (void)(*table)->Post();
    }
    (void)(*table)->Close();

    std::vector<FieldInfo> fields((*table)->Fields().begin(), (*table)->Fields().end());
    Dictionary dictionary = Dictionary::FromFields(fields);
    for (int i = 0; i < kVariables; ++i) {
        VariableInfo& info = dictionary.variables[static_cast<std::size_t>(i)];
        info.description = "Question " + std::to_string(i) + " of the yearly survey";
        info.long_description = "Asked of every respondent\r\nsince the second wave";
        info.formula = "V0*2+" + std::to_string(i);
        info.missing1 = "9";
        info.missing3 = "99";
        if (i % 10 == 1) {
            info.label_link = i - 1;
        } else {
            for (int value = 1; value <= 5; ++value) {
                info.value_labels.push_back(std::to_string(value) + " = 'Answer " +
                                            std::to_string(value) + "'");
            }
        }
    }
    for (int set = 0; set < 20; ++set) {
        VariableSet variable_set{"Block " + std::to_string(set), {}};
        for (int member = 0; member < 100; ++member) {
            variable_set.members.push_back(fmt::format("V{}", set * 100 + member));
        }
        dictionary.sets.push_back(variable_set);
    }
    dictionary.security.password_slot = HashPassword("secret").value_or("");
    if (!SaveStructure2(CompanionPath(path, "STR"), dictionary) ||
        !SaveValueLabels(CompanionPath(path, "VLB"), dictionary) ||
        !SaveVariableSets(CompanionPath(path, "SET"), dictionary.sets)) {
        return {};
    }
    return path;
}

// Made once per run and removed at exit.
struct WideDataFile {
    fs::path path = MakeDataFile();
    ~WideDataFile() {
        std::error_code error;
        if (!path.empty()) fs::remove_all(path.parent_path(), error);
    }
};

const fs::path& WideFile() {
    static const WideDataFile file;
    return file.path;
}

// Opening reads the table's header and all three companions; the password is checked
// only when a right is refused, so it costs nothing here.
void BM_OpenDataFileWithFullCompanions(benchmark::State& state) {
    const fs::path& path = WideFile();
    if (path.empty()) {
        state.SkipWithError("could not make the data file");
        return;
    }
    bench::SilentUserInterface ui(Choice::kNo);
    DataFile file(DataFileServices{ui, {}, nullptr, nullptr});
    file.SetPasswordSources({"WIDE.DBF", "--verbose"}, "");
    for (auto _ : state) {
        if (!file.Open(path)) state.SkipWithError("open failed");
        benchmark::DoNotOptimize(file.dictionary().variables.data());
    }
    state.counters["variables"] = file.dictionary().size();
}
BENCHMARK(BM_OpenDataFileWithFullCompanions)->Unit(benchmark::kMillisecond);

// The one costly step a protected file may need: checking the arguments against the
// password hash when a right is refused.
void BM_FullAccessCheck(benchmark::State& state) {
    Security security;
    security.password_slot = HashPassword("secret").value_or("");
    std::vector<std::string> arguments = {"WIDE.DBF", "KEY=secret"};
    for (auto _ : state) {
        benchmark::DoNotOptimize(FullAccessGranted(security, arguments, ""));
    }
}
BENCHMARK(BM_FullAccessCheck)->Unit(benchmark::kMillisecond);

}  // namespace
