/*
 * Appends the visible records of another data file to the open table, copying only the fields
 * whose names exist in both files and whose pairing RouteBetween accepts. AppendRecords opens the
 * source, checks the create-records right and works out the field pairs once, then calls AppendOne
 * for each record. In exclusive use the appends run inside a batch that is committed only if every
 * record succeeded; in shared use only the pending record is cancelled on failure. Every 50
 * records the gauge moves and events are processed, and a user stop becomes a failure status.
 */
#include "transform/fileops/append_records.h"

#include <memory>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "platform/table/table.h"
#include "transform/fileops/output_file.h"
#include "transform/fileops/value_copy.h"

namespace vorlant {
namespace {

// Gauge and event step; with 200 records the gauge shows 25, 50, 75 and 100.
constexpr std::uint64_t kGaugeStep = 50;
constexpr int kTextAppendFailed = 746;  // "Append from command failed"

// One pairing decided once for all records: source field index, target field index and the route
// used to move the value.
struct CopiedField {
    int from = 0;
    int to = 0;
    CopyRoute route = CopyRoute::kNone;
};

// Target fields absent from the source get nothing, and pairs whose route is kNone are dropped
// here, so AppendOne never checks them again.
std::vector<CopiedField> CopiedFields(const Table& source, const Table& target) {
    std::vector<CopiedField> copied;
    for (int from = 0; from < source.FieldCount(); ++from) {
        int to = target.FieldIndex(source.Field(from).Name());
        if (to < 0) continue;
        CopyRoute route = RouteBetween(source.Field(from), target.Field(to));
        if (route != CopyRoute::kNone) copied.push_back({from, to, route});
    }
    return copied;
}

// Appends one record of `source` to `target` (Append, the values, Post).
TableStatus AppendOne(const Table& source, const char* bytes,
                      const std::vector<CopiedField>& fields, Table& target, AppendReport& report) {
    // If Append fails, no value is written and Post is not reached.
    if (TableStatus status = target.Append(); !status) return status;
    double number = 0;
    std::string text;
    for (const CopiedField& field : fields) {
        // A value that is not read leaves the target field as the new record has it, and it is not
        // counted as skipped.
        if (!ReadCopiedValue(source, field.from, bytes, field.route, number, text)) continue;
        TableStatus written;
        switch (field.route) {
            case CopyRoute::kNumber: written = target.SetDouble(field.to, number); break;
            case CopyRoute::kMemoBytes: written = target.SetBytes(field.to, text); break;
            default: written = target.SetText(field.to, text); break;
        }
        // skipped counts values, not records: the record is still posted.
        if (!written) ++report.skipped;
    }
    return target.Post();
}

}  // namespace

std::optional<AppendReport> AppendRecords(DataFile& file, const std::filesystem::path& source) {
    UserInterface& ui = file.services().ui;
    std::unique_ptr<Table> opened = OpenOtherDataFile(file, source);
    if (!opened || !file.Require(Right::kCreateRecords)) return std::nullopt;
    const Table& from = *opened;
    Table& target = file.table();
    std::vector<CopiedField> fields = CopiedFields(from, target);
    bool one_step = target.Mode() == OpenMode::kExclusive;
    // In shared use the default status lets the loop start, and each record is posted on its own.
    TableStatus status = one_step ? target.BeginAppendBatch() : TableStatus();

    AppendReport report;
    std::vector<std::uint32_t> records = from.VisibleRecords();
    for (std::size_t done = 0; status && done < records.size(); ++done) {
        const char* bytes = from.RecordBytes(records[done]);
        // An unreadable record is passed over and not counted, but it still counts toward the
        // gauge step.
        if (bytes == nullptr) continue;
        status = AppendOne(from, bytes, fields, target, report);
        if (status) ++report.appended;
        // done + 1 is the number of records looked at; at done = 49 the gauge shows 50 * 100 /
        // records.size().
        if (status && (done + 1) % kGaugeStep == 0) {
            ui.SetGauge(static_cast<int>((done + 1) * 100 / records.size()));
            // The record just posted stays counted, and the failure status ends the loop.
            if (ui.ProcessEvents()) {
                status = TableStatus::Failure(CatalogueText(kTextAppendFailed));
            }
        }
    }
    // Commit only when every record succeeded; abandoning the batch appends none of them.
    if (one_step) {
        if (status) {
            status = target.CommitAppendBatch();
        } else {
            target.AbandonAppendBatch();
        }
    } else if (!status) {
        // Only the record in progress is cancelled; records already posted stay in the file.
        target.Cancel();
    }
    ui.SetGauge(0);
    // Applies the view again so that the new records go through the filter and sort.
    file.SetView(file.View());
    if (!status) {
        ui.ShowError(status.ErrorText());
        return std::nullopt;
    }
    return report;
}

}  // namespace vorlant
