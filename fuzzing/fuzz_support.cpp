/*
 * Shared helpers for the fuzz targets: splitting one input into several file parts, a per-process
 * folder where inputs are written and removed by name, and a small sample table built once. Every
 * helper reaches the folder through PrivateFolder, so the first call of any of them creates it.
 * SampleTable's first call writes SAMPLE.DBF there and reopens it read-only. Any failure while
 * setting these up aborts the process instead of returning an error.
 */
#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/table/table_operations.h"
#include "testing/temporary_folder.h"

namespace vorlant::fuzzing {

// The loop stops one part short of count so the last part keeps the rest, separators included.
// Example: count 2 on "a<sep>b<sep>c" gives "a" and "b<sep>c"; on "a" it gives "a" and, from
// resize, an empty view.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        std::size_t at = input.find(kPartSeparator);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kPartSeparator.size());
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

const std::filesystem::path& PrivateFolder() {
    // The function-local static is created on the first call, so every helper shares one folder
    // for the whole process.
    static const testing::TemporaryFolder folder;
    if (folder.path().empty()) std::abort();  // nowhere safe to write: stop the run
    return folder.path();
}

std::filesystem::path WriteInputFile(std::string_view name, std::string_view bytes) {
    std::filesystem::path path = PrivateFolder() / std::string(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // An unflushed write aborts, because the target would otherwise read bytes other than its
    // input.
    if (!out.flush()) std::abort();
    return path;
}

void RemoveInputFile(std::string_view name) {
    std::error_code ignored;
    std::filesystem::remove(PrivateFolder() / std::string(name), ignored);
}

namespace {

void Require(const TableStatus& status) {
    if (!status.Ok()) std::abort();
}

std::unique_ptr<Table> MakeSampleTable() {
    const std::filesystem::path path = PrivateFolder() / "SAMPLE.DBF";
    Require(CreateTable(path, kSampleFields));
    auto table = Table::Open(path, OpenMode::kExclusive);
    if (!table.Ok()) std::abort();
    Table& t = **table;
    const char* names[] = {"Anna", "", "Bert Smith", "Chloé"};
    for (int i = 0; i < 4; ++i) {
        Require(t.Append());
        if (i != 1) {  // record 2 keeps every field empty
            Require(t.SetDouble(0, 20 + 11 * i));
            Require(t.SetDouble(1, 1 + i % 2));
            Require(t.SetDouble(2, 1000.25 * i));
            Require(t.SetText(3, names[i]));
            Require(t.SetDouble(4, 30000 + 400 * i));
            Require(t.SetBoolean(5, i % 2 == 0));
            Require(t.SetInteger(6, -7 + 5 * i));
            Require(t.SetText(7, "memo of case " + std::to_string(i + 1)));
            Require(t.SetDouble(8, 40000.5 + i));
            Require(t.SetDouble(9, 0.5 * i));
        }
        Require(t.Post());
    }
    Require(t.Close());
    auto reopened = Table::Open(path, OpenMode::kReadOnly);
    if (!reopened.Ok()) std::abort();
    return std::move(*reopened);
}

}  // namespace

Table& SampleTable() {
    static const std::unique_ptr<Table> table = MakeSampleTable();
    return *table;
}

Dictionary SampleTableDictionary() {
    const Table& table = SampleTable();
    return Dictionary::FromFields({table.Fields().begin(), table.Fields().end()});
}

}  // namespace vorlant::fuzzing
