#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/table/table.h"
#include "platform/table/table_status.h"

namespace vorlant {

// One field of a search and the value it must hold: a number (a day number for date
// fields, 1 or 0 for logical ones) or a UTF-8 text for character fields. Values are
// compared as values, never written into an expression, so no value can change what
// the search asks.
struct LocateKey {
    int field = 0;
    std::variant<double, std::string> value;
};

// Makes current the first visible record, in navigation order, whose fields equal every
// key, and returns its number; 0 when none does (the cursor stays). Texts are equal when
// they differ only in trailing blanks. A key whose value does not suit its field (a
// text for a numeric field, anything for a memo field) is a failure.
TableResult<std::uint32_t> Locate(Table& table, std::span<const LocateKey> keys);

}  // namespace vorlant
