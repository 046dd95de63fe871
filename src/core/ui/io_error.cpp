#include "core/ui/io_error.h"

#include <cerrno>
#include <string>

#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "platform/files/safe_file.h"

namespace vorlant {
namespace {

// Catalogue entry of each known result; -1 for "I/O Error #" and the number.
int CatalogueEntryOf(int result) {
    switch (static_cast<IoResult>(result)) {
        case IoResult::kFileNotFound: return 0;
        case IoResult::kPathNotFound: return 1;
        case IoResult::kTooManyOpenFiles: return 2;
        case IoResult::kInvalidDrive: return 3;
        case IoResult::kDiskReadError: return 4;
        case IoResult::kDiskFull: return 5;
        case IoResult::kFileNotOpen: return 6;
        case IoResult::kWriteProtected: return 7;
        case IoResult::kDriveNotReady: return 8;
        case IoResult::kDeviceNotReady: return 9;
        default: return -1;
    }
}

}  // namespace

int IoResultFromErrno(int error_number) {
    switch (error_number) {
        case 0: return static_cast<int>(IoResult::kOk);
        case ENOENT: return static_cast<int>(IoResult::kFileNotFound);
        case ENOTDIR: return static_cast<int>(IoResult::kPathNotFound);
        case EMFILE:
        case ENFILE: return static_cast<int>(IoResult::kTooManyOpenFiles);
        case EIO: return static_cast<int>(IoResult::kDiskReadError);
        case ENOSPC:
        case EDQUOT: return static_cast<int>(IoResult::kDiskFull);
        case EBADF: return static_cast<int>(IoResult::kFileNotOpen);
        case EROFS: return static_cast<int>(IoResult::kWriteProtected);
        case EACCES:
        case EPERM: return static_cast<int>(IoResult::kAccessDenied);
        case ENXIO:
        case ENODEV: return static_cast<int>(IoResult::kDeviceNotReady);
        default: return error_number;
    }
}

std::string IoResultText(int result) {
    int entry = CatalogueEntryOf(result);
    if (entry >= 0) return CatalogueText(entry);
    // Reads refused before they began have no classic number.
    if (result == kNotRegularFile || result == kFileTooLarge) return ReadErrorText(result);
    return CatalogueText(10) + std::to_string(result);
}

void ReportIOError(UserInterface& ui, int result, int detail) {
    if (result == 0) return;
    ui.ShowError(IoResultText(result));
    ui.ShowError(std::to_string(detail));
}

}  // namespace vorlant
