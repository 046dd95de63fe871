/*
 * Builds the Save As exports by joining every page's plain lines, or its styled runs, into one
 * document with a form feed between pages. Both writers go through WriteFileSafely without a
 * backup, and the book itself is only read.
 */
#include "output/notebook/notebook_export.h"

#include <iterator>

#include "core/ui/io_error.h"
#include "output/notebook/page_text.h"
#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"

namespace vorlant {

std::vector<std::string> ExportPlainLines(const Notebook& book) {
    std::vector<std::string> lines;
    for (int number = 1; number <= book.PageCount(); ++number) {
        if (number > 1) lines.emplace_back("\f");
        std::vector<std::string> page = PagePlainLines(book.Page(number));
        std::move(page.begin(), page.end(), std::back_inserter(lines));
    }
    return lines;
}

std::string ExportRichText(const Notebook& book, const RtfFont& font) {
    RichDocument document;
    for (int number = 1; number <= book.PageCount(); ++number) {
        // The form feed is appended as its own line so that it separates the pages in the RTF.
        if (number > 1) document.Append("\f\n");
        for (const StyledRun& run : PageRichDocument(book.Page(number)).runs) {
            document.Append(run.text, run.style);
        }
    }
    return WriteRtf(document, font);
}

IoResult WriteTextExport(const Notebook& book, const std::filesystem::path& path) {
    std::string text;
    for (const std::string& line : ExportPlainLines(book)) {
        text += line;
        text += "\r\n";
    }
    // Joins the lines with CR LF while still in UTF-8, then converts the whole text to
    // Windows-1252 at once.
    return IoResultOfFile(WriteFileSafely(path, Utf8ToWindows1252(text)), path);
}

IoResult WriteRtfExport(const Notebook& book, const std::filesystem::path& path,
                        const RtfFont& font) {
    return IoResultOfFile(WriteFileSafely(path, ExportRichText(book, font)), path);
}

}  // namespace vorlant
