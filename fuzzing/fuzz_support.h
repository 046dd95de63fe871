#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "platform/table/table.h"

namespace vorlant::fuzzing {

// Parts of one input that stand for several files (a table and its memo file) are
// joined by this line; seeds are written that way, and mutations may move it.
inline constexpr std::string_view kPartSeparator = "\n=====PART=====\n";

// The input as text.
inline std::string_view InputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The first `count` parts of `input` split at kPartSeparator; missing parts are empty
// and the last part keeps any further separators.
std::vector<std::string_view> SplitParts(std::string_view input, std::size_t count);

// The process's private folder (mkdtemp, mode 0700, removed at exit): readers that
// take a path read their input from there, never from a fixed name in /tmp.
const std::filesystem::path& PrivateFolder();

// Writes `bytes` as `name` in the private folder, replacing an earlier file, and
// returns its path.
std::filesystem::path WriteInputFile(std::string_view name, std::string_view bytes);

// Removes `name` from the private folder when it is there.
void RemoveInputFile(std::string_view name);

// Fields of every type the table engine writes, for readers that need a table.
inline constexpr std::string_view kSampleFields =
    "AGE,N,3,0;SEX,N,1,0;INCOME,DOUBLE,8,2;NAME,C,20;BORN,DATE,8;OK,LOGICAL,1;"
    "COUNT,INTEGER,4;NOTE,MEMO,10;SEEN,T,8;W,F,6,1";

// A table of those fields with a few records (some of them empty), created once in the
// private folder and kept open read-only for the whole run.
Table& SampleTable();

// The dictionary the sample table has before any companion file is read.
Dictionary SampleTableDictionary();

}  // namespace vorlant::fuzzing
