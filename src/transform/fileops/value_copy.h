#pragma once

#include <string>

#include "platform/table/table.h"
#include "platform/table/table_status.h"

namespace vorlant {

// How a value of one table's field reaches a field of another table: as a number between
// fields that hold numbers (no digits lost to a text form), as stored bytes between memo
// fields, otherwise through its text.
enum class CopyRoute { kNumber, kMemoBytes, kMemoToText, kText, kNone };

CopyRoute RouteBetween(const FieldInfo& from, const FieldInfo& to);

// The value of `field` in `record` (bytes of `table`) as the route carries it: the number
// in `number`, or the text (UTF-8) or memo bytes in `text`. False when the cell is empty
// or its memo cannot be read: nothing is copied then.
bool ReadCopiedValue(const Table& table, int field, const char* record, CopyRoute route,
                     double& number, std::string& text);

}  // namespace vorlant
