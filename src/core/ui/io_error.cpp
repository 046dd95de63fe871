#include "core/ui/io_error.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"

namespace vorlant {
namespace {

// Catalogue entry of each known result; -1 for "I/O Error #" and the number.
int CatalogueEntryOf(IoResult result) {
    switch (result) {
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
        default: return static_cast<IoResult>(error_number);
    }
}

IoResult IoResultOfFile(int error_number, const std::filesystem::path& path) {
    if (error_number == ENOENT) {
        std::filesystem::path folder = path.parent_path();
        std::error_code error;
        if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
            return IoResult::kPathNotFound;
        }
    }
    return IoResultFromErrno(error_number);
}

std::string IoResultText(IoResult result) {
    int entry = CatalogueEntryOf(result);
    return entry >= 0 ? CatalogueText(entry)
                      : CatalogueText(10) + std::to_string(static_cast<int>(result));
}

void ReportIOError(UserInterface& ui, IoResult result, int detail) {
    if (result == IoResult::kOk) return;
    ui.ShowError(IoResultText(result));
    ui.ShowError(std::to_string(detail));
}

}  // namespace vorlant
