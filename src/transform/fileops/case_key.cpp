/*
 * Builds comparable, hashable keys from a record's raw bytes. CaseKeyReader keeps pointers to the
 * chosen fields and reads each part as trimmed text, as a number, or as SYSMIS for an empty
 * number. CaseKeyHash combines the hashes of the parts, so keys that compare equal share a bucket.
 * FindDuplicates and the matching code use these readers as keys of hash maps.
 */
#include "transform/fileops/case_key.h"

#include <functional>
#include <string_view>

#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/text/trim.h"

namespace vorlant {

std::size_t CaseKeyHash::operator()(const CaseKey& key) const {
    // Seeding with the part count separates keys of different lengths.
    std::size_t hash = key.parts.size();
    for (const KeyValue& part : key.parts) {
        std::size_t part_hash = 0;
        if (const double* number = std::get_if<double>(&part)) {
            // 0.0 and -0.0 are equal keys and must hash alike.
            part_hash = std::hash<double>{}(*number == 0.0 ? 0.0 : *number);
        } else {
            part_hash = std::hash<std::string>{}(std::get<std::string>(part));
        }
        // Each step mixes in the previous hash with shifts and a constant, so the order of the
        // parts changes the result.
        hash ^= part_hash + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}

// Logical, date and currency kinds count as numbers; text and memo kinds fall to the default.
bool NumberKeyField(const FieldInfo& field) {
    switch (field.Kind()) {
        case FieldKind::kNumeric:
        case FieldKind::kFloat:
        case FieldKind::kDouble:
        case FieldKind::kInteger:
        case FieldKind::kSmallint:
        case FieldKind::kLogical:
        case FieldKind::kDate:
        case FieldKind::kDateTime:
        case FieldKind::kCurrency: return true;
        default: return false;
    }
}

// Only pointers into `fields` are kept, so the span's storage must outlive the reader.
CaseKeyReader::CaseKeyReader(std::span<const FieldInfo> fields, std::vector<int> key_fields,
                             std::vector<bool> as_text)
    : as_text_(std::move(as_text)) {
    // Resized to the key's length: missing entries mean a part is read by its field kind, and
    // extra entries are dropped.
    as_text_.resize(key_fields.size(), false);
    for (int field : key_fields) fields_.push_back(&fields[static_cast<std::size_t>(field)]);
}

void CaseKeyReader::Read(const char* record, CaseKey& key) const {
    key.parts.resize(fields_.size());
    for (std::size_t part = 0; part < fields_.size(); ++part) {
        const FieldInfo& field = *fields_[part];
        // A part forced to text is trimmed of blanks at both ends, so both files read the same way
        // meet on the same string.
        if (as_text_[part]) {
            key.parts[part] = std::string(TrimView(FieldText(field, record), " "));
        } else if (NumberKeyField(field)) {
            // An empty number becomes SYSMIS, so empty values group together and sort first.
            key.parts[part] = FieldIsEmpty(field, record) ? SYSMIS : FieldDouble(field, record);
        } else {
            key.parts[part] = std::string(FieldTrimmedChars(field, record));
        }
    }
}

// True at the first empty key field; a reader with no key fields always answers false.
bool CaseKeyReader::AnyEmpty(const char* record) const {
    for (const FieldInfo* field : fields_) {
        if (FieldIsEmpty(*field, record)) return true;
    }
    return false;
}

}  // namespace vorlant
