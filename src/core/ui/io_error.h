#pragma once

#include <filesystem>
#include <string>

namespace vorlant {

class UserInterface;

// The result of a file operation in the classic numbering the message catalogue
// speaks (2 "File not found", 101 "Disk full", ...); 0 means success.
enum class IoResult : int {
    kOk = 0,
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kInvalidDrive = 15,
    kDiskReadError = 100,
    kDiskFull = 101,
    kFileNotOpen = 103,
    kWriteProtected = 150,
    kDriveNotReady = 152,
    kDeviceNotReady = 160,
};

// Maps an errno value onto the file-operation results the catalogue has texts for;
// anything else keeps its own number and is reported as "I/O Error #n".
IoResult IoResultFromErrno(int error_number);

// IoResultFromErrno for an operation on `path`: a missing file whose folder is missing
// too is "Path not found", as the user needs to know which of the two to mend.
IoResult IoResultOfFile(int error_number, const std::filesystem::path& path);

// The catalogue's words for a file-operation result ("File not found", or "I/O Error #"
// and the number); a read refused for the file's kind or size says so instead.
std::string IoResultText(IoResult result);

// Reports a failed file operation: the catalogue text of `result`, then `detail` (a
// number telling where it failed) in a second box. A kOk result reports nothing.
void ReportIOError(UserInterface& ui, IoResult result, int detail);

}  // namespace vorlant
