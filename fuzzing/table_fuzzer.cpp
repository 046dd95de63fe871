// A dBase table with its memo file, as a user might receive it: opened, every field of
// every record read, then copied and packed, the paths a damaged file meets first.

#include "fuzz_support.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"

namespace vorlant::fuzzing {
namespace {

void ReadEveryField(Table& table) {
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
        for (int field = 0; field < table.FieldCount(); ++field) {
            (void)table.IsEmpty(field);
            (void)table.GetText(field);
            (void)table.GetDouble(field);
            (void)table.GetInteger(field);
            (void)table.GetBoolean(field);
            if (IsMemoKind(table.Field(field).Kind())) (void)table.GetMemo(field);
        }
    }
}

}  // namespace
}  // namespace vorlant::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    auto parts = SplitParts(InputText(data, size), 2);
    // The memo file goes under both names, so dBase III tables (.DBT) find it too.
    std::filesystem::path path = WriteInputFile("T.DBF", parts[0]);
    WriteInputFile("T.FPT", parts[1]);
    WriteInputFile("T.DBT", parts[1]);
    RemoveInputFile("COPY.DBF");
    RemoveInputFile("COPY.FPT");
    {
        auto table = Table::Open(path, OpenMode::kReadOnly);
        if (!table.Ok()) return 0;
        ReadEveryField(**table);
        if (CopyTable(**table, PrivateFolder() / "COPY.DBF").Ok()) {
            auto copy = Table::Open(PrivateFolder() / "COPY.DBF", OpenMode::kReadOnly);
            if (copy.Ok()) ReadEveryField(**copy);
        }
    }
    auto exclusive = Table::Open(path, OpenMode::kExclusive);
    if (exclusive.Ok() && (*exclusive)->GoTo(1).Ok() && (*exclusive)->Delete().Ok()) {
        (void)(*exclusive)->Pack();
        ReadEveryField(**exclusive);
    }
    return 0;
}
