/*
 * Reads and appends memo blocks in a table's companion file through a raw file descriptor. Open
 * reads the first 32 header bytes and takes the block size from them: big-endian at byte 6 for
 * FPT, little-endian at byte 20 for DBT. Read turns a block number into a byte offset and reads an
 * FPT block, whose 8-byte header holds a big-endian length. For DBT files it hands over to
 * ReadDbt, which handles the length-prefixed dBase IV layout and the mark-terminated dBase III
 * layout. Append locks the first four header bytes, reads the next-free-block pointer, writes the
 * block and then moves the pointer on. Only created FPT files, or FPT files opened writable,
 * accept appends.
 */
#include "platform/table/memo_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/table/byte_order.h"
#include "platform/table/table_files.h"

namespace vorlant {
namespace {

constexpr std::uint32_t kMemoHeaderSize = 512;
constexpr std::uint32_t kBlockHeaderSize = 8;
constexpr std::uint32_t kDbtBlockSize = 512;
constexpr char kDbtEnd = 0x1A;
// dBase IV marks the start of a used block with these bytes.
constexpr std::string_view kDbase4BlockMark("\xFF\xFF\x08\x00", 4);

// Ceiling division: 520 bytes in 64-byte blocks give (520 + 63) / 64 = 9 blocks.
std::uint32_t BlocksFor(std::uint64_t bytes, std::uint32_t block_size) {
    return static_cast<std::uint32_t>((bytes + block_size - 1) / block_size);
}

}  // namespace

MemoFile::MemoFile(std::filesystem::path path, int descriptor, MemoFormat format)
    : path_(std::move(path)), descriptor_(descriptor), format_(format) {}

MemoFile::~MemoFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

TableResult<std::unique_ptr<MemoFile>> MemoFile::Open(const std::filesystem::path& path,
                                                      MemoFormat format, bool writable) {
    int descriptor = ::open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (descriptor < 0) return SystemFailure("open the memo file", path);
    std::unique_ptr<MemoFile> memo(new MemoFile(path, descriptor, format));
    // A DBT file stays unwritable even when writable use is asked for, so Append refuses it.
    memo->writable_ = writable && format == MemoFormat::kFpt;

    std::array<char, 32> header{};
    // A file shorter than the 32 bytes about to be read is rejected before any header value is
    // used.
    if (memo->FileSize() < header.size()) {
        return TableStatus::Failure(fmt::format("The memo file {} is truncated", path.string()));
    }
    if (TableStatus status = ReadAt(descriptor, 0, header.data(), header.size(), path); !status) {
        return status;
    }
    if (format == MemoFormat::kFpt) {
        memo->block_size_ = LoadBig16(header.data() + 6);
        // A block size of 0 would place every block number at offset 0.
        if (memo->block_size_ == 0) {
            return TableStatus::Failure(
                fmt::format("The memo file {} is damaged (block size 0)", path.string()));
        }
    } else {
        std::uint16_t block_size = LoadLittle16(header.data() + 20);
        // A DBT block size that is not a multiple of 64 of at least 64 falls back to 512: 0, 32 or
        // 100 give 512, while 1024 is kept.
        memo->block_size_ = block_size >= 64 && block_size % 64 == 0 ? block_size : kDbtBlockSize;
    }
    return memo;
}

TableResult<std::unique_ptr<MemoFile>> MemoFile::Create(const std::filesystem::path& path,
                                                        std::uint32_t block_size) {
    int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return SystemFailure("create the memo file", path);
    std::unique_ptr<MemoFile> memo(new MemoFile(path, descriptor, MemoFormat::kFpt));
    memo->writable_ = true;
    memo->block_size_ = block_size;
    std::string header(kMemoHeaderSize, '\0');
    // The free pointer starts at the first block after the 512-byte header; with 64-byte blocks
    // that is block 8.
    StoreBig32(header.data(), BlocksFor(kMemoHeaderSize, block_size));
    StoreBig16(header.data() + 6, static_cast<std::uint16_t>(block_size));
    if (TableStatus status = WriteAt(descriptor, 0, header.data(), header.size(), path); !status) {
        return status;
    }
    return memo;
}

std::uint64_t MemoFile::FileSize() const {
    return DescriptorSize(descriptor_);
}

TableResult<std::string> MemoFile::Read(std::uint32_t block) const {
    // Block 0 stands for the empty memo and is never read from the file.
    if (block == 0) return std::string();
    std::uint64_t offset = static_cast<std::uint64_t>(block) * block_size_;
    std::uint64_t size = FileSize();
    // A block must start past the header (the 512-byte FPT header, or the first block of a DBT
    // file) and leave room for an 8-byte block header. With 64-byte blocks, FPT block 7 (offset
    // 448) is refused.
    if (offset < (format_ == MemoFormat::kFpt ? kMemoHeaderSize : block_size_) ||
        offset + kBlockHeaderSize > size) {
        return TableStatus::Failure(
            fmt::format("The memo file {} has no block {} (damaged file?)", path_.string(), block));
    }
    if (format_ == MemoFormat::kDbt) return ReadDbt(offset);

    std::array<char, kBlockHeaderSize> header{};
    if (TableStatus status = ReadAt(descriptor_, offset, header.data(), header.size(), path_);
        !status) {
        return status;
    }
    std::uint32_t length = LoadBig32(header.data() + 4);
    // The length is compared with the bytes that remain rather than added to the offset, so a huge
    // stored length cannot wrap the sum. The earlier check guarantees that the subtraction does
    // not underflow.
    if (length > size - offset - kBlockHeaderSize) {
        return TableStatus::Failure(
            fmt::format("The memo in block {} of {} runs past the end of the file (damaged file?)",
                        block, path_.string()));
    }
    std::string data(length, '\0');
    if (TableStatus status =
            ReadAt(descriptor_, offset + kBlockHeaderSize, data.data(), length, path_);
        !status) {
        return status;
    }
    return data;
}

TableResult<std::string> MemoFile::ReadDbt(std::uint64_t offset) const {
    std::uint64_t size = FileSize();
    std::array<char, kBlockHeaderSize> header{};
    if (TableStatus status = ReadAt(descriptor_, offset, header.data(), header.size(), path_);
        !status) {
        return status;
    }
    // A dBase IV block starts with the mark; its stored length counts the 8-byte block header,
    // which is why 8 is subtracted from the data size.
    if (std::string_view(header.data(), 4) == kDbase4BlockMark) {
        std::uint32_t length = LoadLittle32(header.data() + 4);
        // A length below 8 would underflow when the header size is taken away.
        if (length < kBlockHeaderSize ||
            length - kBlockHeaderSize > size - offset - kBlockHeaderSize) {
            return TableStatus::Failure(fmt::format(
                "A memo of {} has an impossible length (damaged file?)", path_.string()));
        }
        std::string data(length - kBlockHeaderSize, '\0');
        if (TableStatus status =
                ReadAt(descriptor_, offset + kBlockHeaderSize, data.data(), data.size(), path_);
            !status) {
            return status;
        }
        return data;
    }
    // dBase III: the memo runs to the end-of-text mark.
    std::string data;
    std::array<char, kDbtBlockSize> chunk{};
    // dBase III memos are read in 512-byte chunks until the end mark appears; with no mark, the
    // memo runs to the end of the file.
    while (offset < size) {
        std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - offset));
        if (TableStatus status = ReadAt(descriptor_, offset, chunk.data(), count, path_); !status) {
            return status;
        }
        std::string_view part(chunk.data(), count);
        std::size_t end = part.find(kDbtEnd);
        // When the mark is absent, end is npos and substr keeps the whole chunk.
        data.append(part.substr(0, end));
        if (end != std::string_view::npos) break;
        offset += count;
    }
    return data;
}

