/*
 * Marks one record of the open data file deleted, or packs the deleted records out of it. Both
 * functions check their rights before asking the user, so a refusal never follows a confirmation,
 * and both show any table failure through the user interface.
 */
#include "transform/fileops/case_deletion.h"

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/table/table.h"

namespace vorlant {
namespace {

constexpr int kTextConfirmPack = 745;  // "Are you sure you want to pack the current file"

}  // namespace

bool DeleteCase(DataFile& file, std::uint32_t record, bool ask) {
    // Record 0 is refused, since 0 names no record here.
    if (!file.IsOpen() || record == 0) return false;
    if (!file.Require(Right::kDeleteRecords) || !file.Require(Right::kModifyData)) return false;
    UserInterface& ui = file.services().ui;
    if (ask && !ui.AskConfirmation(CatalogueText(catalogue::kConfirmDeleteRecord))) return false;
    Table& table = file.table();
    TableStatus status = table.GoTo(record);
    // Delete runs only after GoTo succeeded; a failure in either step cancels the table's pending
    // change before the message.
    if (status) status = table.Delete();
    if (!status) {
        table.Cancel();
        ui.ShowError(status.ErrorText());
        return false;
    }
    return true;
}

bool PackDataFile(DataFile& file, bool ask) {
    if (!file.IsOpen() || !file.Require(Right::kDeleteRecords)) return false;
    UserInterface& ui = file.services().ui;
    if (ask && !ui.AskConfirmation(CatalogueText(kTextConfirmPack))) return false;
    TableStatus status = file.table().Pack();
    // The view is applied again whether or not the pack succeeded.
    file.SetView(file.View());
    if (!status) ui.ShowError(status.ErrorText());
    return status.Ok();
}

}  // namespace vorlant
