#pragma once

#include <cstdint>
#include <filesystem>

#include "bench/support/bench_folder.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"

namespace vorlant::bench {

// The program's own generator (seed = seed x 134775813 + 1), so generated data are the
// same in every run.
class Draw {
public:
    explicit Draw(std::uint32_t seed) : seed_(seed) {}
    // A whole number below `below`.
    std::uint32_t Below(std::uint32_t below) {
        seed_ = seed_ * 134775813U + 1U;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(seed_) * below) >> 32);
    }

private:
    std::uint32_t seed_;
};

// A table `name` in the bench folder with the fields of `definition` and `cases` records,
// each written by fill(table, draw) between Append and Post; an empty path when making it
// failed.
template <typename Fill>
std::filesystem::path GeneratedTable(const char* name, const char* definition, std::uint32_t cases,
                                     std::uint32_t seed, Fill fill) {
    const std::filesystem::path made = BenchFolder() / name;
    if (!CreateTable(made, definition)) return {};
    auto table = Table::Open(made, OpenMode::kExclusive);
    if (!table) return {};
    Draw draw(seed);
    for (std::uint32_t i = 0; i < cases; ++i) {
        (void)(*table)->Append();
        fill(**table, draw);
        (void)(*table)->Post();
    }
    (void)(*table)->Close();
    return made;
}

}  // namespace vorlant::bench
