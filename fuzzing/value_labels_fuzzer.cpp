// The value label file (.VLB) read into the dictionary of a table, then written again.

#include "core/dictionary/label_set_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    Dictionary dictionary = SampleTableDictionary();
    if (!ReadValueLabels(WriteInputFile("T.VLB", InputText(data, size)), dictionary)) return 0;
    ApplyValueLabelLines(ValueLabelLines(dictionary), dictionary);
    return 0;
}
