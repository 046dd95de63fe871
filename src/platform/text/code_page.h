#pragma once

#include <string>
#include <string_view>

namespace vorlant {

// Windows-1252 is the on-disk code page of data tables, companion files, settings and
// notebooks; memory holds UTF-8. Conversion happens only at the file boundary.

// Every byte has a UTF-8 image; the five bytes that Windows-1252 leaves undefined map
// to the C1 control of the same value, so a round trip never loses a byte.
std::string Windows1252ToUtf8(std::string_view bytes);

// Characters without a Windows-1252 code are written as '?'. Malformed UTF-8 bytes are
// taken as Windows-1252 bytes, so text that was never converted survives unchanged.
std::string Utf8ToWindows1252(std::string_view text);

// True when every character of `text` has a Windows-1252 code.
bool FitsWindows1252(std::string_view text);

// The first well-formed character of `text` that Windows-1252 has no code for, as its
// UTF-8 bytes; empty when Utf8ToWindows1252 would lose nothing.
std::string FirstCharacterOutsideWindows1252(std::string_view text);

// The text files the program writes (settings, scripts, companion files): Windows-1252
// when every character has a code there, else UTF-8 behind a byte-order mark, so no
// character typed is ever lost.
std::string EncodeAnsiText(std::string_view text);
// The reverse: UTF-8 after a byte-order mark, Windows-1252 otherwise.
std::string DecodeAnsiText(std::string_view bytes);
// Whether `bytes` begin with the UTF-8 byte-order mark.
bool HasUtf8Mark(std::string_view bytes);

}  // namespace vorlant
