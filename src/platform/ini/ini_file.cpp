#include "platform/ini/ini_file.h"

#include <string_view>

#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

}  // namespace

IniLoadResult LoadIniFile(const std::string& path) {
    IniLoadResult result;
    std::string bytes;
    result.error = ReadWholeFile(path, bytes);
    if (result.error != 0) return result;
    std::string_view text = bytes;
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        text.remove_prefix(kUtf8Mark.size());
        result.document = IniDocument::Parse(text);
    } else {
        result.document = IniDocument::Parse(Windows1252ToUtf8(text));
    }
    return result;
}

int SaveIniFile(const std::string& path, const IniDocument& document) {
    std::string text = document.Serialize();
    std::string bytes =
        FitsWindows1252(text) ? Utf8ToWindows1252(text) : std::string(kUtf8Mark) + text;

    return WriteFileSafely(path, bytes, {.backup = {}, .owner_only = true});
}

}  // namespace vorlant
