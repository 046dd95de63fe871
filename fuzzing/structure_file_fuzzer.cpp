// The structure file (.STR) read into the dictionary of a table, then written again.

#include "core/dictionary/structure_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    Dictionary dictionary = SampleTableDictionary();
    if (!ReadStructure(WriteInputFile("T.STR", InputText(data, size)), dictionary)) return 0;
    ApplyStructureLines(StructureLines(dictionary), dictionary);
    for (int variable = 0; variable < dictionary.size(); ++variable) {
        (void)dictionary.LabelsOf(variable);
    }
    return 0;
}
