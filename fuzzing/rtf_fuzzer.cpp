// RTF as the notebook reads edited pages and foreign documents, written and read again.

#include "fuzz_support.h"
#include "platform/rtf/rtf_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    std::string_view source = InputText(data, size);
    (void)LooksLikeRtf(source);
    (void)RtfToPlainText(source);
    std::optional<RichDocument> document = ReadRtf(source);
    if (!document) return 0;
    (void)document->PlainText();
    (void)ReadRtf(WriteRtf(*document));
    return 0;
}
