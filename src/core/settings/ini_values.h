#pragma once

#include <string>
#include <string_view>

#include "platform/ini/colour.h"
#include "platform/ini/font.h"
#include "platform/ini/ini_document.h"

namespace vorlant {

// The typed values of the settings file, read from and written into a loaded document.
// Every reader gives its default when the key is missing or its text cannot be read.

// A string value, at most 255 characters of it.
std::string ReadIniString(const IniDocument& document, std::string_view section,
                          std::string_view key, std::string_view default_value);

// True for "TRUE" or "YES" in any letter case and for "1"; false for anything else.
bool ReadIniBool(const IniDocument& document, std::string_view section, std::string_view key,
                 bool default_value);

// Read as a number and truncated ("12.7" gives 12).
int ReadIniInt(const IniDocument& document, std::string_view section, std::string_view key,
               int default_value);

double ReadIniReal(const IniDocument& document, std::string_view section, std::string_view key,
                   double default_value);

Font ReadIniFont(const IniDocument& document, std::string_view section, std::string_view key,
                 const Font& default_value);

Colour ReadIniColour(const IniDocument& document, std::string_view section, std::string_view key,
                     Colour default_value);

// Writers; each returns false for a section or key the file cannot hold.
bool WriteIniString(IniDocument& document, std::string_view section, std::string_view key,
                    std::string_view value);
// "True" or "False".
bool WriteIniBool(IniDocument& document, std::string_view section, std::string_view key,
                  bool value);
bool WriteIniInt(IniDocument& document, std::string_view section, std::string_view key, int value);
// The shortest decimal form that reads back exactly, with "." as decimal point.
bool WriteIniReal(IniDocument& document, std::string_view section, std::string_view key,
                  double value);
bool WriteIniFont(IniDocument& document, std::string_view section, std::string_view key,
                  const Font& value);
bool WriteIniColour(IniDocument& document, std::string_view section, std::string_view key,
                    Colour value);

}  // namespace vorlant
