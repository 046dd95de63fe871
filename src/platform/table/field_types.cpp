/*
 * Maps a field's storage kind to the type information the rest of the program sees. DescribeField
 * copies the definition into a FieldInfo and uses one switch to choose the type code, the on-disk
 * letter, the double flag, the Blob subtype and, for Smallint only, a size different from the
 * length. IsMemoKind tells which kinds keep their value in the memo file instead of the record.
 * FieldTypeName turns a type code into the short name used in structure listings. The offset and
 * null-bit members of FieldInfo keep their defaults here.
 */
#include "platform/table/field_types.h"

namespace vorlant {

FieldInfo DescribeField(const FieldDefinition& definition) {
    FieldInfo info;
    info.definition = definition;
    // Size starts as the definition's length, so a CHAR 20 field reports 20; only the Smallint
    // case below replaces it.
    info.size = definition.length;
    switch (definition.kind) {
        case FieldKind::kCharacter:
            info.type = FieldType::kString;
            info.letter = 'C';
            break;
        case FieldKind::kNumeric:
            info.type = FieldType::kFloat;
            info.letter = 'N';
            break;
        case FieldKind::kFloat:
            info.type = FieldType::kFloat;
            info.letter = 'F';
            break;
        case FieldKind::kDouble:
            info.type = FieldType::kFloat;
            info.is_double = true;
            info.letter = 'B';
            break;
        case FieldKind::kInteger:
            info.type = FieldType::kInteger;
            info.letter = 'I';
            break;
        // A Smallint is stored as N text, so its disk letter stays 'N', but it reports the 2-byte
        // size of a 16-bit integer; its size then differs from its record length.
        case FieldKind::kSmallint:
            info.type = FieldType::kSmallint;
            info.size = 2;
            info.letter = 'N';
            break;
        case FieldKind::kLogical:
            info.type = FieldType::kBoolean;
            info.letter = 'L';
            break;
        case FieldKind::kDate:
            info.type = FieldType::kDate;
            info.letter = 'D';
            break;
        case FieldKind::kDateTime:
            info.type = FieldType::kDateTime;
            info.letter = 'T';
            break;
        case FieldKind::kCurrency:
            info.type = FieldType::kCurrency;
            info.letter = 'Y';
            break;
        case FieldKind::kMemo:
            info.type = FieldType::kMemo;
            info.letter = 'M';
            break;
        // Binary fields share the letter 'M' with text memos; only the kind separates them, and it
        // is carried into the Blob type with the text subtype.
        case FieldKind::kBinary:
            info.type = FieldType::kBlob;
            info.binary_subtype = BinarySubtype::kText;
            info.letter = 'M';
            break;
        case FieldKind::kImage:
            info.type = FieldType::kBlob;
            info.binary_subtype = BinarySubtype::kImage;
            info.letter = 'P';
            break;
        case FieldKind::kGeneral:
            info.type = FieldType::kGraphic;
            info.letter = 'G';
            break;
        // Any other letter is kept exactly as the definition holds it, so the field is written
        // back under its own letter and read as plain bytes.
        case FieldKind::kRaw:
            info.type = FieldType::kBytes;
            info.letter = definition.raw_letter;
            break;
    }
    return info;
}

// Four kinds hold only a block pointer in the record: M text, binary M, P and G.
bool IsMemoKind(FieldKind kind) {
    return kind == FieldKind::kMemo || kind == FieldKind::kBinary || kind == FieldKind::kImage ||
           kind == FieldKind::kGeneral;
}

// A code outside the enum, such as 14, which has no member, matches no case and falls through to
// "Unknown".
std::string_view FieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::kString: return "String";
        case FieldType::kSmallint: return "Smallint";
        case FieldType::kInteger: return "Integer";
        case FieldType::kWord: return "Word";
        case FieldType::kBoolean: return "Boolean";
        case FieldType::kFloat: return "Float";
        case FieldType::kCurrency: return "Currency";
        case FieldType::kBcd: return "BCD";
        case FieldType::kDate: return "Date";
        case FieldType::kTime: return "Time";
        case FieldType::kDateTime: return "DateTime";
        case FieldType::kBytes: return "Bytes";
        case FieldType::kVarBytes: return "VarBytes";
        case FieldType::kBlob: return "Blob";
        case FieldType::kMemo: return "Memo";
        case FieldType::kGraphic: return "Graphic";
    }
    return "Unknown";
}

}  // namespace vorlant
