#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace vorlant::bench {

// A private folder for the generated data of one benchmark program, removed when the
// program ends.
inline const std::filesystem::path& BenchFolder() {
    static struct Holder {
        Holder() {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "vorlant-bench-XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
        }
        ~Holder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    } holder;
    return holder.path;
}

}  // namespace vorlant::bench
