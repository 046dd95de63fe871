/*
 * Connects IniDocument to files. Loading reads the bytes, decodes them with DecodeAnsiText and
 * parses them; saving serialises, encodes with EncodeAnsiText and writes through WriteFileSafely
 * with owner-only permissions.
 */
#include "platform/ini/ini_file.h"

#include <string_view>

#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"

namespace vorlant {

IniLoadResult LoadIniFile(const std::string& path) {
    IniLoadResult result;
    std::string bytes;
    result.error = ReadWholeFile(path, bytes);
    // On failure the document stays empty.
    if (result.error != 0) return result;
    result.document = IniDocument::Parse(DecodeAnsiText(bytes));
    return result;
}

int SaveIniFile(const std::string& path, const IniDocument& document) {
    std::string text = document.Serialize();
    return WriteFileSafely(path, EncodeAnsiText(text), {.backup = {}, .owner_only = true});
}

}  // namespace vorlant
