#pragma once

#include <cstdint>

namespace vorlant {

class DataFile;

// Delete Record (`ask` with the ConfirmDelCase preference on) and Fast delete (`ask`
// false): record `record` is marked deleted and stays in the file until it is packed.
// Refused, with the right named, unless the file allows deleting records and modifying
// data; `ask` puts "Are you sure you want to delete the current record?" first. True when
// the record was deleted.
bool DeleteCase(DataFile& file, std::uint32_t record, bool ask);

// Pack file: after "Are you sure you want to pack the current file" (when `ask`), the
// deleted records leave the file, which is rewritten beside itself and renamed into
// place (a failure or a kill leaves it as it was), and filter and sort are applied again.
// Needs the right to delete records and exclusive use. True when packed.
bool PackDataFile(DataFile& file, bool ask);

}  // namespace vorlant
