/*
 * Maps field types to the variable filters, decimal rules and type texts of the
 * variable-definition dialog, and builds dictionary entries for new variables. DefaultVariableInfo
 * derives a display width from the field and passes it, with 2 decimals, to InitNewVar, which
 * clamps width and decimals and picks the alignment from the type. TypeText joins a catalogue word
 * with the field's size, or with its length and decimals.
 */
#include "core/dictionary/variable_info.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/text/catalogue.h"

namespace vorlant {
namespace {

// Catalogue numbers of the type words of the variable-definition dialog.
constexpr int kTextNumeric = 923;
constexpr int kTextCurrency = 924;
constexpr int kTextBcd = 925;
constexpr int kTextString = 926;
constexpr int kTextSmallint = 927;
constexpr int kTextInteger = 928;
constexpr int kTextWord = 929;
constexpr int kTextBoolean = 930;
constexpr int kTextDate = 931;
constexpr int kTextTime = 932;
constexpr int kTextDateTime = 933;
constexpr int kTextBytes = 934;
constexpr int kTextVarBytes = 935;
constexpr int kTextBlob = 936;
constexpr int kTextMemo = 937;
constexpr int kTextGraphic = 938;

// The format adds only the number and a closing parenthesis, so any opening parenthesis must come
// from the catalogue text; a string of size 20 gives that text followed by "20)".
std::string Sized(int catalogue_number, int size) {
    return fmt::format("{}{})", CatalogueText(catalogue_number), size);
}

// Same shape with length and decimals: length 8 and 2 decimals give the catalogue text followed by
// "8,2)".
std::string LengthAndDecimals(int catalogue_number, const FieldInfo& field) {
    return fmt::format("{}{},{})", CatalogueText(catalogue_number), field.Length(),
                       field.Decimals());
}

}  // namespace

bool InFilterClass(FieldType type, FilterClass filter) {
    switch (filter) {
        case FilterClass::kAll: return true;
        case FilterClass::kNumeric:
            return type == FieldType::kSmallint || type == FieldType::kInteger ||
                   type == FieldType::kWord || type == FieldType::kFloat ||
                   type == FieldType::kCurrency || type == FieldType::kBcd;
        case FilterClass::kStrings:
            return type == FieldType::kString || type == FieldType::kBlob ||
                   type == FieldType::kMemo;
        case FilterClass::kDate:
            return type == FieldType::kDate || type == FieldType::kTime ||
                   type == FieldType::kDateTime;
        case FilterClass::kBoolean: return type == FieldType::kBoolean;
    }
    // Reached only for a filter value outside the five enumerators, since every case returns.
    return false;
}

bool IsReadableNumber(FieldType type) {
    // Compares the enumerator's underlying integer, so the result follows the numeric order of
    // FieldType values; renumbering or reordering them changes which types count as numbers.
    auto code = static_cast<int>(type);
    return code >= 2 && code <= 10;
}

bool KeepsDecimals(FieldType type) {
    return type == FieldType::kFloat || type == FieldType::kCurrency || type == FieldType::kBcd;
}

VariableInfo InitNewVar(std::string_view name, FieldType type, int decimals, int display_width) {
    VariableInfo info;
    info.name = std::string(name);
    info.type = type;
    // Only kString aligns left; Blob, Memo and every other type align right.
    info.alignment = type == FieldType::kString ? Alignment::kLeft : Alignment::kRight;
    // Out-of-range widths are clamped, not refused: -3 becomes 0 and 300 becomes 255.
    info.display_width = std::clamp(display_width, 0, 255);
    // Types that keep no decimals get 0 whatever the caller passes; the others are clamped like
    // the width.
    info.decimals = KeepsDecimals(type) ? std::clamp(decimals, 0, 255) : 0;
    return info;
}

VariableInfo DefaultVariableInfo(const FieldInfo& field) {
    constexpr int kDefaultDecimals = 2;
    constexpr int kMemoWidth = 8;
    // Blob and Memo take width 8 whatever their size; other fields take their size capped at 50,
    // so a 120-character string shows 50 wide and a size of 10 shows 10.
    int width = field.type == FieldType::kBlob || field.type == FieldType::kMemo
                    ? kMemoWidth
                    : std::min(field.size, kMaxDefaultDisplayWidth);
    // The 2 decimals survive only for Float, Currency and BCD, because InitNewVar turns them into
    // 0 for every other type.
    return InitNewVar(field.Name(), field.type, kDefaultDecimals, width);
}

std::string TypeText(const FieldInfo& field) {
    switch (field.type) {
        case FieldType::kString: return Sized(kTextString, field.size);
        case FieldType::kSmallint: return Sized(kTextSmallint, field.size);
        case FieldType::kInteger: return CatalogueText(kTextInteger);
        case FieldType::kWord: return CatalogueText(kTextWord);
        case FieldType::kBoolean: return CatalogueText(kTextBoolean);
        case FieldType::kFloat:
            // A double-precision float shows the fixed text FLOAT instead of the numeric word with
            // its length and decimals.
            return field.is_double ? std::string("FLOAT") : LengthAndDecimals(kTextNumeric, field);
        case FieldType::kCurrency: return LengthAndDecimals(kTextCurrency, field);
        case FieldType::kBcd: return LengthAndDecimals(kTextBcd, field);
        case FieldType::kDate: return CatalogueText(kTextDate);
        case FieldType::kTime: return CatalogueText(kTextTime);
        case FieldType::kDateTime: return CatalogueText(kTextDateTime);
        case FieldType::kBytes: return Sized(kTextBytes, field.size);
        case FieldType::kVarBytes: return CatalogueText(kTextVarBytes);
        case FieldType::kBlob:
            // Only a Blob with the image subtype shows the fixed text IMAGE; other Blobs use the
            // catalogue word.
            return field.binary_subtype == BinarySubtype::kImage ? std::string("IMAGE")
                                                                 : CatalogueText(kTextBlob);
        case FieldType::kMemo: return CatalogueText(kTextMemo);
        case FieldType::kGraphic: return CatalogueText(kTextGraphic);
    }
    // Reached only for a type value outside the listed enumerators, and gives an empty text.
    return {};
}

}  // namespace vorlant
