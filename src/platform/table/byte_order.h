/*
 * Reads and writes unsigned 16- and 32-bit integers at any address in a fixed byte order, whatever
 * the host's order. The loaders copy the bytes into an unsigned char array with memcpy and build
 * the value with shifts. The storers write one byte at a time. For example, the bytes 01 02 load
 * as 0x0201 little-endian and as 0x0102 big-endian.
 */
#pragma once

#include <cstdint>
#include <cstring>

namespace vorlant {

// Table files are little-endian except the memo file headers, which are big-endian;
// these read and write integers at unaligned addresses either way.

inline std::uint32_t LoadLittle32(const char* bytes) {
    // Copying into unsigned char keeps bytes of 0x80 and above from sign-extending when shifted.
    unsigned char b[4];
    std::memcpy(b, bytes, 4);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

inline std::uint16_t LoadLittle16(const char* bytes) {
    unsigned char b[2];
    std::memcpy(b, bytes, 2);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

inline std::uint32_t LoadBig32(const char* bytes) {
    unsigned char b[4];
    std::memcpy(b, bytes, 4);
    return static_cast<std::uint32_t>(b[3]) | static_cast<std::uint32_t>(b[2]) << 8 |
           static_cast<std::uint32_t>(b[1]) << 16 | static_cast<std::uint32_t>(b[0]) << 24;
}

inline std::uint16_t LoadBig16(const char* bytes) {
    unsigned char b[2];
    std::memcpy(b, bytes, 2);
    return static_cast<std::uint16_t>(b[1] | b[0] << 8);
}

inline void StoreLittle32(char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void StoreLittle16(char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<char>(value & 0xFF);
    bytes[1] = static_cast<char>(value >> 8);
}

inline void StoreBig32(char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[3 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void StoreBig16(char* bytes, std::uint16_t value) {
    bytes[1] = static_cast<char>(value & 0xFF);
    bytes[0] = static_cast<char>(value >> 8);
}

}  // namespace vorlant
