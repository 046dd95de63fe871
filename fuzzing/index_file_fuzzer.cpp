// The index file (.IDX): the tag it keeps is read and built over a table, as opening a
// data file does with its stored filter and sort.

#include "fuzz_support.h"
#include "platform/xbase/index_file.h"
#include "platform/xbase/index_tag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    auto tag = ReadIndexFile(WriteInputFile("T.IDX", InputText(data, size)));
    if (!tag.Ok()) return 0;
    Table& table = SampleTable();
    auto view = IndexTag::Build(table, *tag);
    if (view.Ok()) {
        for (std::size_t i = 0; i < (*view)->Count(); ++i) (void)(*view)->RecordAt(i);
    }
    (void)WriteIndexFile(PrivateFolder() / "AGAIN.IDX", *tag);
    return 0;
}
