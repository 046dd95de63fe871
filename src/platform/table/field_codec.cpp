/*
 * Converts between a table record's bytes and program values, one field at a time. A FieldInfo
 * gives the field's offset, length, kind and optional null bit. Each reader takes a pointer to the
 * start of a record and first checks that bit, returning SYSMIS, false or empty text for a null
 * field. Each writer either refuses with a TableStatus naming the field and leaves the bytes
 * unchanged, or writes the field's bytes and clears its null bit. Memo kinds hold only a block
 * number here, and EncodeText refuses memo contents.
 */
#include "platform/table/field_codec.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/base/missing_values.h"
#include "platform/table/byte_order.h"
#include "platform/text/code_page.h"
#include "platform/text/date_time.h"
#include "platform/text/locale.h"
#include "platform/text/trim.h"

namespace vorlant {
namespace {

// Julian day number of 30 December 1899, day 0 of the program's day numbers.
constexpr std::int64_t kJulianDayOfEpoch = 2415019;
constexpr double kMillisecondsPerDay = 86'400'000.0;
// Currency is stored as a 64-bit count of ten-thousandths, so 12.3456 is 123456.
constexpr double kCurrencyScale = 10'000.0;
constexpr std::int32_t kSmallintMin = -32768;
constexpr std::int32_t kSmallintMax = 32767;

// Every power up to 1e22 is exact in a double. ParseFieldNumber's fraction digits never exceed 19,
// so its index stays in range.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Spaces and NULs both count as padding.
bool IsBlank(char byte) {
    return byte == ' ' || byte == '\0';
}

bool AllBlank(const char* bytes, int length) {
    for (int i = 0; i < length; ++i) {
        if (!IsBlank(bytes[i])) return false;
    }
    return true;
}

// A negative null_byte means the field has no null bit.
bool IsNull(const FieldInfo& field, const char* record) {
    return field.null_byte >= 0 &&
           (static_cast<unsigned char>(record[field.null_byte]) & field.null_mask) != 0;
}

void ClearNull(const FieldInfo& field, char* record) {
    if (field.null_byte >= 0) {
        record[field.null_byte] = static_cast<char>(
            static_cast<unsigned char>(record[field.null_byte]) & ~field.null_mask);
    }
}

double LoadDouble(const char* bytes) {
    double value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

std::int64_t LoadInt64(const char* bytes) {
    std::int64_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Reads eight ASCII digits as YYYYMMDD. Any non-digit, including the blanks of an empty date,
// gives SYSMIS, and so does a digit string DayNumberFromDate rejects. For example, "20240229" is
// split into 2024, 2 and 29.
double DateDayNumber(const char* bytes) {
    int parts[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    const char* digit = bytes;
    for (int part = 0; part < 3; ++part) {
        for (int i = 0; i < widths[part]; ++i, ++digit) {
            if (*digit < '0' || *digit > '9') return SYSMIS;
            parts[part] = parts[part] * 10 + (*digit - '0');
        }
    }
    return DayNumberFromDate({parts[0], parts[1], parts[2]}).value_or(SYSMIS);
}

// The field is a little-endian Julian day followed by milliseconds since midnight, and all zeros
// means empty. For example, Julian 2415020 with 43,200,000 ms gives 1 + 0.5 = 1.5.
double DateTimeDayNumber(const char* bytes) {
    auto julian = static_cast<std::int32_t>(LoadLittle32(bytes));
    auto milliseconds = static_cast<std::int32_t>(LoadLittle32(bytes + 4));
    if (julian == 0 && milliseconds == 0) return SYSMIS;
    return static_cast<double>(julian - kJulianDayOfEpoch) + milliseconds / kMillisecondsPerDay;
}

// Only trailing blanks are removed. The view points into the record, so it is valid only while the
// record is.
std::string_view Chars(const FieldInfo& field, const char* record) {
    std::string_view bytes(record + field.offset, static_cast<std::size_t>(field.Length()));
    while (!bytes.empty() && IsBlank(bytes.back())) bytes.remove_suffix(1);
    return bytes;
}

std::string_view TrimmedChars(const FieldInfo& field, const char* record) {
    std::string_view bytes = Chars(field, record);
    while (!bytes.empty() && IsBlank(bytes.front())) bytes.remove_prefix(1);
    return bytes;
}

TableStatus Refuse(const FieldInfo& field, std::string_view reason) {
    return TableStatus::Failure(fmt::format("Field {}: {}", field.Name(), reason));
}

void WriteBlanks(const FieldInfo& field, char* record) {
    std::memset(record + field.offset, ' ', static_cast<std::size_t>(field.Length()));
}

// Right-aligns `text` in the field's positions.
TableStatus WriteRightAligned(const FieldInfo& field, char* record, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(field.Length())) {
        return Refuse(field, fmt::format("{} does not fit in {} positions", text, field.Length()));
    }
    std::size_t pad = static_cast<std::size_t>(field.Length()) - text.size();
    std::memset(record + field.offset, ' ', pad);
    std::memcpy(record + field.offset + pad, text.data(), text.size());
    ClearNull(field, record);
    return {};
}

// Unlike WriteRightAligned, this cuts over-long bytes to the field length instead of refusing
// them, and pads on the right.
TableStatus WriteLeftAligned(const FieldInfo& field, char* record, std::string_view bytes) {
    std::size_t length = static_cast<std::size_t>(field.Length());
    std::size_t kept = std::min(bytes.size(), length);
    std::memcpy(record + field.offset, bytes.data(), kept);
    std::memset(record + field.offset + kept, ' ', length - kept);
    ClearNull(field, record);
    return {};
}

TableStatus WriteFixed(const FieldInfo& field, char* record, const void* bytes) {
    std::memcpy(record + field.offset, bytes, static_cast<std::size_t>(field.Length()));
    ClearNull(field, record);
    return {};
}

TableStatus EncodeNumericText(const FieldInfo& field, char* record, double value) {
    // Values of 1e20 or more are refused before formatting. Otherwise the value is rounded to the
    // field's decimals, so 3.14159 in N(6,2) becomes "  3.14".
    if (std::abs(value) >= 1e20) {
        return Refuse(field, fmt::format("{} does not fit in {} positions", value, field.Length()));
    }
    std::array<char, 64> buffer{};
    auto end =
        fmt::format_to_n(buffer.data(), buffer.size(), "{:.{}f}", value, field.Decimals()).out;
    std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    // For example, -0.001 with two decimals formats as "-0.00" and is written as "0.00".
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string_view::npos) {
        text.remove_prefix(1);  // no negative zero
    }
    return WriteRightAligned(field, record, text);
}

TableStatus EncodeDate(const FieldInfo& field, char* record, double day_number) {
    CivilDate date = DateFromDayNumber(day_number);
    // Only years that fit the four-digit YYYYMMDD form are written.
    if (date.year < 1 || date.year > 9999) return Refuse(field, "the date is out of range");
    std::string text = fmt::format("{:04}{:02}{:02}", date.year, date.month, date.day);
    return WriteFixed(field, record, text.data());
}

TableStatus EncodeDateTime(const FieldInfo& field, char* record, double day_number) {
    // floor keeps the time part non-negative: -0.25 becomes day -1 at 64,800,000 ms.
    double whole = std::floor(day_number);
    auto milliseconds =
        static_cast<std::int64_t>(std::llround((day_number - whole) * kMillisecondsPerDay));
    auto julian = static_cast<std::int64_t>(whole) + kJulianDayOfEpoch;
    // Rounding can reach a full day; for example, 1.9999999999 rounds to 86,400,000 ms, which
    // carries to 0 ms of the next day.
    if (milliseconds >= static_cast<std::int64_t>(kMillisecondsPerDay)) {
        milliseconds -= static_cast<std::int64_t>(kMillisecondsPerDay);
        ++julian;
    }
    // Julian day 0 is excluded because all zeros reads back as empty.
    if (julian < 1 || julian > std::numeric_limits<std::int32_t>::max()) {
        return Refuse(field, "the date is out of range");
    }
    char bytes[8];
    StoreLittle32(bytes, static_cast<std::uint32_t>(julian));
    StoreLittle32(bytes + 4, static_cast<std::uint32_t>(milliseconds));
    return WriteFixed(field, record, bytes);
}

std::string NumberText(double value) {
    return fmt::format("{}", value);
}

std::optional<double> ParseDateText(std::string_view text) {
    // The stored YYYYMMDD form is tried first, then the program locale's date format.
    if (text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos) {
        double day = DateDayNumber(text.data());
        if (day != SYSMIS) return day;
    }
    return ProgramLocale().ParseDate(text);
}

}  // namespace

// Leading and trailing blanks are ignored, and an all-blank text gives false. The fast path takes
// an optional sign, up to 19 digits and one point. For example, " 12.50 " gives mantissa 1250 with
// 2 fraction digits, so 1250 / 100 = 12.5. Anything it cannot finish goes to std::from_chars, and
// value is changed only on success.
bool ParseFieldNumber(std::string_view text, double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && IsBlank(*first)) ++first;
    while (last > first && IsBlank(last[-1])) --last;
    if (first == last) return false;
    const char* p = first;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction_digits = 0;
    bool point = false;
    // Stopping at 19 digits keeps the mantissa below 10^19, inside a 64-bit unsigned value.
    for (; p < last && digits < 19; ++p) {
        char letter = *p;
        if (letter >= '0' && letter <= '9') {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(letter - '0');
            ++digits;
            if (point) ++fraction_digits;
        } else if (letter == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // The fast path also needs a mantissa below 2^53, so that it converts to a double exactly.
    if (p == last && digits > 0 && mantissa < (std::uint64_t{1} << 53)) {
        // Both operands are exact, so the one division rounds correctly.
        double magnitude =
            static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(fraction_digits)];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    // Long mantissas and exponent forms take the general path.
    const char* start = first;
    // std::from_chars rejects a leading '+', so it is skipped here, while a '-' is left for
    // from_chars to read.
    if (*start == '+') ++start;
    double parsed = 0;
    auto [end, error] = std::from_chars(start, last, parsed);
    if (error != std::errc{} || end != last) return false;
    value = parsed;
    return true;
}

// The forms recognised here match those EncodeEmpty writes for these kinds, such as kEmptyInteger
// or a memo block of 0. A logical field holding '?' also counts as empty, and a currency field
// never does.
bool FieldIsEmpty(const FieldInfo& field, const char* record) {
    if (IsNull(field, record)) return true;
    const char* bytes = record + field.offset;
    switch (field.Kind()) {
        case FieldKind::kDouble: return LoadDouble(bytes) == SYSMIS;
        case FieldKind::kInteger:
            return static_cast<std::int32_t>(LoadLittle32(bytes)) == kEmptyInteger;
        case FieldKind::kLogical: return IsBlank(*bytes) || *bytes == '?';
        case FieldKind::kDateTime: return DateTimeDayNumber(bytes) == SYSMIS;
        case FieldKind::kCurrency: return false;
        case FieldKind::kMemo:
        case FieldKind::kBinary:
        case FieldKind::kImage:
        case FieldKind::kGeneral: return FieldMemoBlock(field, record) == 0;
        default: return AllBlank(bytes, field.Length());
    }
}

// Numeric text kinds, and character fields too, are parsed with ParseFieldNumber; text that does
// not parse gives SYSMIS. Dates give day numbers and currency is divided by 10,000. Memo and raw
// kinds give SYSMIS.
double FieldDouble(const FieldInfo& field, const char* record) {
    if (IsNull(field, record)) return SYSMIS;
    const char* bytes = record + field.offset;
    double value = 0;
    switch (field.Kind()) {
        case FieldKind::kDouble: return LoadDouble(bytes);
        case FieldKind::kInteger: return static_cast<std::int32_t>(LoadLittle32(bytes));
        case FieldKind::kNumeric:
        case FieldKind::kFloat:
        case FieldKind::kSmallint:
        case FieldKind::kCharacter:
            return ParseFieldNumber(
                       std::string_view(bytes, static_cast<std::size_t>(field.Length())), value)
                       ? value
                       : SYSMIS;
        // A blank or '?' logical reads as 0, not SYSMIS.
        case FieldKind::kLogical: return FieldBoolean(field, record) ? 1.0 : 0.0;
        case FieldKind::kDate: return DateDayNumber(bytes);
        case FieldKind::kDateTime: return DateTimeDayNumber(bytes);
        case FieldKind::kCurrency: return static_cast<double>(LoadInt64(bytes)) / kCurrencyScale;
        default: return SYSMIS;
    }
}

// An integer field is returned directly. Other kinds go through FieldDouble and std::llround,
// which rounds halves away from zero. SYSMIS, non-finite values and magnitudes beyond 9.2e18 give
// kEmptyInteger.
std::int64_t FieldInteger(const FieldInfo& field, const char* record) {
    if (field.Kind() == FieldKind::kInteger && !IsNull(field, record)) {
        return static_cast<std::int32_t>(LoadLittle32(record + field.offset));
    }
    double value = FieldDouble(field, record);
    if (value == SYSMIS || !std::isfinite(value) || std::abs(value) > 9.2e18) return kEmptyInteger;
    return std::llround(value);
}

// For logical and character fields only the first byte counts: T, t, Y or y is true, and anything
// else is false, including blank. Other kinds are true when their number is neither 0 nor SYSMIS.
bool FieldBoolean(const FieldInfo& field, const char* record) {
    if (IsNull(field, record)) return false;
    if (field.Kind() == FieldKind::kLogical || field.Kind() == FieldKind::kCharacter) {
        char letter = record[field.offset];
        return letter == 'T' || letter == 't' || letter == 'Y' || letter == 'y';
    }
    double value = FieldDouble(field, record);
    return value != SYSMIS && value != 0;
}

std::string_view FieldChars(const FieldInfo& field, const char* record) {
    return Chars(field, record);
}

std::string_view FieldTrimmedChars(const FieldInfo& field, const char* record) {
    return TrimmedChars(field, record);
}

// Character and raw bytes are converted from Windows-1252 to UTF-8 with trailing blanks dropped.
// Numeric text is returned as stored, trimmed at both ends. Dates and times are formatted by the
// program locale, and memo kinds give empty text.
std::string FieldText(const FieldInfo& field, const char* record) {
    if (IsNull(field, record)) return {};
    const char* bytes = record + field.offset;
    switch (field.Kind()) {
        case FieldKind::kCharacter:
        case FieldKind::kRaw: return Windows1252ToUtf8(Chars(field, record));
        case FieldKind::kNumeric:
        case FieldKind::kFloat:
        case FieldKind::kSmallint: return std::string(TrimmedChars(field, record));
        case FieldKind::kDouble: {
            double value = LoadDouble(bytes);
            return value == SYSMIS ? std::string() : NumberText(value);
        }
        case FieldKind::kInteger: {
            auto value = static_cast<std::int32_t>(LoadLittle32(bytes));
            return value == kEmptyInteger ? std::string() : fmt::format("{}", value);
        }
        // For example, 123456 units are shown as "12.3456".
        case FieldKind::kCurrency: return NumberText(FieldDouble(field, record));
        case FieldKind::kLogical:
            if (FieldIsEmpty(field, record)) return {};
            return FieldBoolean(field, record) ? "T" : "F";
        case FieldKind::kDate: {
            double day = DateDayNumber(bytes);
            return day == SYSMIS ? std::string() : ProgramLocale().ShortDate(day);
        }
        case FieldKind::kDateTime: {
            double day = DateTimeDayNumber(bytes);
            if (day == SYSMIS) return {};
            return ProgramLocale().ShortDate(day) + " " + ProgramLocale().Time(day);
        }
        default: return {};
    }
}

// A 4-byte pointer is a little-endian number, and any other length is read as digits. Blank or
// unparseable text, and numbers outside the 32-bit range, give 0, which FieldIsEmpty treats as no
// memo.
std::uint32_t FieldMemoBlock(const FieldInfo& field, const char* record) {
    const char* bytes = record + field.offset;
    if (field.Length() == 4) return LoadLittle32(bytes);
    double block = 0;
    if (!ParseFieldNumber(std::string_view(bytes, static_cast<std::size_t>(field.Length())),
                          block) ||
        block < 0 || block > std::numeric_limits<std::uint32_t>::max()) {
        return 0;
    }
    return static_cast<std::uint32_t>(block);
}

void SetFieldMemoBlock(const FieldInfo& field, char* record, std::uint32_t block) {
    char* bytes = record + field.offset;
    if (field.Length() == 4) {
        StoreLittle32(bytes, block);
    } else if (block == 0) {
        WriteBlanks(field, record);
    } else {
        (void)WriteRightAligned(field, record, fmt::format("{}", block));
    }
    ClearNull(field, record);
}

// Writes each kind's empty form and always succeeds. It clears the null bit too, so an empty field
// is not a null one.
TableStatus EncodeEmpty(const FieldInfo& field, char* record) {
    char* bytes = record + field.offset;
    switch (field.Kind()) {
        case FieldKind::kDouble: std::memcpy(bytes, &SYSMIS, sizeof SYSMIS); break;
        case FieldKind::kInteger:
            StoreLittle32(bytes, static_cast<std::uint32_t>(kEmptyInteger));
            break;
        case FieldKind::kDateTime:
        case FieldKind::kCurrency: std::memset(bytes, 0, 8); break;
        case FieldKind::kMemo:
        case FieldKind::kBinary:
        case FieldKind::kImage:
        case FieldKind::kGeneral: SetFieldMemoBlock(field, record, 0); break;
        default: WriteBlanks(field, record); break;
    }
    ClearNull(field, record);
    return {};
}

TableStatus EncodeDouble(const FieldInfo& field, char* record, double value) {
    // Non-finite values are refused for every kind. SYSMIS then selects each kind's empty form,
    // except for kDouble, which stores the SYSMIS bytes as they are.
    if (!std::isfinite(value)) return Refuse(field, "the value is not a finite number");
    bool empty = value == SYSMIS;
    switch (field.Kind()) {
        case FieldKind::kDouble: return WriteFixed(field, record, &value);
        case FieldKind::kNumeric:
        case FieldKind::kFloat:
            return empty ? EncodeEmpty(field, record) : EncodeNumericText(field, record, value);
        case FieldKind::kSmallint: {
            // kEmptyInteger also counts as empty here. std::round rounds halves away from zero, so
            // 3.5 is written as 4, while 40000 is refused.
            if (empty || value == kEmptyInteger) return EncodeEmpty(field, record);
            double rounded = std::round(value);
            if (rounded < kSmallintMin || rounded > kSmallintMax) {
                return Refuse(field,
                              fmt::format("{} is outside the range of a small integer", value));
            }
            return WriteRightAligned(field, record, fmt::format("{}", static_cast<int>(rounded)));
        }
        case FieldKind::kInteger: {
            if (empty) return EncodeEmpty(field, record);
            double rounded = std::round(value);
            if (rounded < std::numeric_limits<std::int32_t>::min() ||
                rounded > std::numeric_limits<std::int32_t>::max()) {
                return Refuse(field, fmt::format("{} is outside the range of an integer", value));
            }
            char bytes[4];
            StoreLittle32(bytes, static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded)));
            return WriteFixed(field, record, bytes);
        }
        case FieldKind::kLogical:
            if (empty) return EncodeEmpty(field, record);
            return EncodeBoolean(field, record, value != 0);
        case FieldKind::kDate:
            return empty ? EncodeEmpty(field, record) : EncodeDate(field, record, value);
        case FieldKind::kDateTime:
            return empty ? EncodeEmpty(field, record) : EncodeDateTime(field, record, value);
        case FieldKind::kCurrency: {
            if (empty) return EncodeEmpty(field, record);
            // For example, 1.23456 becomes 12345.6, which rounds to 12346 units, read back as
            // 1.2346.
            double scaled = std::round(value * kCurrencyScale);
            if (std::abs(scaled) > 9.2e18) return Refuse(field, "the amount is out of range");
            auto units = static_cast<std::int64_t>(scaled);
            return WriteFixed(field, record, &units);
        }
        case FieldKind::kCharacter:
        case FieldKind::kRaw: {
            if (empty) return EncodeEmpty(field, record);
            std::string text = NumberText(value);
            // A number too long for the field is refused rather than cut, unlike text.
            if (text.size() > static_cast<std::size_t>(field.Length())) {
                return Refuse(field,
                              fmt::format("{} does not fit in {} positions", text, field.Length()));
            }
            return WriteLeftAligned(field, record, text);
        }
        default: return Refuse(field, "a memo field takes text, not a number");
    }
}

// An integer field is written directly so the value never passes through a double. Other kinds go
// through EncodeDouble, where integers beyond 2^53 lose precision.
TableStatus EncodeInteger(const FieldInfo& field, char* record, std::int64_t value) {
    if (field.Kind() == FieldKind::kInteger) {
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max()) {
            return Refuse(field, fmt::format("{} is outside the range of an integer", value));
        }
        char bytes[4];
        StoreLittle32(bytes, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
        return WriteFixed(field, record, bytes);
    }
    return EncodeDouble(field, record, static_cast<double>(value));
}

TableStatus EncodeBoolean(const FieldInfo& field, char* record, bool value) {
    switch (field.Kind()) {
        case FieldKind::kLogical: {
            char letter = value ? 'T' : 'F';
            return WriteFixed(field, record, &letter);
        }
        case FieldKind::kCharacter:
        case FieldKind::kRaw: return WriteLeftAligned(field, record, value ? "T" : "F");
        // Any other kind gets 1 or 0 through EncodeDouble, with that kind's own checks.
        default: return EncodeDouble(field, record, value ? 1.0 : 0.0);
    }
}

// Returns success when every character has a Windows-1252 code. Otherwise the first character
// without one is named in the message.
TableStatus RefuseOutsideCodePage(const FieldInfo& field, std::string_view text) {
    std::string outside = FirstCharacterOutsideWindows1252(text);
    if (outside.empty()) return {};
    return Refuse(field, fmt::format("\"{}\" has no Windows-1252 code, the code page of "
                                     "data files; the value was not stored",
                                     outside));
}

TableStatus EncodeText(const FieldInfo& field, char* record, std::string_view text) {
    switch (field.Kind()) {
        case FieldKind::kCharacter:
        case FieldKind::kRaw:
            // The whole text is checked before anything is written, so a refused value leaves the
            // field unchanged. Character text is not trimmed, and after conversion it is cut to
            // the field length.
            if (TableStatus status = RefuseOutsideCodePage(field, text); !status) return status;
            return WriteLeftAligned(field, record, Utf8ToWindows1252(text));
        case FieldKind::kMemo:
        case FieldKind::kBinary:
        case FieldKind::kImage:
        case FieldKind::kGeneral:
            return Refuse(field, "memo contents are written through the table");
        default: break;
    }
    std::string_view trimmed = TrimView(text);
    // For every other kind, blank text gives the kind's empty form.
    if (trimmed.empty()) return EncodeEmpty(field, record);
    switch (field.Kind()) {
        case FieldKind::kLogical: {
            std::string upper(trimmed);
            for (char& letter : upper)
                letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
            // Letters are uppercased first, so "true", ".t." and "y" are all accepted.
            if (upper == "T" || upper == "Y" || upper == ".T." || upper == "TRUE" || upper == "1") {
                return EncodeBoolean(field, record, true);
            }
            if (upper == "F" || upper == "N" || upper == ".F." || upper == "FALSE" ||
                upper == "0") {
                return EncodeBoolean(field, record, false);
            }
            return Refuse(field, fmt::format("\"{}\" is not a logical value", trimmed));
        }
        case FieldKind::kDate: {
            std::optional<double> day = ParseDateText(trimmed);
            if (!day) return Refuse(field, fmt::format("\"{}\" is not a date", trimmed));
            return EncodeDate(field, record, *day);
        }
        case FieldKind::kDateTime: {
            // Date and time are split at the first blank: "20240131 13:45" is read as the date
            // "20240131" and the time "13:45" through the locale. With no blank, the time is
            // midnight.
            std::size_t blank = trimmed.find(' ');
            std::optional<double> day = ParseDateText(trimmed.substr(0, blank));
            std::optional<double> time = 0.0;
            if (blank != std::string_view::npos) {
                time = ProgramLocale().ParseTime(TrimView(trimmed.substr(blank + 1)));
            }
            if (!day || !time)
                return Refuse(field, fmt::format("\"{}\" is not a date and time", trimmed));
            return EncodeDateTime(field, record, *day + *time);
        }
        default: {
            // Numeric, float, smallint, integer, double and currency fields take a number in the
            // program locale's format, which is then checked and written by EncodeDouble.
            std::optional<double> value = ProgramLocale().ParseNumber(trimmed);
            if (!value) return Refuse(field, fmt::format("\"{}\" is not a number", trimmed));
            return EncodeDouble(field, record, *value);
        }
    }
}

}  // namespace vorlant
