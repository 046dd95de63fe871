// The set file (.SET) read into the dictionary of a table, then written again.

#include "core/dictionary/label_set_files.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    Dictionary dictionary = SampleTableDictionary();
    if (!ReadVariableSets(WriteInputFile("T.SET", InputText(data, size)), dictionary)) return 0;
    ApplyVariableSetLines(VariableSetLines(dictionary.sets), dictionary);
    for (int filter = 0; filter < 5 + static_cast<int>(dictionary.sets.size()); ++filter) {
        (void)dictionary.FilteredVariables(filter);
    }
    return 0;
}
