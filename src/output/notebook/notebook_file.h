#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/ui/io_error.h"
#include "output/notebook/notebook.h"

namespace vorlant {

// The notebook's own file (.VNB): text lines, Windows-1252 on disk, CR LF. Per page: a
// form feed and "TAB:" with the name when a named tab starts there, then a header line
// (form feed, kind, TAB, creation day number, TAB, name), then the content lines.

// Called with the share of pages written so far, in percent.
using SaveProgress = std::function<void(int percent)>;

// The file's text (UTF-8, CR LF). Listing pages that would not survive the format (a
// line starting with a form feed, characters outside Windows-1252) are stored as RTF
// source, which keeps them intact.
std::string FormatNotebookText(const Notebook& book, const SaveProgress& progress = {});

// A book from the file's text (UTF-8). `now` is the creation time of pages whose
// header has no tab character. Lines before the first page marker become a "NOTE" page.
Notebook ParseNotebookText(std::string_view text, double now);

// Reads a notebook file. On success `book` is replaced by it, named after the file and
// unmodified.
IoResult ReadNotebookFile(const std::filesystem::path& path, Notebook& book);

// Saves the book; an existing file of that name is kept under BackupPathOf. On success
// the book is named after the file and unmodified.
IoResult SaveNotebookFile(Notebook& book, const std::filesystem::path& path,
                          const SaveProgress& progress = {});

// The file name with its extension changed to ".BAK".
std::filesystem::path BackupPathOf(const std::filesystem::path& path);

// The command a recorded script holds after a notebook was opened: OPEN "name";
std::string OpenNotebookCommand(std::string_view file_name);

}  // namespace vorlant
