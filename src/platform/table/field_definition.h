#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/field_types.h"
#include "platform/table/table_status.h"

namespace vorlant {

// Field-definition strings: entries joined by ";", each a name and a type with sizes,
// separated by "," ("AGE,INTEGER,4", "PRICE,DOUBLE,10,2", "NAME,C,20,0") or by "/"
// ("D1/N/2/0"). Type words and letters, case-insensitive:
//   CHAR, CHARACTER, C (size 1-254)     NUMERIC, N (size 1-20, decimals)
//   DOUBLE, B (decimals)                F (as N, FoxPro float)
//   INTEGER, I (size 4; size 2 gives a Smallint)    SMALLINT, SHORTINT
//   LOGICAL, L    DATE, D    DATETIME, TIMESTAMP, T    CURRENCY, Y
//   MEMO, M       BINARY, BLOB (bytes, text subtype)   IMAGE, P    GENERAL, G
// Sizes of fixed-size types are accepted and ignored, so "DATE,1" and "DATE,8" agree.

// Largest number of fields a table header can describe.
inline constexpr int kMaxFields = 2038;

// Names: 1 to 10 characters, letters, digits and "_", a letter first.
TableStatus CheckFieldName(std::string_view name);

// Parses a whole definition string; names are upper-cased. Duplicates, bad names, bad
// sizes and unknown types give an error text naming the entry.
TableResult<std::vector<FieldDefinition>> ParseFieldDefinitions(std::string_view text);

// Parses the type part of one entry ("CHAR,20" or "N/2/0") for the field `name`.
TableResult<FieldDefinition> ParseFieldType(std::string_view name, std::string_view type_text);

// The definition that recreates `definition` ("NAME,CHAR,20", "X,INTEGER,2").
std::string FieldDefinitionText(const FieldDefinition& definition);

// Checks a complete field list: at least one field, names valid and distinct, at most
// kMaxFields fields and a record of at most 65535 bytes.
TableStatus CheckTableDefinitions(std::span<const FieldDefinition> fields);

// A change to one existing field: rename, new storage, new place.
struct FieldChange {
    std::string old_name;
    FieldDefinition definition;  // carries the new name
    int position = 0;            // new 1-based place; 0 keeps the field where it falls
};

// A record as a filler sees it: the fields it may write, numbered from 0 (for a
// restructuring, the added fields in the order asked).
class FilledRecord {
public:
    virtual ~FilledRecord() = default;
    virtual const FieldInfo& Field(std::size_t filled) const = 0;
    // SYSMIS stores the field's empty mark; a value the field cannot take is an error.
    virtual TableStatus SetDouble(std::size_t filled, double value) = 0;
    // Memo fields included; a text the field cannot take is an error.
    virtual TableStatus SetText(std::size_t filled, std::string_view text) = 0;
};

// Writes the new values of physical record `number` (a field left alone keeps its empty
// state).
using FieldValuesFiller = std::function<TableStatus(std::uint32_t number, FilledRecord& record)>;

// What a restructuring does, applied in this order: drop, change, add, reorder.
struct RestructurePlan {
    std::vector<FieldDefinition> added;
    std::vector<std::string> dropped;
    std::vector<FieldChange> changed;
    // Gives added fields their values in the same atomic step, so that no column is ever
    // seen half filled; without it they start empty.
    FieldValuesFiller fill;
};

// Reads the three lists a restructuring is asked with: added fields as a definition
// string, dropped field names joined by ";", and changes, each "OLD,NEW,definition"
// optionally followed by ",(position)", joined by ";". Any list may be empty.
TableResult<RestructurePlan> ParseRestructure(std::string_view added, std::string_view dropped,
                                              std::string_view changed);

}  // namespace vorlant
