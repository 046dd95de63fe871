/*
 * Creates a uniquely named folder for one run with mkdtemp, and on destruction removes it with all
 * its contents unless it is marked as kept.
 */
#include "platform/files/run_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <system_error>

namespace vorlant {

RunFolder::RunFolder(const std::string& prefix) {
    const char* environment = std::getenv("TMPDIR");
    std::filesystem::path base = environment != nullptr && environment[0] == '/'
                                     ? std::filesystem::path(environment)
                                     : std::filesystem::path("/tmp");
    // mkdtemp rewrites the six X's in place, so on success pattern holds the created name; on
    // failure path_ stays empty.
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    // mkdtemp creates the folder with mode 0700.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

RunFolder::~RunFolder() {
    if (path_.empty() || keep_) return;
    std::error_code error;
    // Removal errors are swallowed, since a destructor has nowhere to report them.
    std::filesystem::remove_all(path_, error);
}

}  // namespace vorlant
