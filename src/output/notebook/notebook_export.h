#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ui/io_error.h"
#include "output/notebook/notebook.h"
#include "platform/rtf/rtf_codec.h"

namespace vorlant {

// Save As text or rich text: the whole book in one document, a line holding a form
// feed between pages. Exporting changes neither the book's file name nor its flag.

// Every page's lines without styles, pages separated by a line "\f".
std::vector<std::string> ExportPlainLines(const Notebook& book);

// The book as one RTF document, styles of edited pages kept; the separator line holds
// a page break.
std::string ExportRichText(const Notebook& book, const RtfFont& font = {});

// Writes ExportPlainLines as a text file (Windows-1252, CR LF).
IoResult WriteTextExport(const Notebook& book, const std::filesystem::path& path);

// Writes ExportRichText as an .RTF file.
IoResult WriteRtfExport(const Notebook& book, const std::filesystem::path& path,
                        const RtfFont& font = {});

}  // namespace vorlant
