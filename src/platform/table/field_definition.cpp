/*
 * Turns field definitions written as text into FieldDefinition values, checks them one by one and
 * as a whole table, writes them back as text, and reads restructure requests.
 * ParseFieldDefinitions splits the text on ";", cuts each entry into a name and a type part,
 * checks the name with CheckFieldName, and passes the type part to ParseFieldType. ParseFieldType
 * maps the type word through kTypeWords and checks size and decimals for that kind.
 * CheckTableDefinitions then checks the field count, duplicate names and the record length.
 * ParseRestructure uses the same steps for added and changed fields. Every refusal comes back as a
 * TableStatus failure whose text names the entry as written.
 */
#include "platform/table/field_definition.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

#include "platform/text/trim.h"

namespace vorlant {
namespace {

// Limits checked by ParseFieldType and CheckTableDefinitions; the record limit counts the one-byte
// deletion flag that CheckTableDefinitions adds.
constexpr int kMaxCharacterLength = 254;
constexpr int kMaxNumericLength = 20;
constexpr int kMaxDecimals = 18;
constexpr int kMaxRecordLength = 65535;

// Upper-cases byte by byte, so type words, field names and dropped names compare without regard to
// case.
std::string Upper(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    }
    return result;
}

// Always returns at least one part, each one trimmed. Blank text gives one empty part, and
// repeated separators give empty parts that callers skip; "A ; ;B" gives "A", "" and "B". At the
// last part, end is npos, and substr takes the rest of the text.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(TrimView(text.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// The whole text must be digits: "10 " and "+5" fail, and so do empty text and overflow. A
// negative value fails through the value < 0 test.
std::optional<int> ReadCount(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// One accepted spelling of a type word; several spellings map to the same kind.
struct TypeWord {
    std::string_view word;
    FieldKind kind;
};

// Searched for an exact match against the upper-cased word, so "n" and "Numeric" both find
// kNumeric.
constexpr std::array kTypeWords = {
    TypeWord{"CHAR", FieldKind::kCharacter},
    TypeWord{"CHARACTER", FieldKind::kCharacter},
    TypeWord{"C", FieldKind::kCharacter},
    TypeWord{"NUMERIC", FieldKind::kNumeric},
    TypeWord{"N", FieldKind::kNumeric},
    TypeWord{"F", FieldKind::kFloat},
    TypeWord{"DOUBLE", FieldKind::kDouble},
    TypeWord{"B", FieldKind::kDouble},
    TypeWord{"INTEGER", FieldKind::kInteger},
    TypeWord{"I", FieldKind::kInteger},
    TypeWord{"SMALLINT", FieldKind::kSmallint},
    TypeWord{"SHORTINT", FieldKind::kSmallint},
    TypeWord{"LOGICAL", FieldKind::kLogical},
    TypeWord{"L", FieldKind::kLogical},
    TypeWord{"DATE", FieldKind::kDate},
    TypeWord{"D", FieldKind::kDate},
    TypeWord{"DATETIME", FieldKind::kDateTime},
    TypeWord{"TIMESTAMP", FieldKind::kDateTime},
    TypeWord{"T", FieldKind::kDateTime},
    TypeWord{"CURRENCY", FieldKind::kCurrency},
    TypeWord{"Y", FieldKind::kCurrency},
    TypeWord{"MEMO", FieldKind::kMemo},
    TypeWord{"M", FieldKind::kMemo},
    TypeWord{"BINARY", FieldKind::kBinary},
    TypeWord{"BLOB", FieldKind::kBinary},
    TypeWord{"IMAGE", FieldKind::kImage},
    TypeWord{"P", FieldKind::kImage},
    TypeWord{"GENERAL", FieldKind::kGeneral},
    TypeWord{"G", FieldKind::kGeneral},
};

// Fixed on-disk length of each kind that has one (0 for sized kinds).
int FixedLength(FieldKind kind) {
    switch (kind) {
        case FieldKind::kDouble:
        case FieldKind::kDateTime:
        case FieldKind::kCurrency:
        case FieldKind::kDate: return 8;
        case FieldKind::kInteger:
        case FieldKind::kMemo:
        case FieldKind::kBinary:
        case FieldKind::kImage:
        case FieldKind::kGeneral: return 4;
        case FieldKind::kSmallint: return 6;
        case FieldKind::kLogical: return 1;
        // Character, numeric, float and raw kinds land here; their length comes from the
        // definition instead.
        default: return 0;
    }
}

// Puts the name and type text into the message so the user sees the entry they wrote.
TableStatus Fail(std::string_view name, std::string_view type_text, std::string_view reason) {
    return TableStatus::Failure(
        fmt::format("Field definition \"{},{}\": {}", name, type_text, reason));
}

}  // namespace

// Lengths are counted in bytes. The first byte must be an ASCII letter; the explicit 0x7F test
// keeps locale-dependent isalpha results for high bytes out. Every byte after it must be ASCII
// alphanumeric or "_".
TableStatus CheckFieldName(std::string_view name) {
    if (name.empty()) return TableStatus::Failure("Field name is empty");
    if (name.size() > 10) {
        return TableStatus::Failure(
            fmt::format("Field name \"{}\" is longer than 10 characters", name));
    }
    if (!std::isalpha(static_cast<unsigned char>(name.front())) ||
        static_cast<unsigned char>(name.front()) > 0x7F) {
        return TableStatus::Failure(
            fmt::format("Field name \"{}\" must begin with a letter", name));
    }
    for (char letter : name) {
        auto code = static_cast<unsigned char>(letter);
        if (code > 0x7F || (!std::isalnum(code) && letter != '_')) {
            return TableStatus::Failure(
                fmt::format("Field name \"{}\" may hold only letters, digits and \"_\"", name));
        }
    }
    return {};
}

TableResult<FieldDefinition> ParseFieldType(std::string_view name, std::string_view type_text) {
    // "/" splits only when there is no comma and at least one slash. "N/10/2" splits on "/", while
    // "N,10/2" splits on "," and leaves "10/2", which ReadCount refuses.
    char separator = type_text.find(',') == std::string_view::npos &&
                             type_text.find('/') != std::string_view::npos
                         ? '/'
                         : ',';
    std::vector<std::string_view> parts = Split(type_text, separator);
    // Split never returns an empty vector, so a blank type shows up as an empty first part.
    if (parts.empty() || parts.front().empty()) return Fail(name, type_text, "the type is missing");
    if (parts.size() > 3) return Fail(name, type_text, "too many parts");

    std::string word = Upper(parts[0]);
    auto found = std::find_if(kTypeWords.begin(), kTypeWords.end(),
                              [&](const TypeWord& entry) { return entry.word == word; });
    if (found == kTypeWords.end()) {
        return Fail(name, type_text, fmt::format("unknown type \"{}\"", parts[0]));
    }
    std::optional<int> size;
    std::optional<int> decimals;
    // Size and decimals are optional here; each kind below decides whether it needs them.
    if (parts.size() > 1) {
        size = ReadCount(parts[1]);
        if (!size) return Fail(name, type_text, "the size is not a whole number");
    }
    if (parts.size() > 2) {
        decimals = ReadCount(parts[2]);
        if (!decimals) return Fail(name, type_text, "the decimals are not a whole number");
    }

    FieldDefinition definition;
    // The name is stored upper-case; CheckFieldName already accepted it as written.
    definition.name = Upper(name);
    definition.kind = found->kind;
    switch (definition.kind) {
        case FieldKind::kCharacter:
            // Character fields must give a size, and any decimals part is ignored.
            if (!size || *size < 1 || *size > kMaxCharacterLength) {
                return Fail(
                    name, type_text,
                    fmt::format("character fields have 1 to {} positions", kMaxCharacterLength));
            }
            definition.length = *size;
            return definition;
        case FieldKind::kNumeric:
        case FieldKind::kFloat:
            if (!size || *size < 1 || *size > kMaxNumericLength) {
                return Fail(
                    name, type_text,
                    fmt::format("numeric fields have 1 to {} positions", kMaxNumericLength));
            }
            definition.length = *size;
            definition.decimals = decimals.value_or(0);
            // Zero decimals are always allowed; otherwise the decimals must leave two positions
            // spare. "N,5,3" passes, and "N,5,4" fails.
            if (definition.decimals > 0 &&
                (definition.decimals > kMaxDecimals || definition.decimals > *size - 2)) {
                return Fail(name, type_text, "too many decimals for the size");
            }
            return definition;
        // A given size is ignored for doubles; the length becomes FixedLength's value below.
        case FieldKind::kDouble:
            definition.decimals = decimals.value_or(0);
            if (definition.decimals > kMaxDecimals) {
                return Fail(name, type_text,
                            fmt::format("double fields have at most {} decimals", kMaxDecimals));
            }
            break;
        case FieldKind::kInteger:
            // Size 2 turns the field into kSmallint. Size 4 or no size keeps kInteger, and any
            // other size fails.
            if (size && *size == 2) {
                definition.kind = FieldKind::kSmallint;
            } else if (size && *size != 4) {
                return Fail(name, type_text, "integer fields have size 2 or 4");
            }
            break;
        // Currency always gets 4 decimals, whatever was given.
        case FieldKind::kCurrency: definition.decimals = 4; break;
        // Logical, date, date-time, memo, binary, image and general fields accept and ignore any
        // size or decimals.
        default: break;
    }
    // Only kinds that did not return above get here, so a fixed length always overrides a given
    // size.
    definition.length = FixedLength(definition.kind);
    return definition;
}

// An empty or blank text yields no fields, which CheckTableDefinitions refuses as a table without
// fields.
TableResult<std::vector<FieldDefinition>> ParseFieldDefinitions(std::string_view text) {
    std::vector<FieldDefinition> fields;
    for (std::string_view entry : Split(text, ';')) {
        if (entry.empty()) continue;
        std::size_t comma = entry.find(',');
        std::size_t slash = entry.find('/');
        // npos is the largest size_t, so min picks the first comma or slash that was found. In
        // "AMOUNT/N/10/2" the name is "AMOUNT" and the type is "N/10/2".
        std::size_t cut = std::min(comma, slash);
        if (cut == std::string_view::npos) {
            return TableStatus::Failure(
                fmt::format("Field definition \"{}\": the type is missing", entry));
        }
        std::string_view name = TrimView(entry.substr(0, cut));
        if (TableStatus status = CheckFieldName(name); !status) {
            return TableStatus::Failure(
                fmt::format("Field definition \"{}\": {}", entry, status.ErrorText()));
        }
        TableResult<FieldDefinition> field = ParseFieldType(name, TrimView(entry.substr(cut + 1)));
        if (!field) return field.Status();
        fields.push_back(std::move(field).Value());
    }
    // Runs after every entry is parsed, so a name repeated across entries is caught.
    if (TableStatus status = CheckTableDefinitions(fields); !status) return status;
    return fields;
}

// For every kind but raw, the text reads back through ParseFieldType as the same kind; "INTEGER,2"
// becomes kSmallint again.
std::string FieldDefinitionText(const FieldDefinition& definition) {
    const std::string& name = definition.name;
    switch (definition.kind) {
        case FieldKind::kCharacter: return fmt::format("{},CHAR,{}", name, definition.length);
        case FieldKind::kNumeric:
            return fmt::format("{},NUMERIC,{},{}", name, definition.length, definition.decimals);
        case FieldKind::kFloat:
            return fmt::format("{},F,{},{}", name, definition.length, definition.decimals);
        case FieldKind::kDouble: return fmt::format("{},DOUBLE,8,{}", name, definition.decimals);
        case FieldKind::kInteger: return name + ",INTEGER,4";
        case FieldKind::kSmallint: return name + ",INTEGER,2";
        case FieldKind::kLogical: return name + ",LOGICAL,1";
        case FieldKind::kDate: return name + ",DATE,8";
        case FieldKind::kDateTime: return name + ",DATETIME,8";
        case FieldKind::kCurrency: return name + ",CURRENCY,8";
        case FieldKind::kMemo: return name + ",MEMO,10";
        case FieldKind::kBinary: return name + ",BINARY,10";
        case FieldKind::kImage: return name + ",IMAGE,10";
        case FieldKind::kGeneral: return name + ",GENERAL,10";
        case FieldKind::kRaw:
            return fmt::format("{},RAW {},{}", name, definition.raw_letter, definition.length);
    }
    // Reached only for a kind value that none of the cases list.
    return name;
}

// Raw fields skip the name rules but still take part in the duplicate check and the length sum.
TableStatus CheckTableDefinitions(std::span<const FieldDefinition> fields) {
    if (fields.empty()) return TableStatus::Failure("A table needs at least one field");
    if (fields.size() > static_cast<std::size_t>(kMaxFields)) {
        return TableStatus::Failure(
            fmt::format("A table holds at most {} fields, not {}", kMaxFields, fields.size()));
    }
    std::set<std::string> names;
    // Starts at 1 for the deletion flag. A long keeps the sum of up to kMaxFields lengths from
    // overflowing before the limit test.
    long record_length = 1;
    for (const FieldDefinition& field : fields) {
        if (field.kind != FieldKind::kRaw) {
            if (TableStatus status = CheckFieldName(field.name); !status) return status;
        }
        // Names are compared upper-cased, so "Name" and "NAME" count as the same field.
        if (!names.insert(Upper(field.name)).second) {
            return TableStatus::Failure(fmt::format("Field name \"{}\" is used twice", field.name));
        }
        record_length += field.length;
    }
    if (record_length > kMaxRecordLength) {
        return TableStatus::Failure(fmt::format(
            "A record of {} bytes exceeds the limit of {} bytes", record_length, kMaxRecordLength));
    }
    return {};
}

TableResult<RestructurePlan> ParseRestructure(std::string_view added, std::string_view dropped,
                                              std::string_view changed) {
    RestructurePlan plan;
    // Added fields go through the full table checks on their own, so they may not repeat one
    // another.
    if (!TrimView(added).empty()) {
        auto fields = ParseFieldDefinitions(added);
        if (!fields) return fields.Status();
        plan.added = std::move(fields).Value();
    }
    for (std::string_view name : Split(dropped, ';')) {
        // Dropped names are only upper-cased; CheckFieldName does not check them.
        if (!name.empty()) plan.dropped.push_back(Upper(name));
    }
    for (std::string_view entry : Split(changed, ';')) {
        if (entry.empty()) continue;
        std::vector<std::string_view> parts = Split(entry, ',');
        FieldChange change;
        // A last part in parentheses is a new position, taken only when there are at least four
        // parts. "A,B,N,10,(3)" gives position 3, while in "A,B,(2)" the "(2)" stays as the type
        // and fails as an unknown type.
        if (parts.size() >= 4 && parts.back().size() >= 2 && parts.back().front() == '(' &&
            parts.back().back() == ')') {
            std::optional<int> position =
                ReadCount(TrimView(parts.back().substr(1, parts.back().size() - 2)));
            if (!position || *position < 1) {
                return TableStatus::Failure(
                    fmt::format("Field change \"{}\": the position is not a number", entry));
            }
            change.position = *position;
            parts.pop_back();
        }
        if (parts.size() < 3) {
            return TableStatus::Failure(fmt::format(
                "Field change \"{}\": expected old name, new name and definition", entry));
        }
        if (TableStatus status = CheckFieldName(parts[1]); !status) {
            return TableStatus::Failure(
                fmt::format("Field change \"{}\": {}", entry, status.ErrorText()));
        }
        std::string type_text(parts[2]);
        // Joins the rest back with commas, so ParseFieldType sees "N,10,2". A slash form such as
        // "N/10" arrives as one part and still splits on "/".
        for (std::size_t i = 3; i < parts.size(); ++i) type_text.append(",").append(parts[i]);
        auto definition = ParseFieldType(parts[1], type_text);
        if (!definition) return definition.Status();
        // Unlike the new name, the old name is only upper-cased and never checked.
        change.old_name = Upper(parts[0]);
        change.definition = std::move(definition).Value();
        plan.changed.push_back(std::move(change));
    }
    return plan;
}

}  // namespace vorlant
