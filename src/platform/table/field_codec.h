#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/table/field_types.h"
#include "platform/table/table_status.h"

namespace vorlant {

// Decoding and encoding of one field inside a record buffer. `record` points at the
// deletion flag, so a field's bytes are record + field.offset. Decoders never allocate
// except where they return a std::string; they serve the cursor as well as callers that
// walk raw records (views, expression evaluation).

// True for the empty state of the field's kind: blanks in text-coded fields, SYSMIS in
// double fields, the integer mark in integer fields, no block in memo fields, a set
// null flag in any field.
bool FieldIsEmpty(const FieldInfo& field, const char* record);

// The field as a number. Empty numeric, date and text fields give SYSMIS; integer
// fields give what they hold (the integer mark included); logical fields 1 or 0; dates
// and date-times their day number; text its value when it reads as a number.
double FieldDouble(const FieldInfo& field, const char* record);

// As FieldDouble rounded to an integer; empty values give kEmptyInteger.
std::int64_t FieldInteger(const FieldInfo& field, const char* record);

// True for T, t, Y, y in logical and text fields and for non-zero numbers.
bool FieldBoolean(const FieldInfo& field, const char* record);

// Text form in UTF-8 for fields held in the record (not memo fields): text without its
// trailing blanks, numbers as stored, dates through the program locale, logicals T or
// F, empty cells empty.
std::string FieldText(const FieldInfo& field, const char* record);

// The stored bytes of a text field without trailing blanks (Windows-1252, no copy).
std::string_view FieldChars(const FieldInfo& field, const char* record);

// The same without leading blanks either: what a text cell holds as a value.
std::string_view FieldTrimmedChars(const FieldInfo& field, const char* record);

// Block number of a memo field; 0 when empty.
std::uint32_t FieldMemoBlock(const FieldInfo& field, const char* record);
void SetFieldMemoBlock(const FieldInfo& field, char* record, std::uint32_t block);

// Encoders write into the record buffer, clearing the field's null flag. A value that
// the field cannot hold (a number too wide for its positions, a text that is no number
// for a numeric field) gives an error text and leaves the buffer unchanged.
TableStatus EncodeEmpty(const FieldInfo& field, char* record);
TableStatus EncodeDouble(const FieldInfo& field, char* record, double value);
TableStatus EncodeInteger(const FieldInfo& field, char* record, std::int64_t value);
TableStatus EncodeBoolean(const FieldInfo& field, char* record, bool value);
// Text in UTF-8; numbers and dates are read through the program locale, and dates also
// as YYYYMMDD. Text fields keep what fits.
TableStatus EncodeText(const FieldInfo& field, char* record, std::string_view text);
// Text is stored in Windows-1252: a character without a code there refuses the value
// (naming it) instead of turning it into "?" in silence.
TableStatus RefuseOutsideCodePage(const FieldInfo& field, std::string_view text);

// Reads a number written in a numeric field's positions (blanks around, optional sign,
// "." as the decimal point). Returns false for blanks or text that is no number.
bool ParseFieldNumber(std::string_view text, double& value);

}  // namespace vorlant
