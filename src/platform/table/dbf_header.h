#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/field_types.h"
#include "platform/table/table_status.h"

namespace vorlant {

// The fixed part of every table header.
inline constexpr std::size_t kHeaderPrefixSize = 32;
// The version byte of the tables this module creates (Visual FoxPro).
inline constexpr std::uint8_t kVisualFoxProVersion = 0x30;
// Byte of a record's deletion flag; a blank means the record is live.
inline constexpr char kDeletedMark = '*';
inline constexpr char kLiveMark = ' ';
// Written after the last record, as every dBase reader expects.
inline constexpr char kEndOfFileMark = 0x1A;

// Which companion holds the memo fields' contents.
enum class MemoFormat : std::uint8_t {
    kNone,  // no memo fields
    kFpt,   // FoxPro: typed blocks, big-endian header (written and read)
    kDbt,   // dBase III/IV: read only
};

// What a table header says: counts, sizes and the fields with their record offsets.
struct TableLayout {
    std::uint8_t version = kVisualFoxProVersion;
    std::uint32_t record_count = 0;
    std::uint16_t header_length = 0;
    std::uint16_t record_length = 1;
    MemoFormat memo_format = MemoFormat::kNone;
    std::vector<FieldInfo> fields;  // user fields only; the null-flag field is hidden
};

// Header length announced by the fixed prefix, checked against the file size before
// anything is allocated.
TableResult<std::uint16_t> ReadHeaderLength(std::string_view prefix, std::uint64_t file_size);

// Parses and checks a complete header (`header` holds header_length bytes).
// Unknown versions, impossible sizes, overlapping fields and a record count the file
// cannot hold give an error text.
TableResult<TableLayout> ParseTableHeader(std::string_view header, std::uint64_t file_size);

// Layout of a new Visual FoxPro table with these fields (definitions already checked).
TableLayout LayoutForDefinitions(std::span<const FieldDefinition> fields);

// Header bytes of a new table of this layout, stamped with today's date.
std::string EncodeTableHeader(const TableLayout& layout);

// Writes the record count and today's date into a header prefix.
void StampHeader(std::span<char> prefix, std::uint32_t record_count);

}  // namespace vorlant
