/*
 * Reads and writes script documents, either as plain .SCR text or as a .SCZ zip archive whose
 * single entry is deflated and encrypted with a password. Reading chooses by extension, fetches
 * the raw bytes from disk or from the archive entry, decodes them with DecodeScriptText and builds
 * a fresh document. Saving encodes the lines with CR LF through EncodeScriptText, wraps them in an
 * in-memory archive for .SCZ, and passes the bytes to WriteFileSafely. The document's name and its
 * modified and encrypted flags change only after a read or write succeeds. The libzip handles sit
 * in unique_ptr deleters, so early returns release them.
 */
#include "script/document/script_file.h"

#include <zip.h>

#include <cerrno>
#include <memory>

#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"
#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"
#include "platform/zip/zip_archive.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kScriptExtension = ".SCR";
constexpr std::string_view kArchiveExtension = ".SCZ";

// Relies on DecodeUtf8 moving `position` past each code point it accepts; the first sequence it
// rejects makes the whole text invalid, and empty input counts as valid.
bool ValidUtf8(std::string_view bytes) {
    std::size_t position = 0;
    char32_t code_point = 0;
    while (position < bytes.size()) {
        if (!DecodeUtf8(bytes, position, code_point)) return false;
    }
    return true;
}

// Deleter that frees an in-memory libzip source held by SourcePointer.
struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePointer = std::unique_ptr<zip_source_t, SourceFree>;

// Deleter that drops an archive without writing anything, used for archives abandoned before
// zip_close succeeds.
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePointer = std::unique_ptr<zip_t, ArchiveDiscard>;

// Copies the message out of a libzip error before zip_error_fini releases it, so the returned text
// stays valid.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

// The bytes a closed archive left in its in-memory source.
std::string SourceBytes(zip_source_t* source, std::string& error) {
    // Reads the whole source in one call sized by its stat; a short read counts as failure, so a
    // truncated image is never returned.
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(source, &stat) != 0 || zip_source_open(source) != 0) {
        error = zip_error_strerror(zip_source_error(source));
        return {};
    }
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    zip_int64_t read = zip_source_read(source, bytes.data(), stat.size);
    zip_source_close(source);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) {
        error = zip_error_strerror(zip_source_error(source));
        return {};
    }
    return bytes;
}

}  // namespace

fs::path ScriptFilePath(const fs::path& name) {
    if (name.has_extension()) return name;
    fs::path path = name;
    path += std::string(kScriptExtension);
    return path;
}

bool IsScriptArchive(const fs::path& path) {
    return EqualsIgnoringCase(path.extension().string(), kArchiveExtension);
}

// The checks run in a fixed order: the UTF-8 mark, then little-endian (FF FE) and big-endian (FE
// FF) UTF-16 marks, then plain UTF-8 validity. Only bytes that fail every check are read as
// Windows-1252.
std::string DecodeScriptText(std::string_view bytes) {
    if (HasUtf8Mark(bytes)) return DecodeAnsiText(bytes);
    // Editors on Windows save "Unicode" text as UTF-16 with a mark; read as 1252 its
    // every other byte would be a NUL and no command would be found.
    if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
    // Unmarked text that decodes as UTF-8 is kept byte for byte; pure ASCII also takes this path.
    if (ValidUtf8(bytes)) return std::string(bytes);
    return Windows1252ToUtf8(bytes);
}

// Every line ends in CR LF, the last one included; EncodeAnsiText then chooses the byte form of
// the joined text.
std::string EncodeScriptText(const ScriptDocument& document) {
    std::string text;
    for (const std::string& line : document.Lines()) {
        text += line;
        text += "\r\n";
    }
    return EncodeAnsiText(text);
}

ScriptFileResult ReadScriptFile(const fs::path& path, ScriptDocument& document,
                                const std::string& password) {
    ScriptFileResult result;
    std::string bytes;
    bool archive = IsScriptArchive(path);
    if (archive) {
        std::error_code error;
        // Checked first, so a missing archive is reported as an ordinary missing file through
        // io_result rather than as an archive complaint.
        if (!fs::exists(path, error)) {
            result.io_result = IoResultOfFile(ENOENT, path);
            return result;
        }
        ZipResult read = ReadZipEntry(path, kScriptArchiveEntry, bytes, password);
        if (!read) {
            result.archive_error = read.error;
            return result;
        }
    } else if (int failure = ReadWholeFile(path, bytes); failure != 0) {
        result.io_result = IoResultOfFile(failure, path);
        return result;
    }
    // The document is replaced only here, after the bytes were read, so every failure above leaves
    // it untouched; the next two lines fill in the name and the encryption flag.
    document = ScriptDocument::FromText(DecodeScriptText(bytes));
    document.SetFileName(path);
    document.SetEncrypted(archive);
    return result;
}

// Builds the archive on a growable buffer source. ZIP_TRUNCATE starts an empty archive on it, the
// entry is added from a buffer that points at `bytes` (freep 0, so `bytes` must outlive
// zip_close), deflate level 9 and traditional PKWARE encryption are set, and zip_close writes the
// image into the target for SourceBytes to read back.
std::string EncryptedZipImage(std::string_view entry_name, std::string_view bytes,
                              const std::string& password, std::string& error) {
    zip_error_t open_error;
    zip_error_init(&open_error);
    SourcePointer target(zip_source_buffer_create(nullptr, 0, 0, &open_error));
    if (!target) {
        error = ErrorText(&open_error);
        return {};
    }
    ArchivePointer archive(zip_open_from_source(target.get(), ZIP_TRUNCATE, &open_error));
    if (!archive) {
        error = ErrorText(&open_error);
        return {};
    }
    // The archive takes over the source when it closes; keep it for reading back.
    zip_source_keep(target.get());
    zip_error_fini(&open_error);
    zip_source_t* content = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
    std::string name(entry_name);
    zip_int64_t index =
        content == nullptr ? -1 : zip_file_add(archive.get(), name.c_str(), content, 0);
    // If zip_file_add fails, the archive has not taken the content source, so it is freed here.
    if (index < 0) {
        if (content != nullptr) zip_source_free(content);
        error = zip_strerror(archive.get());
        return {};
    }
    auto entry = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(archive.get(), entry, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_encryption(archive.get(), entry, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0 ||
        zip_close(archive.get()) != 0) {
        error = zip_strerror(archive.get());
        return {};
    }
    (void)archive.release();  // closed
    return SourceBytes(target.get(), error);
}

ScriptFileResult SaveScriptFile(ScriptDocument& document, const fs::path& path,
                                const std::string& password) {
    ScriptFileResult result;
    bool archive = IsScriptArchive(path);
    // An encrypted document aimed at a path other than .SCZ is refused before any bytes are
    // encoded.
    if (document.Encrypted() && !archive) {
        result.io_result = IoResult::kAccessDenied;  // never in the clear
        return result;
    }
    std::string bytes = EncodeScriptText(document);
    if (archive) {
        bytes = EncryptedZipImage(kScriptArchiveEntry, bytes, password, result.archive_error);
        // An archive failure returns before anything is written, so the file on disk stays as it
        // was.
        if (!result.archive_error.empty()) return result;
    }
    result.io_result = IoResultOfFile(WriteFileSafely(path, bytes), path);
    if (!result.Ok()) return result;
    // Name and flags change only after the write succeeded.
    document.SetFileName(path);
    document.SetModified(false);
    document.SetEncrypted(archive);
    return result;
}

}  // namespace vorlant
