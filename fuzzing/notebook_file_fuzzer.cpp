// A notebook file (.VNB) opened, written in its own format and read back, and exported
// as plain text and RTF.

#include "fuzz_support.h"
#include "output/notebook/notebook.h"
#include "output/notebook/notebook_export.h"
#include "output/notebook/notebook_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    Notebook book;
    if (ReadNotebookFile(WriteInputFile("N.VNB", InputText(data, size)), book) != 0) return 0;
    Notebook again = ParseNotebookText(FormatNotebookText(book), 45000.0);
    (void)ExportPlainLines(again);
    (void)ExportRichText(again);
    return 0;
}
