#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/ui/io_error.h"
#include "script/document/script_document.h"

namespace vorlant {

// Script files: ".SCR" plain text, ".SCZ" a zip archive holding one entry SCRIPT.SCR
// encrypted with the archive password (traditional PKWARE encryption). An archive is
// read and written in memory only: its text never touches the disk in the clear.

// The archive password of encrypted scripts while the settings name no other. It only
// keeps the text from casual eyes: anyone with the program can read such a script.
inline constexpr std::string_view kDefaultScriptPassword = "Q7x4H8";
inline constexpr std::string_view kScriptArchiveEntry = "SCRIPT.SCR";

// A name without extension gets ".SCR".
std::filesystem::path ScriptFilePath(const std::filesystem::path& name);
// Whether a name ends in ".SCZ" (any letter case).
bool IsScriptArchive(const std::filesystem::path& path);

// The text of a script file's bytes: UTF-8 or UTF-16 after their byte-order mark, UTF-8
// when the bytes are valid UTF-8, Windows-1252 otherwise.
std::string DecodeScriptText(std::string_view bytes);
// The bytes a script's lines are stored as: Windows-1252 with CR LF, or UTF-8 behind a
// byte-order mark when a character has no Windows-1252 code.
std::string EncodeScriptText(const ScriptDocument& document);

// The outcome of reading or writing a script file: why a file could not be read or
// written, or the archive's complaint.
struct ScriptFileResult {
    IoResult io_result = IoResult::kOk;
    std::string archive_error;
    bool Ok() const { return io_result == IoResult::kOk && archive_error.empty(); }
};

// Reads a script into `document`, which then names the file, is unmodified and is
// encrypted exactly when the file is an archive. On failure `document` is unchanged.
ScriptFileResult ReadScriptFile(const std::filesystem::path& path, ScriptDocument& document,
                                const std::string& password);

// Writes the document to `path` (an archive for ".SCZ") through a temporary file, so a
// failure leaves an earlier file whole; on success the document names the file, is
// unmodified and is encrypted when it was written as an archive. An encrypted document
// is only ever written as an archive (access denied otherwise).
ScriptFileResult SaveScriptFile(ScriptDocument& document, const std::filesystem::path& path,
                                const std::string& password);

// An archive image holding `bytes` as the one entry `entry_name`, deflated and encrypted
// with `password` (traditional PKWARE), built in memory. Empty with `error` set when
// the archive library refuses.
std::string EncryptedZipImage(std::string_view entry_name, std::string_view bytes,
                              const std::string& password, std::string& error);

}  // namespace vorlant
