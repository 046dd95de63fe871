/*
 * Test helpers for the table tests: a temporary folder object that owns a fresh directory,
 * whole-file byte reads and writes, and wrappers that open or create a table and turn a failure
 * into a test failure. Tables made by CreateAndOpen are opened exclusively, which the
 * exclusive-only operations rely on.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/table/table.h"
#include "platform/table/table_operations.h"

namespace vorlant::testing {

// A private folder under the system's temporary folder, removed with its contents.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlant-table-XXXXXX").string();
        // mkdtemp replaces the XXXXXX with a unique suffix and creates the directory.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code overload keeps the destructor from throwing if removal fails.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copies are deleted so that no two objects remove the same folder.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
    const std::filesystem::path& Path() const { return path_; }

    // Names of the files in the folder, sorted.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A missing or unreadable file yields an empty string, since the stream iterator starts at its
    // end.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    // Truncation replaces any earlier content completely.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Opens a table, failing the test with the table's error text when it cannot.
inline std::unique_ptr<Table> OpenOrFail(const std::filesystem::path& path,
                                         OpenMode mode = OpenMode::kExclusive) {
    auto table = Table::Open(path, mode);
    // The failure is non-fatal, so the test goes on and receives nullptr.
    EXPECT_TRUE(table.Ok()) << table.ErrorText();
    return table ? std::move(table).Value() : nullptr;
}

// Creates a table and opens it exclusively.
inline std::unique_ptr<Table> CreateAndOpen(const std::filesystem::path& path,
                                            std::string_view definitions) {
    TableStatus created = CreateTable(path, definitions);
    EXPECT_TRUE(created.Ok()) << created.ErrorText();
    // Opening is tried even if creation failed, so both errors are reported.
    return OpenOrFail(path);
}

}  // namespace vorlant::testing
