/*
 * Gives a test its own folder, made by mkdtemp from a pattern under the system temporary folder,
 * and removes it with everything inside when the object goes.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vorlant::testing {

// A fresh private folder under the system's temporary folder, removed with the object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlant-test-XXXXXX").string();
        // If mkdtemp fails, path_ stays empty and the destructor then removes nothing.
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace vorlant::testing
