/*
 * Turns failed file operations into the catalogue's words. IoResultFromErrno and IoResultOfFile
 * map an errno value onto an IoResult. IoResultText finds the matching catalogue entry, or falls
 * back to "I/O Error #" and the number. ReportIOError shows that text and a detail number through
 * UserInterface::ShowError.
 */
#include "core/ui/io_error.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/files/safe_file.h"

namespace vorlant {
namespace {

// Catalogue entry of each known result; -1 for "I/O Error #" and the number.
int CatalogueEntryOf(IoResult result) {
    switch (result) {
        case IoResult::kFileNotFound: return catalogue::kFileNotFound;
        case IoResult::kPathNotFound: return catalogue::kPathNotFound;
        case IoResult::kTooManyOpenFiles: return catalogue::kTooManyOpenFiles;
        case IoResult::kInvalidDrive: return catalogue::kInvalidDriveNumber;
        case IoResult::kDiskReadError: return catalogue::kDiskReadError;
        case IoResult::kDiskFull: return catalogue::kDiskFull;
        case IoResult::kFileNotOpen: return catalogue::kFileNotOpen;
        case IoResult::kWriteProtected: return catalogue::kDiskWriteProtected;
        case IoResult::kDriveNotReady: return catalogue::kDriveNotReady;
        case IoResult::kDeviceNotReady: return catalogue::kDeviceNotReady;
        // kOk, kAccessDenied and every number without a case here get -1, so kAccessDenied is
        // shown as "I/O Error #5".
        default: return -1;
    }
}

}  // namespace

IoResult IoResultFromErrno(int error_number) {
    switch (error_number) {
        case 0: return IoResult::kOk;
        case ENOENT: return IoResult::kFileNotFound;
        case ENOTDIR: return IoResult::kPathNotFound;
        case EMFILE:
        case ENFILE: return IoResult::kTooManyOpenFiles;
        case EIO: return IoResult::kDiskReadError;
        case ENOSPC:
        case EDQUOT: return IoResult::kDiskFull;
        case EBADF: return IoResult::kFileNotOpen;
        case EROFS: return IoResult::kWriteProtected;
        case EACCES:
        case EPERM: return IoResult::kAccessDenied;
        case ENXIO:
        case ENODEV: return IoResult::kDeviceNotReady;
        // An errno value with no case keeps its own value as the IoResult, so that value is the
        // number "I/O Error #" shows.
        default: return static_cast<IoResult>(error_number);
    }
}

IoResult IoResultOfFile(int error_number, const std::filesystem::path& path) {
    if (error_number == ENOENT) {
        std::filesystem::path folder = path.parent_path();
        std::error_code error;
        // A bare file name has an empty parent, so it never gives "Path not found". The error_code
        // form of is_directory does not throw, and a folder that cannot be examined counts as
        // missing.
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            return IoResult::kPathNotFound;
        }
    }
    return IoResultFromErrno(error_number);
}

std::string IoResultText(IoResult result) {
    int entry = CatalogueEntryOf(result);
    if (entry >= 0) return CatalogueText(entry);
    // Reads refused before they began have no classic number.
    const int number = static_cast<int>(result);
    if (number == kNotRegularFile || number == kFileTooLarge) return ReadErrorText(number);
    return CatalogueText(catalogue::kIoErrorNumber) + std::to_string(number);
}

void ReportIOError(UserInterface& ui, IoResult result, int detail) {
    if (result == IoResult::kOk) return;
    ui.ShowError(IoResultText(result));
    // These are two separate error boxes, each with its own beep check. While a script line is
    // set, the detail number is what LastScriptError keeps.
    ui.ShowError(std::to_string(detail));
}

}  // namespace vorlant