TableResult<std::uint32_t> MemoFile::Append(std::string_view data, MemoBlockType type) {
    // Empty data takes no block and gives block 0, which Read returns as an empty memo.
    if (data.empty()) return std::uint32_t{0};
    if (!writable_) {
        return TableStatus::Failure(fmt::format(
            "The memo file {} cannot be written (dBase memo files are read only)", path_.string()));
    }
    // The stored length is 32 bits, and the whole block, including its 8-byte header, must stay
    // within that range.
    if (data.size() > 0xFFFFFFFFULL - kBlockHeaderSize) {
        return TableStatus::Failure("A memo cannot exceed 4 GB");
    }
    // Locking the first four bytes, where the free pointer lives, serialises appends among all
    // users of the file; the Unlock guard releases the lock on every return path below.
    if (!LockRange(descriptor_, 0, 4, true)) return SystemFailure("lock the memo file", path_);
    struct Unlock {
        int descriptor;
        ~Unlock() { UnlockRange(descriptor, 0, 4); }
    } unlock{descriptor_};

    std::array<char, 4> next_bytes{};
    if (TableStatus status = ReadAt(descriptor_, 0, next_bytes.data(), 4, path_); !status) {
        return status;
    }
    std::uint32_t first_free = BlocksFor(kMemoHeaderSize, block_size_);
    // A pointer below the first block after the header, such as 0, is raised to that block so that
    // the header is never overwritten.
    std::uint32_t block = std::max(LoadBig32(next_bytes.data()), first_free);
    // The free pointer never lies beyond the blocks the file holds; trusting one that
    // does would write far past the end (a sparse file of any size).
    if (block > BlocksFor(std::max<std::uint64_t>(FileSize(), kMemoHeaderSize), block_size_)) {
        return TableStatus::Failure(fmt::format(
            "The memo file {} is damaged (its next free block {} lies past the end of the file)",
            path_.string(), block));
    }
    // The block header is counted with the data: 100 bytes in 64-byte blocks need (108 + 63) / 64
    // = 2 blocks, so a pointer at block 8 moves to 10.
    std::uint64_t needed_blocks = BlocksFor(kBlockHeaderSize + data.size(), block_size_);
    // The new free pointer must still fit in 32 bits.
    if (block + needed_blocks > 0xFFFFFFFFULL) return TableStatus::Failure("The memo file is full");

    std::array<char, kBlockHeaderSize> header{};
    // The block header holds the type and then the length, both big-endian; Read takes the length
    // from byte 4.
    StoreBig32(header.data(), static_cast<std::uint32_t>(type));
    StoreBig32(header.data() + 4, static_cast<std::uint32_t>(data.size()));
    std::uint64_t offset = static_cast<std::uint64_t>(block) * block_size_;
    // Contents first, then the header's free pointer: a crash in between leaves unused
    // blocks, never a pointer to blocks that were not written.
    if (TableStatus status = WriteAt(descriptor_, offset, header.data(), header.size(), path_);
        !status) {
        return status;
    }
    if (TableStatus status =
            WriteAt(descriptor_, offset + kBlockHeaderSize, data.data(), data.size(), path_);
        !status) {
        return status;
    }
    StoreBig32(next_bytes.data(), static_cast<std::uint32_t>(block + needed_blocks));
    if (TableStatus status = WriteAt(descriptor_, 0, next_bytes.data(), 4, path_); !status) {
        return status;
    }
    return block;
}

TableStatus MemoFile::Sync() {
    // Files that cannot be written have nothing to flush and always succeed.
    if (writable_ && ::fdatasync(descriptor_) != 0) return SystemFailure("write", path_);
    return {};
}

}  // namespace vorlant
