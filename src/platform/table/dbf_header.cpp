/*
 * Reads and builds the header of dBase and FoxPro table files. ReadHeaderLength checks the 32-byte
 * prefix and the announced header length against the file size, so a caller can then read the
 * whole header. ParseTableHeader walks the 32-byte field descriptors up to the 0x0D mark, decodes
 * each with DecodeDescriptor, recomputes record offsets, gives nullable fields their bits in the
 * hidden null-flag field, and checks that the records fit in the file. LayoutForDefinitions and
 * EncodeTableHeader go the other way for a new Visual FoxPro table. StampHeader writes the date
 * and record count.
 */
#include "platform/table/dbf_header.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <ctime>

#include "platform/table/byte_order.h"

namespace vorlant {
namespace {

// Each field descriptor takes 32 bytes and follows the 32-byte prefix.
constexpr std::size_t kDescriptorSize = 32;
constexpr char kFieldListEnd = 0x0D;
// Visual FoxPro keeps the path of a database container after the field list.
constexpr std::size_t kBacklinkSize = 263;
// These are bits of descriptor byte 18.
constexpr std::uint8_t kFlagSystem = 0x01;
constexpr std::uint8_t kFlagNullable = 0x02;
constexpr std::uint8_t kFlagBinary = 0x04;
// Header byte 28 carries kTableHasMemo and byte 29 the code page mark; EncodeTableHeader writes
// both.
constexpr std::uint8_t kTableHasMemo = 0x02;
constexpr std::uint8_t kCodePageWindows1252 = 0x03;
// A Smallint is stored as N(6,0); these reserved descriptor bytes tell it from a plain
// N(6,0) so that it keeps its type when the table is opened again.
constexpr std::size_t kMarkerOffset = 24;
constexpr std::string_view kSmallintMarker = "SI16";

struct VersionInfo {
    std::uint8_t version;
    MemoFormat memo_format;
    bool fox;  // FoxPro family: two-digit year stamp, backlink in Visual FoxPro
};

// Only these version bytes pass ReadHeaderLength. Version 0x03 has no memo format of its own, so
// memo fields found in such a table are read as FPT.
constexpr std::array kVersions = {
    VersionInfo{0x03, MemoFormat::kNone, false}, VersionInfo{0x30, MemoFormat::kFpt, true},
    VersionInfo{0x31, MemoFormat::kFpt, true},   VersionInfo{0x32, MemoFormat::kFpt, true},
    VersionInfo{0x83, MemoFormat::kDbt, false},  VersionInfo{0x8B, MemoFormat::kDbt, false},
    VersionInfo{0xF5, MemoFormat::kFpt, true},   VersionInfo{0xFB, MemoFormat::kFpt, true},
};

// Returns nullptr for a version byte not in kVersions.
const VersionInfo* FindVersion(std::uint8_t version) {
    for (const VersionInfo& info : kVersions) {
        if (info.version == version) return &info;
    }
    return nullptr;
}

// Reads one descriptor into a definition; returns false for the hidden null-flag field.
TableResult<FieldDefinition> DecodeDescriptor(const char* descriptor, std::size_t index) {
    // The name is up to 11 bytes, ends at the first NUL, and has trailing blanks removed. An empty
    // name or a zero length is an error, and field numbers in messages count from 1.
    FieldDefinition definition;
    std::size_t name_length = 0;
    while (name_length < 11 && descriptor[name_length] != '\0') ++name_length;
    definition.name.assign(descriptor, name_length);
    while (!definition.name.empty() && definition.name.back() == ' ') definition.name.pop_back();
    if (definition.name.empty()) {
        return TableStatus::Failure(fmt::format("Field {} of the table has no name", index + 1));
    }
    // Byte 11 is the type letter, 16 the length, 17 the decimals and 18 the flags.
    char letter = descriptor[11];
    definition.length = static_cast<unsigned char>(descriptor[16]);
    definition.decimals = static_cast<unsigned char>(descriptor[17]);
    auto flags = static_cast<std::uint8_t>(descriptor[18]);
    if (definition.length == 0) {
        return TableStatus::Failure(
            fmt::format("Field {} ({}) has length 0", index + 1, definition.name));
    }
    // A fixed-size type keeps its kind only at its exact length; any other length becomes kRaw, so
    // the bytes are kept uninterpreted. For example, D with length 8 is kDate, while D with length
    // 6 is kRaw.
    auto sized = [&](int length, FieldKind kind) {
        definition.kind = definition.length == length ? kind : FieldKind::kRaw;
    };
    switch (letter) {
        case 'C': definition.kind = FieldKind::kCharacter; break;
        case 'N':
            definition.kind =
                definition.length == 6 && definition.decimals == 0 &&
                        std::string_view(descriptor + kMarkerOffset, 4) == kSmallintMarker
                    ? FieldKind::kSmallint
                    : FieldKind::kNumeric;
            break;
        case 'F': definition.kind = FieldKind::kFloat; break;
        case 'B':
            // dBase IV used B for binary memos with a ten-digit block pointer.
            definition.kind = definition.length == 8    ? FieldKind::kDouble
                              : definition.length == 10 ? FieldKind::kBinary
                                                        : FieldKind::kRaw;
            break;
        case 'I': sized(4, FieldKind::kInteger); break;
        case 'L': sized(1, FieldKind::kLogical); break;
        case 'D': sized(8, FieldKind::kDate); break;
        case 'T': sized(8, FieldKind::kDateTime); break;
        case 'Y': sized(8, FieldKind::kCurrency); break;
        case 'M':
        case 'P':
        // A memo pointer is either 4 binary bytes or 10 digits of text. For example, M with length
        // 10 and flag 0x04 is kBinary, and M with length 7 is kRaw.
        case 'G': {
            FieldKind kind = letter == 'P'                ? FieldKind::kImage
                             : letter == 'G'              ? FieldKind::kGeneral
                             : (flags & kFlagBinary) != 0 ? FieldKind::kBinary
                                                          : FieldKind::kMemo;
            definition.kind =
                definition.length == 4 || definition.length == 10 ? kind : FieldKind::kRaw;
            break;
        }
        default: definition.kind = FieldKind::kRaw; break;
    }
    // The letter of an unknown type is kept so it can be written back unchanged.
    if (definition.kind == FieldKind::kRaw) definition.raw_letter = letter;
    bool numeric = definition.kind == FieldKind::kNumeric || definition.kind == FieldKind::kFloat;
    // For example, N(4,4) is rejected while N(4,2) and N(4,0) pass.
    if (numeric && definition.decimals >= definition.length && definition.decimals > 0) {
        return TableStatus::Failure(fmt::format("Field {} ({}) has {} decimals in {} positions",
                                                index + 1, definition.name, definition.decimals,
                                                definition.length));
    }
    // Double and currency keep the descriptor's decimals; every other non-numeric kind has them
    // forced to 0.
    if (!numeric && definition.kind != FieldKind::kDouble &&
        definition.kind != FieldKind::kCurrency) {
        definition.decimals = 0;
    }
    return definition;
}

// For example, 2031 is stored as 31 in the FoxPro style and as 131 in the dBase style.
int TwoDigitYearOrOffset(bool fox, int year) {
    return fox ? year % 100 : year - 1900;
}

}  // namespace

// Needs only the prefix. The header length in bytes 8 and 9 must cover the prefix plus one
// descriptor, so at least 64, and must not exceed the file size. For example, 40 is reported as
// damaged.
TableResult<std::uint16_t> ReadHeaderLength(std::string_view prefix, std::uint64_t file_size) {
    if (prefix.size() < kHeaderPrefixSize || file_size < kHeaderPrefixSize) {
        return TableStatus::Failure("The file is too short to be a table");
    }
    auto version = static_cast<std::uint8_t>(prefix[0]);
    if (FindVersion(version) == nullptr) {
        return TableStatus::Failure(fmt::format(
            "The file is not a table of a known kind (version byte 0x{:02X})", version));
    }
    std::uint16_t header_length = LoadLittle16(prefix.data() + 8);
    if (header_length < kHeaderPrefixSize + kDescriptorSize) {
        return TableStatus::Failure(
            fmt::format("The table header is damaged (header length {})", header_length));
    }
    if (header_length > file_size) {
        return TableStatus::Failure(
            fmt::format("The table is truncated: its header needs {} bytes, the file has {}",
                        header_length, file_size));
    }
    return header_length;
}

TableResult<TableLayout> ParseTableHeader(std::string_view header, std::uint64_t file_size) {
    // The same prefix checks are applied again to the full header.
    auto header_length = ReadHeaderLength(header, file_size);
    if (!header_length) return header_length.Status();
    if (header.size() < *header_length)
        return TableStatus::Failure("The table header is incomplete");

    TableLayout layout;
    layout.version = static_cast<std::uint8_t>(header[0]);
    // ReadHeaderLength has already rejected version bytes missing from kVersions, so FindVersion
    // finds an entry here.
    const VersionInfo& version = *FindVersion(layout.version);
    layout.record_count = LoadLittle32(header.data() + 4);
    layout.header_length = *header_length;
    layout.record_length = LoadLittle16(header.data() + 10);

    std::vector<FieldInfo> fields;
    // An offset of -1 means the table has no null-flag field.
    int null_flags_offset = -1;
    int null_flags_length = 0;
    int next_null_bit = 0;
    std::vector<int> null_bits;
    // Offsets start at 1 because byte 0 of every record is the deletion mark. Offsets are
    // recomputed from the lengths in descriptor order; descriptor bytes 12 to 15 are not read.
    int offset = 1;
    std::size_t position = kHeaderPrefixSize;
    while (position < layout.header_length && header[position] != kFieldListEnd) {
        // A descriptor that would run past the header length means the 0x0D mark never came.
        if (position + kDescriptorSize > layout.header_length) {
            return TableStatus::Failure("The table's field list has no end mark");
        }
        const char* descriptor = header.data() + position;
        position += kDescriptorSize;
        auto flags = static_cast<std::uint8_t>(descriptor[18]);
        int length = static_cast<unsigned char>(descriptor[16]);
        // The hidden null-flag field has type '0' and the system flag. Its bytes advance the
        // offset, but it is not added to fields.
        if (descriptor[11] == '0' && (flags & kFlagSystem) != 0) {
            null_flags_offset = offset;
            null_flags_length = length;
            offset += length;
            continue;
        }
        // Passing fields.size() numbers error messages by user fields only.
        auto definition = DecodeDescriptor(descriptor, fields.size());
        if (!definition) return definition.Status();
        FieldInfo info = DescribeField(*definition);
        info.letter = descriptor[11];
        info.offset = offset;
        offset += definition->length;
        int null_bit = -1;
        // Nullable fields take bits in descriptor order. V and Q fields also take one further bit
        // whether or not they are nullable. For example, with A nullable, B a nullable V and C
        // nullable, A gets bit 0, B bit 1 (its length bit is 2) and C bit 3.
        if ((flags & kFlagNullable) != 0) null_bit = next_null_bit++;
        if (info.letter == 'V' || info.letter == 'Q') ++next_null_bit;  // length bit
        null_bits.push_back(null_bit);
        fields.push_back(std::move(info));
    }
    if (fields.empty()) return TableStatus::Failure("The table has no fields");
    // offset is now the end of the last field. A record may be longer than this, but never
    // shorter.
    if (offset > layout.record_length) {
        return TableStatus::Failure(
            fmt::format("The table header is damaged: its fields need {} bytes, a record has {}",
                        offset, layout.record_length));
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A bit is mapped only when a null-flag field exists and the bit lies inside it. For
        // example, bit 10 maps to byte null_flags_offset + 1 with mask 0x04.
        if (null_bits[i] >= 0 && null_flags_offset >= 0 && null_bits[i] / 8 < null_flags_length) {
            fields[i].null_byte = null_flags_offset + null_bits[i] / 8;
            fields[i].null_mask = static_cast<std::uint8_t>(1U << (null_bits[i] % 8));
        }
    }
    bool has_memo = false;
    for (const FieldInfo& field : fields) has_memo = has_memo || IsMemoKind(field.Kind());
    layout.memo_format = has_memo ? (version.memo_format == MemoFormat::kNone ? MemoFormat::kFpt
                                                                              : version.memo_format)
                                  : MemoFormat::kNone;
    layout.fields = std::move(fields);

    // Both operands are widened to 64 bits, so record_count up to 2^32 - 1 times record_length up
    // to 65535 cannot overflow before the comparison.
    std::uint64_t needed = layout.header_length +
                           static_cast<std::uint64_t>(layout.record_count) * layout.record_length;
    if (needed > file_size) {
        return TableStatus::Failure(
            fmt::format("The table is truncated: {} records need {} bytes, the file has {}",
                        layout.record_count, needed, file_size));
    }
    return layout;
}

// Fields are laid out in order from offset 1. The header has room for the prefix, one descriptor
// per field, the end mark and the backlink. For example, three fields give 32 + 96 + 1 + 263 = 392
// bytes, and lengths 10, 8 and 4 give a record length of 23. The version and record count keep
// their TableLayout defaults.
TableLayout LayoutForDefinitions(std::span<const FieldDefinition> fields) {
    TableLayout layout;
    int offset = 1;
    bool has_memo = false;
    for (const FieldDefinition& definition : fields) {
        FieldInfo info = DescribeField(definition);
        info.offset = offset;
        offset += definition.length;
        has_memo = has_memo || IsMemoKind(definition.kind);
        layout.fields.push_back(std::move(info));
    }
    layout.record_length = static_cast<std::uint16_t>(offset);
    layout.header_length = static_cast<std::uint16_t>(
        kHeaderPrefixSize + kDescriptorSize * fields.size() + 1 + kBacklinkSize);
    layout.memo_format = has_memo ? MemoFormat::kFpt : MemoFormat::kNone;
    return layout;
}

std::string EncodeTableHeader(const TableLayout& layout) {
    // The header starts zero-filled, so reserved bytes and the backlink area stay zero.
    std::string header(layout.header_length, '\0');
    header[0] = static_cast<char>(layout.version);
    StoreLittle16(header.data() + 8, layout.header_length);
    StoreLittle16(header.data() + 10, layout.record_length);
    header[28] = static_cast<char>(layout.memo_format != MemoFormat::kNone ? kTableHasMemo : 0);
    header[29] = static_cast<char>(kCodePageWindows1252);
    StampHeader(std::span<char>(header.data(), kHeaderPrefixSize), layout.record_count);
    char* descriptor = header.data() + kHeaderPrefixSize;
    for (const FieldInfo& field : layout.fields) {
        // At most 10 name bytes are copied, so byte 10 stays NUL and ends the 11-byte name that
        // DecodeDescriptor reads.
        std::memcpy(descriptor, field.Name().data(),
                    std::min<std::size_t>(field.Name().size(), 10));
        descriptor[11] = field.letter;
        // The offset is written for other readers; ParseTableHeader recomputes offsets instead of
        // reading these bytes.
        StoreLittle32(descriptor + 12, static_cast<std::uint32_t>(field.offset));
        descriptor[16] = static_cast<char>(field.Length());
        descriptor[17] = static_cast<char>(field.Decimals());
        // No nullable or system flag is written, so a header built here has no null-flag field.
        if (field.Kind() == FieldKind::kBinary) descriptor[18] = static_cast<char>(kFlagBinary);
        if (field.Kind() == FieldKind::kSmallint) {
            std::memcpy(descriptor + kMarkerOffset, kSmallintMarker.data(), kSmallintMarker.size());
        }
        descriptor += kDescriptorSize;
    }
    *descriptor = kFieldListEnd;
    return header;
}

// Uses the local date. A version byte missing from kVersions gets the FoxPro two-digit year.
// localtime_r is the POSIX reentrant call.
void StampHeader(std::span<char> prefix, std::uint32_t record_count) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const VersionInfo* version = FindVersion(static_cast<std::uint8_t>(prefix[0]));
    bool fox = version == nullptr || version->fox;
    prefix[1] = static_cast<char>(TwoDigitYearOrOffset(fox, local.tm_year + 1900));
    // tm_mon counts from 0, so January is stored as 1.
    prefix[2] = static_cast<char>(local.tm_mon + 1);
    prefix[3] = static_cast<char>(local.tm_mday);
    StoreLittle32(prefix.data() + 4, record_count);
}

}  // namespace vorlant
