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

}  // namespace vorlant
