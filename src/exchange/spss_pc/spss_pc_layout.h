#pragma once

#include <cstddef>
#include <cstdint>

namespace vorlant::spss_pc {

// Where the parts of an SPSS/PC+ system file lie; integers are little-endian.
inline constexpr std::size_t kFileHeaderSize = 256;
inline constexpr std::size_t kMainHeaderSize = 176;
inline constexpr std::size_t kVariableRecordsAt = kFileHeaderSize + kMainHeaderSize;  // 432
inline constexpr std::size_t kVariableRecordSize = 32;
inline constexpr std::size_t kSlotSize = 8;

// File header words.
inline constexpr std::size_t kVariablesOffsetAt = 16;
inline constexpr std::size_t kLabelsOffsetAt = 24;
inline constexpr std::size_t kDataOffsetAt = 32;

// Main header fields.
inline constexpr std::size_t kSignatureAt = 260;  // "SPSS"
inline constexpr std::size_t kCompressedAt = 338;
inline constexpr std::size_t kRecordCountAt = 340;
inline constexpr std::size_t kCaseCountAt = 342;
inline constexpr std::size_t kSecondCaseCountAt = 348;

// A variable record.
inline constexpr std::size_t kLabelStartAt = 0;
inline constexpr std::size_t kLabelEndAt = 4;
inline constexpr std::size_t kVariableLabelAt = 8;
inline constexpr std::size_t kDecimalsAt = 12;
inline constexpr std::size_t kWidthAt = 13;
inline constexpr std::size_t kFormatTypeAt = 14;
inline constexpr std::size_t kNameAt = 16;
inline constexpr std::size_t kNameSize = 8;
inline constexpr std::size_t kMissingValueAt = 24;

inline constexpr std::uint8_t kContinuation = 0;
inline constexpr std::uint8_t kStringFormat = 1;
inline constexpr std::uint8_t kNumericFormat = 5;

// Compressed data: instruction codes.
inline constexpr std::uint8_t kMissingCode = 0;
inline constexpr std::uint8_t kRawCode = 1;
inline constexpr int kCodeBias = 105;

// The labels record starts with two words before its label area.
inline constexpr std::size_t kLabelAreaAt = 8;

// Records a file may hold, system variables included.
inline constexpr int kMaxRecords = 2000;

}  // namespace vorlant::spss_pc
