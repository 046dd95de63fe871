#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlant {

// The type codes the rest of the program knows fields by (dictionary, filters, value
// access). Numbers never change: they are stored in companion files.
enum class FieldType : std::uint8_t {
    kString = 1,
    kSmallint = 2,
    kInteger = 3,
    kWord = 4,
    kBoolean = 5,
    kFloat = 6,
    kCurrency = 7,
    kBcd = 8,
    kDate = 9,
    kTime = 10,
    kDateTime = 11,
    kBytes = 12,
    kVarBytes = 13,
    kBlob = 15,
    kMemo = 16,
    kGraphic = 17,
};

// How a field is stored in a record; decides encoding, empty value and type code.
enum class FieldKind : std::uint8_t {
    kCharacter,  // C: Windows-1252 text padded with blanks
    kNumeric,    // N: number as right-aligned text
    kFloat,      // F: as N, FoxPro's float flavour
    kDouble,     // B: 8-byte IEEE double
    kInteger,    // I: 4-byte signed integer
    kSmallint,   // N(6,0) marked as a 16-bit integer, so it keeps an empty state
    kLogical,    // L: T, F or blank
    kDate,       // D: YYYYMMDD text
    kDateTime,   // T: Julian day and milliseconds
    kCurrency,   // Y: 8-byte integer of ten-thousandths
    kMemo,       // M: text in the memo file
    kBinary,     // M flagged binary: bytes in the memo file (the text subtype of Blob)
    kImage,      // P: picture bytes in the memo file (the image subtype of Blob)
    kGeneral,    // G: OLE object bytes in the memo file
    kRaw,        // any other letter: bytes kept as they are
};

// Blob fields tell rich text from pictures so the data window picks the right editor.
enum class BinarySubtype : std::uint8_t { kNone, kText, kImage };

// One field of a table as created or restructured: a name and a storage.
struct FieldDefinition {
    std::string name;  // upper case, 1 to 10 characters
    FieldKind kind = FieldKind::kCharacter;
    int length = 1;       // bytes in the record
    int decimals = 0;     // N, F, B and Y only
    char raw_letter = 0;  // the type letter of a kRaw field
    friend bool operator==(const FieldDefinition&, const FieldDefinition&) = default;
};

// A field of an open table: its definition, what it reports to the program and where it
// lies in a record.
struct FieldInfo {
    FieldDefinition definition;
    FieldType type = FieldType::kString;
    int size = 0;  // the type table's size: String length, Smallint 2, otherwise the length
    bool is_double = false;
    BinarySubtype binary_subtype = BinarySubtype::kNone;
    char letter = 'C';   // type letter on disk
    int offset = 0;      // from the start of the record (the deletion flag is byte 0)
    int null_byte = -1;  // record offset of the byte holding this field's null bit
    std::uint8_t null_mask = 0;

    const std::string& Name() const { return definition.name; }
    FieldKind Kind() const { return definition.kind; }
    int Length() const { return definition.length; }
    int Decimals() const { return definition.decimals; }
};

// Type code, size, double flag and subtype that a field of this definition reports.
FieldInfo DescribeField(const FieldDefinition& definition);

// Kinds whose value lives in the memo file.
bool IsMemoKind(FieldKind kind);

// Short name of a type code ("String", "Smallint", ...), for listings of structure.
std::string_view FieldTypeName(FieldType type);

}  // namespace vorlant
