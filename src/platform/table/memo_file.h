#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/table/dbf_header.h"
#include "platform/table/table_status.h"

namespace vorlant {

// Block types of FoxPro memo files: what a block holds.
enum class MemoBlockType : std::uint32_t { kPicture = 0, kText = 1, kObject = 2 };

// Block size of the memo files this module creates.
inline constexpr std::uint32_t kDefaultMemoBlockSize = 64;

// The memo companion of a table: FoxPro .FPT files are read and appended to; dBase
// .DBT files are read only. Blocks are never rewritten in place: a changed memo goes
// to new blocks at the end, so a crash never leaves a record pointing at half a memo.
class MemoFile {
public:
    // Opens an existing memo file; its header is checked before anything is read.
    static TableResult<std::unique_ptr<MemoFile>> Open(const std::filesystem::path& path,
                                                       MemoFormat format, bool writable);
    // Creates an empty FoxPro memo file, replacing any file of that name.
    static TableResult<std::unique_ptr<MemoFile>> Create(
        const std::filesystem::path& path, std::uint32_t block_size = kDefaultMemoBlockSize);

    ~MemoFile();
    MemoFile(const MemoFile&) = delete;
    MemoFile& operator=(const MemoFile&) = delete;

    // Contents of the memo starting at `block` (block 0 means empty). A block outside
    // the file or a length beyond its end gives an error text.
    TableResult<std::string> Read(std::uint32_t block) const;

    // Stores `data` in new blocks and returns the first; empty data gives block 0.
    // Takes the file's header lock so that shared users never hand out one block twice.
    TableResult<std::uint32_t> Append(std::string_view data, MemoBlockType type);

    TableStatus Sync();

    const std::filesystem::path& Path() const { return path_; }
    MemoFormat Format() const { return format_; }
    std::uint32_t BlockSize() const { return block_size_; }

private:
    MemoFile(std::filesystem::path path, int descriptor, MemoFormat format);
    TableResult<std::string> ReadDbt(std::uint64_t offset) const;
    std::uint64_t FileSize() const;

    std::filesystem::path path_;
    int descriptor_ = -1;
    MemoFormat format_ = MemoFormat::kFpt;
    std::uint32_t block_size_ = kDefaultMemoBlockSize;
    bool writable_ = false;
};

}  // namespace vorlant
