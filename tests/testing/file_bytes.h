#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vorlant::testing {

// The whole content of a file as bytes; empty when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::stringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

}  // namespace vorlant::testing
