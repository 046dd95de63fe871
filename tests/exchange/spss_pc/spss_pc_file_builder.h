/*
 * Builds SPSS/PC+ system file bytes for the tests. The layout is a 432-byte header, one 32-byte
 * record per PcRecord, and a labels record holding the given label area. The caller's data bytes
 * follow unchanged, so counts and offsets can be made to disagree with the data.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vorlant::testing {

// Lays out an SPSS/PC+ system file byte by byte from the format's description, apart
// from the program's writer, so the reader is checked against files made another way.
struct PcRecord {
    std::string name;  // 8 characters after padding
    std::uint8_t format = 5;
    std::uint8_t width = 8;
    std::uint8_t decimals = 0;
    double missing = -1.66e308;
    std::uint32_t label_position = 0;
    std::uint32_t labels_start = 0;
    std::uint32_t labels_end = 0;
};

// Grows the string with zeros if needed, then writes width bytes, low byte first. For example, 432
// with width 4 gives B0 01 00 00; any bits beyond width bytes are dropped.
inline void PutWord(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
    if (bytes.size() < at + width) bytes.resize(at + width, '\0');
    for (std::size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Copies the double's bytes in the order the machine holds them.
inline std::string DoubleBytes(double value) {
    std::string bytes(8, '\0');
    std::memcpy(bytes.data(), &value, 8);
    return bytes;
}

inline std::string PcSystemFile(const std::vector<PcRecord>& records, const std::string& area,
                                const std::string& data, std::uint32_t cases,
                                bool compressed = false) {
    std::string bytes(432, '\0');
    std::size_t labels_at = 432 + 32 * records.size();
    // Rounds the area plus at least one blank up to a multiple of 8, then adds the 8-byte labels
    // header: 31 bytes give 40, and an empty area gives 16.
    std::size_t labels_size = (area.size() + 8) / 8 * 8 + 8;
    // The words at 16, 24 and 32 hold 432, the offset where labels start, and the offset where
    // data start.
    PutWord(bytes, 16, 432, 4);
    PutWord(bytes, 24, static_cast<std::uint32_t>(labels_at), 4);
    PutWord(bytes, 32, static_cast<std::uint32_t>(labels_at + labels_size), 4);
    bytes.replace(258, 6, "PCSPSS");
    PutWord(bytes, 338, compressed ? 1 : 0, 2);
    PutWord(bytes, 340, static_cast<std::uint32_t>(records.size()), 2);
    PutWord(bytes, 342, cases, 4);
    for (const PcRecord& record : records) {
        std::string raw(32, '\0');
        PutWord(raw, 0, record.labels_start, 4);
        PutWord(raw, 4, record.labels_end, 4);
        PutWord(raw, 8, record.label_position, 4);
        raw[12] = static_cast<char>(record.decimals);
        raw[13] = static_cast<char>(record.width);
        raw[14] = static_cast<char>(record.format);
        std::string name = record.name;
        name.resize(8, ' ');
        raw.replace(16, 8, name);
        raw.replace(24, 8, DoubleBytes(record.missing));
        bytes += raw;
    }
    std::string labels(8, '\0');
    PutWord(labels, 0, 3, 4);
    PutWord(labels, 4, static_cast<std::uint32_t>(area.size() + 1), 4);
    labels += area;
    labels.resize(labels_size, ' ');
    return bytes + labels + data;
}

}  // namespace vorlant::testing
