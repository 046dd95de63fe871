#pragma once

#include <string>

#include "platform/ini/ini_document.h"

namespace vorlant {

// INI files on disk. Their text is Windows-1252, lines end with CR LF. A file holding a
// character that Windows-1252 lacks (a file name in Cyrillic, say) is written as UTF-8
// behind a byte-order mark instead, so nothing is lost; reading recognises both.

struct IniLoadResult {
    IniDocument document;
    // 0, or the errno value of the failure. A missing file gives ENOENT and an empty
    // document, which callers treat as a file of defaults.
    int error = 0;
};

IniLoadResult LoadIniFile(const std::string& path);

// Replaces the file whole: the text goes to a temporary file in the same folder, is
// flushed to disk and renamed over the old file, so a failed write leaves the old file
// as it was. The file gets owner-only permissions (it may hold a password). Returns 0 or
// the errno value of the failure; the folder must exist.
int SaveIniFile(const std::string& path, const IniDocument& document);

}  // namespace vorlant
