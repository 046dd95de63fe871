// Carries out one whole-table operation for the crash-safety test, which kills it at a
// random moment. The operations the command line has no word for live here:
//   crash_safety_driver save SOURCE TARGET   copy SOURCE over the existing table TARGET
//   crash_safety_driver pack TABLE           remove the deleted records of TABLE

#include <cstdio>
#include <string_view>

#include "platform/table/table.h"
#include "platform/table/table_operations.h"

int main(int argc, char** argv) {
    using namespace vorlant;
    const std::string_view operation = argc > 1 ? argv[1] : "";
    TableStatus status =
        TableStatus::Failure("usage: crash_safety_driver save SOURCE TARGET | pack TABLE");
    if (operation == "save" && argc == 4) {
        auto source = Table::Open(argv[2], OpenMode::kReadOnly);
        status = source.Ok() ? CopyTable(**source, argv[3]) : source.Status();
    } else if (operation == "pack" && argc == 3) {
        auto table = Table::Open(argv[2], OpenMode::kExclusive);
        status = table.Ok() ? (*table)->Pack() : table.Status();
        if (status.Ok()) status = (*table)->Close();
    }
    if (status.Ok()) return 0;
    std::fprintf(stderr, "crash_safety_driver: %s\n", status.ErrorText().c_str());
    return 1;
}
