// A script file opened: an archive (.SCZ) when the bytes start like a zip file, plain
// text (.SCR) otherwise; then stored as text again.

#include "fuzz_support.h"
#include "script/document/script_document.h"
#include "script/document/script_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    std::string_view bytes = InputText(data, size);
    const bool archive = bytes.starts_with("PK");
    std::filesystem::path path = WriteInputFile(archive ? "S.SCZ" : "S.SCR", bytes);
    ScriptDocument document;
    if (!ReadScriptFile(path, document, std::string(kDefaultScriptPassword)).Ok()) return 0;
    (void)EncodeScriptText(document);
    return 0;
}
