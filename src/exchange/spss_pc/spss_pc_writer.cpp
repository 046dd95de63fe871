/*
 * Writes the open data file as an uncompressed SPSS/PC+ system file. Records turns each field,
 * after the optional system variables, into a variable record with its DOS-coded label and
 * value-label entries. WriteSpssPcFile then lays the variable labels and the value-label entries
 * into one label area. It writes every case into a separate buffer so that the case count is
 * known. Only then does it write the headers, the variable records, the labels record and the
 * data, in that order, through WriteFileSafely. The positions written by WriteRecords depend on
 * the label area being built in the same record order.
 */
#include "exchange/spss_pc/spss_pc_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/dictionary/value_labels.h"
#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "exchange/spss_pc/dos_code_page.h"
#include "exchange/spss_pc/spss_pc_layout.h"
#include "platform/base/missing_values.h"
#include "platform/files/safe_file.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace fs = std::filesystem;
using namespace spss_pc;
namespace {

constexpr int kTextTooManyVariables = 920;  // "Cannot export files with more than 1022 variables"
constexpr std::size_t kMaxText = 255;       // a length byte's reach
constexpr int kMinNumericWidth = 8;
constexpr std::string_view kProduct = "PCSPSS SYSTEM FILE.  IBM PC DOS, SPSS/PC+ V3.0";
constexpr std::string_view kSystemDate = " 1/ 1/97";

// Appends little-endian values.
class Writer {
public:
    // Writes the low `width` bytes of value, lowest first; 513 at width 2 gives the bytes 01 02.
    void Word(std::uint32_t value, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    // The eight bytes go out in the host's byte order, as the reader's Double takes them.
    void Double(double value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes_.append(raw, sizeof value);
    }
    // `text` cut or padded with blanks to `width`.
    void Text(std::string_view text, std::size_t width) {
        std::string field(text.substr(0, width));
        field.resize(width, ' ');
        bytes_ += field;
    }
    void Blanks(std::size_t count) { bytes_.append(count, ' '); }
    void Zeros(std::size_t count) { bytes_.append(count, '\0'); }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// One variable record as it is to be written.
struct Record {
    std::string name;
    std::uint8_t format = kNumericFormat;
    std::uint8_t width = 8;
    std::uint8_t decimals = 0;
    double missing = SYSMIS;
    std::string label;                // DOS bytes
    std::vector<std::string> labels;  // value-label entries: double, length byte, DOS bytes
    int field = -1;                   // the data file's field; -1 for a system variable
    // The number of 8-byte slots the variable takes: one for a number and (width + 7) / 8 for a
    // string, so width 20 takes 3. The first slot is the variable's own record; each further slot
    // gets a continuation record.
    int slots = 1;
};

// A system variable: field stays -1, so WriteCase chooses its value by name, and width stays 8.
Record SystemRecord(std::string name, std::uint8_t format, std::uint8_t decimals) {
    Record record;
    record.name = std::move(name);
    record.format = format;
    record.decimals = decimals;
    return record;
}

// Relies on the numeric FieldType enumerators lying together from kSmallint to kDateTime; any
// enumerator declared between those two counts as a number.
bool IsNumber(FieldType type) {
    int code = static_cast<int>(type);
    return code >= static_cast<int>(FieldType::kSmallint) &&
           code <= static_cast<int>(FieldType::kDateTime);
}

// A length byte followed by the text cut to kMaxText bytes; "Age" gives the byte 3, then Age.
std::string LengthPrefixed(std::string text) {
    if (text.size() > kMaxText) text.resize(kMaxText);
    return static_cast<char>(text.size()) + text;
}

// When `system` is set, the three system records come first. Field i is paired with
// dictionary.variables[i], so the dictionary must hold at least FieldCount entries.
std::vector<Record> Records(const DataFile& file, bool system) {
    std::vector<Record> records;
    if (system) {
        records.push_back(SystemRecord("$CASENUM", kNumericFormat, 0));
        records.push_back(SystemRecord("$DATE", kStringFormat, 0));
        records.push_back(SystemRecord("$WEIGHT", kNumericFormat, 2));
    }
    const Dictionary& dictionary = file.dictionary();
    for (int i = 0; i < file.table().FieldCount(); ++i) {
        const VariableInfo& variable = dictionary.variables[static_cast<std::size_t>(i)];
        const FieldInfo& field = file.Field(i);
        Record record;
        record.name = variable.name;
        record.field = i;
        record.decimals = static_cast<std::uint8_t>(std::clamp(variable.decimals, 0, 255));
        if (!variable.description.empty()) record.label = Utf8ToDos(variable.description);
        if (IsNumber(field.type)) {
            // Numeric widths are kept within kMinNumericWidth..255, so a display width of 5 is
            // written as 8.
            record.width = static_cast<std::uint8_t>(
                std::clamp(variable.display_width, kMinNumericWidth, 255));
            if (!variable.missing1.empty()) {
                // A missing value that LabelValue reads as SYSMIS is not written; the record keeps
                // SYSMIS, which means none.
                double missing = LabelValue(variable.missing1);
                if (missing != SYSMIS) record.missing = missing;
            }
            for (const std::string& entry : dictionary.LabelsOf(i)) {
                double value = LabelEntryValue(entry);
                // Entries whose value reads as SYSMIS are left out.
                if (value == SYSMIS) continue;
                std::string label(LabelEntryLabel(entry));
                // Each entry is the value's raw bytes in host order, then the label in single
                // quotes, DOS-coded and length-prefixed; the reader strips those quotes again.
                record.labels.push_back(
                    std::string(reinterpret_cast<const char*>(&value), sizeof value) +
                    LengthPrefixed(Utf8ToDos("'" + label + "'")));
            }
        } else {
            // Strings take their field size, kept in 1..255. Any other non-numeric type is written
            // as an 8-wide string in one slot.
            int width = field.type == FieldType::kString ? std::clamp(field.size, 1, 255) : 8;
            record.format = kStringFormat;
            record.width = static_cast<std::uint8_t>(width);
            record.slots = (width + 7) / 8;
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Cut to 8 characters and padded on the left, so a 6-character text gets two leading blanks.
std::string RightJustified(std::string text) {
    if (text.size() > 8) text.resize(8);
    return std::string(8 - text.size(), ' ') + text;
}

// The file header is ten 4-byte words, 88 zero bytes and 128 blanks, 256 bytes in all. Its fifth,
// seventh and ninth words, at kVariablesOffsetAt, kLabelsOffsetAt and kDataOffsetAt, tell where
// the variable records, the labels record and the data start. The labels record follows the
// variable records, and the data follow its labels_size bytes.
void WriteHeaders(Writer& out, std::size_t slot_count, std::size_t labels_size,
                  std::uint32_t cases) {
    std::uint32_t variables_size = static_cast<std::uint32_t>(slot_count * kVariableRecordSize);
    std::uint32_t labels_at = static_cast<std::uint32_t>(kVariableRecordsAt) + variables_size;
    out.Word(2, 4);
    out.Word(0, 4);
    out.Word(kFileHeaderSize, 4);
    out.Word(kMainHeaderSize, 4);
    out.Word(kVariableRecordsAt, 4);
    out.Word(variables_size, 4);
    out.Word(labels_at, 4);
    out.Word(static_cast<std::uint32_t>(labels_size), 4);
    out.Word(labels_at + static_cast<std::uint32_t>(labels_size), 4);
    // The size of the data: 8 bytes per slot per case, held in 32 bits.
    out.Word(static_cast<std::uint32_t>(kSlotSize * slot_count * cases), 4);
    out.Zeros(22 * 4);
    out.Blanks(128);

    // system_clock counts from the Unix epoch, so today and time are the UTC date and time of day.
    auto now = std::chrono::system_clock::now();
    auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(now));
    auto time = std::chrono::hh_mm_ss(now - std::chrono::floor<std::chrono::days>(now));
    out.Word(1, 2);
    // The product text starts two bytes into the main header, which puts its "SPSS" at
    // kSignatureAt (256 + 2 + 2 = 260).
    out.Text(kProduct, 62);
    out.Double(SYSMIS);
    out.Zeros(8);
    out.Word(1, 2);
    // This word sits at kCompressedAt, and 0 marks the data as uncompressed.
    out.Word(0, 2);
    // The next words land at kRecordCountAt, kCaseCountAt and kSecondCaseCountAt. The record count
    // is slot_count, continuation records included.
    out.Word(static_cast<std::uint32_t>(slot_count), 2);
    out.Word(cases, 4);
    out.Word(0, 2);
    out.Word(cases, 4);
    // The date as mm/dd/yy, then the time as hh:mm:ss, 8 characters each.
    out.Text(RightJustified(fmt::format("{:02}/{:02}/{:02}", static_cast<unsigned>(today.month()),
                                        static_cast<unsigned>(today.day()),
                                        static_cast<int>(today.year()) % 100)),
             8);
    out.Text(RightJustified(fmt::format("{:02}:{:02}:{:02}", time.hours().count(),
                                        time.minutes().count(), time.seconds().count())),
             8);
    // These 54 characters and 10 blanks end the main header at 176 bytes, so the variable records
    // start at kVariableRecordsAt.
    out.Text(std::string(23, ' ') + "SPSS/PC+", 54);
    out.Blanks(10);
}

// Each record takes 32 bytes: value-label start and end, label position, decimals, width, format,
// a zero byte, the upper-cased 8-character name and the missing value. Variable labels are
// numbered from 1 in record order, and value-label entries from labels_base + 1. Example: labels
// "Age" and "Sex" take 4 bytes each, so they sit at 1 and 5, and the first value-label entries
// start at 9.
void WriteRecords(Writer& out, const std::vector<Record>& records, std::size_t labels_base) {
    std::size_t label_position = 1;
    std::size_t value_position = labels_base + 1;
    for (const Record& record : records) {
        std::size_t size = 0;
        for (const std::string& entry : record.labels) size += entry.size();
        out.Word(size > 0 ? static_cast<std::uint32_t>(value_position) : 0, 4);
        // The end is exclusive, position + size, which is where the reader stops.
        out.Word(size > 0 ? static_cast<std::uint32_t>(value_position + size) : 0, 4);
        value_position += size;
        out.Word(record.label.empty() ? 0 : static_cast<std::uint32_t>(label_position), 4);
        if (!record.label.empty()) label_position += LengthPrefixed(record.label).size();
        out.Word(record.decimals, 1);
        out.Word(record.width, 1);
        out.Word(record.format, 1);
        out.Word(0, 1);
        out.Text(AsciiUpper(record.name), kNameSize);
        out.Double(record.missing);
        // Each extra slot of a string gets a 32-byte continuation record: 14 zero bytes, the
        // continuation format at kFormatTypeAt, a zero byte, a blank name and SYSMIS.
        for (int slot = 1; slot < record.slots; ++slot) {
            out.Zeros(kFormatTypeAt);
            out.Word(kContinuation, 1);
            out.Word(0, 1);
            out.Text("", kNameSize);
            out.Double(SYSMIS);
        }
    }
}

void WriteCase(Writer& out, const Table& table, const std::vector<Record>& records,
               std::uint32_t number) {
    for (const Record& record : records) {
        if (record.field < 0) {
            // $CASENUM takes the running case number from 1, $DATE the fixed kSystemDate text, and
            // $WEIGHT 0.
            if (record.name == "$CASENUM") out.Double(number);
            if (record.name == "$DATE") out.Text(kSystemDate, kSlotSize);
            if (record.name == "$WEIGHT") out.Double(0);
            continue;
        }
        if (record.format == kNumericFormat) {
            // An empty numeric field is written as SYSMIS.
            out.Double(table.IsEmpty(record.field) ? SYSMIS : table.GetDouble(record.field));
        } else {
            // A string is cut or blank-padded to all its slots, not just its width, so width 20
            // writes 24 bytes.
            out.Text(Utf8ToDos(table.GetText(record.field)),
                     static_cast<std::size_t>(record.slots) * kSlotSize);
        }
    }
}

}  // namespace

bool WriteSpssPcFile(DataFile& file, const fs::path& path, UserInterface& ui) {
    // Any ".SYS" in the upper-cased file name, not only in the extension, adds the system
    // variables.
    bool system = AsciiUpper(path.filename().string()).find(".SYS") != std::string::npos;
    std::vector<Record> records = Records(file, system);
    std::size_t slot_count = 0;
    for (const Record& record : records) slot_count += static_cast<std::size_t>(record.slots);
    if (slot_count > static_cast<std::size_t>(kMaxRecords)) {
        ui.ShowError(CatalogueText(kTextTooManyVariables));
        return false;
    }
    // Variable labels come first, then the value-label entries, both in record order, which
    // matches how WriteRecords numbers their positions.
    std::string labels;
    for (const Record& record : records) {
        if (!record.label.empty()) labels += LengthPrefixed(record.label);
    }
    std::size_t variable_labels_size = labels.size();
    for (const Record& record : records) {
        for (const std::string& entry : record.labels) labels += entry;
    }
    // The label area plus its two words, rounded so that at least one blank follows the labels.
    // Example: 30 bytes of labels give (38 / 8) * 8 + 8 = 40, leaving 40 - 8 - 30 = 2 blanks.
    std::size_t labels_size = (labels.size() + kLabelAreaAt) / 8 * 8 + 8;

    // Cases go to their own buffer first because the headers need the case count.
    Writer data;
    Table& table = file.table();
    std::uint32_t cases = 0;
    // The current record number is kept and, unless it is 0, returned to after the scan.
    std::uint32_t current = table.RecordNumber();
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
        WriteCase(data, table, records, ++cases);
    }
    if (current != 0) (void)table.GoTo(current);

    Writer out;
    WriteHeaders(out, slot_count, labels_size, cases);
    WriteRecords(out, records, variable_labels_size);
    // The labels record opens with the word 3 and the label size plus one; the reader subtracts
    // that one again.
    out.Word(3, 4);
    out.Word(static_cast<std::uint32_t>(labels.size() + 1), 4);
    out.bytes() += labels;
    out.Blanks(labels_size - kLabelAreaAt - labels.size());
    out.bytes() += data.bytes();
    // WriteFileSafely reports a failure as a nonzero error code, shown through generic_category.
    if (int error = WriteFileSafely(path, out.bytes()); error != 0) {
        ui.ShowError(path.string() + ": " + std::generic_category().message(error));
        return false;
    }
    return true;
}

}  // namespace vorlant
