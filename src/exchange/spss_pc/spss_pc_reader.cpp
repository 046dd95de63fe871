/*
 * Turns an SPSS/PC+ system file into a new data file with its dictionary. The whole file is read
 * into memory and wrapped in Bytes. ReadLayout checks the headers, ReadVariables folds the
 * variable records into variables with their labels, and ReadSlots yields each case's 8-byte
 * slots, expanding compressed data. Each variable then becomes a field with a repaired, unique
 * name, and a filler copies each case's slots into the new table. A FileError thrown at any step
 * stops the import with its message.
 */
#include "exchange/spss_pc/spss_pc_reader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_labels.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_names.h"
#include "core/ui/user_interface.h"
#include "exchange/spss_pc/dos_code_page.h"
#include "exchange/spss_pc/spss_pc_layout.h"
#include "exchange/target/import_target.h"
#include "platform/base/missing_values.h"
#include "platform/files/safe_file.h"
#include "platform/table/field_types.h"

namespace vorlant {
namespace fs = std::filesystem;
using namespace spss_pc;
namespace {

constexpr int kMemoWidth = 200;      // strings this wide go to a memo
constexpr int kMaxIntegerWidth = 9;  // wider whole numbers need a double
constexpr char kStringEnd = '\xF5';  // pads string values
// Longest text kept for a number read from the file, such as a missing value or the value of a
// value label.
constexpr std::size_t kMaxNumberText = 20;

// Reads little-endian values from the file's bytes; every read is checked.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}
    std::size_t size() const { return bytes_.size(); }
    // Compares without forming at + count, so a huge offset read from the file cannot wrap around.
    // An empty range at the very end of the file passes.
    bool Has(std::size_t at, std::size_t count) const {
        return at <= bytes_.size() && count <= bytes_.size() - at;
    }
    // Assembles `width` bytes, lowest first, and relies on the caller's Has check for bounds.
    // Example: bytes 01 02 at width 2 give 0x0201 = 513.
    std::uint32_t Word(std::size_t at, std::size_t width) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at + i]))
                     << (8 * i);
        }
        return value;
    }
    // Copies the eight bytes as they lie, so the value is taken in the host's byte order.
    double Double(std::size_t at) const {
        double value = 0;
        std::memcpy(&value, bytes_.data() + at, sizeof value);
        return value;
    }
    // string_view::substr clamps count to the bytes left; callers check the start with Has first.
    std::string_view Text(std::size_t at, std::size_t count) const {
        return bytes_.substr(at, count);
    }

private:
    std::string_view bytes_;
};

// Built from a variable's first record. The continuation records after it add no variable, but a
// label position on one of them goes to this variable.
struct Variable {
    std::size_t record = 0;  // its first slot
    std::string name;        // as read, before repair
    bool string = false;
    int width = 0;
    int decimals = 0;
    std::string missing;
    std::string label;
    // Positions in the label area, counted from 1. The entries lie from labels_start up to, but
    // not including, labels_end, and 0 means none.
    std::uint32_t labels_start = 0;
    std::uint32_t labels_end = 0;
    // Entries made by LabelEntry from the value's text and the unquoted label.
    std::vector<std::string> value_labels;
};

// The header facts the later steps rely on; ReadLayout returns one only after checking the record
// count and the offsets against the file's length.
struct Layout {
    std::size_t records = 0;
    std::size_t variables_at = 0;
    std::size_t labels_at = 0;
    std::size_t data_at = 0;
    bool compressed = false;
    std::uint32_t cases = 0;
};

// Thrown by the reading steps and caught only in ReadSpssPcFile, which shows its text after the
// file name.
class FileError {
public:
    explicit FileError(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The shortest text fmt gives for the value, cut to kMaxNumberText characters; 2.5 gives "2.5".
std::string NumberText(double value) {
    return fmt::format("{}", value).substr(0, kMaxNumberText);
}

// Drops every blank and NUL anywhere in the 8 bytes, not only trailing ones. A leading "$" then
// becomes a trailing "X" and a leading "@" is dropped, so "$CASENUM" becomes "CASENUMX".
std::string NameAsRead(std::string_view raw) {
    std::string name;
    for (char letter : raw) {
        if (letter != ' ' && letter != '\0') name += letter;
    }
    if (name.starts_with('$')) name = name.substr(1) + "X";
    if (name.starts_with('@')) name.erase(0, 1);
    return name;
}

// The field name: letters moved to the front, other characters made "_", unique.
std::string RepairedName(std::string name, const Dictionary& taken, std::size_t number) {
    name = UpperCaseName(name);
    bool has_letter =
        std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // A name without any letter is cleared here and becomes VAR followed by its number below.
    if (!has_letter) name.clear();
    // The loop ends because has_letter guarantees a letter A to Z somewhere. Each turn moves the
    // first character to the back, so "1AGE" becomes "AGE1".
    while (!name.empty() && !(name.front() >= 'A' && name.front() <= 'Z')) {
        std::rotate(name.begin(), name.begin() + 1, name.end());
    }
    for (char& letter : name) {
        bool plain = (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
        if (!plain) letter = '_';
    }
    name = name.substr(0, kMaxVariableNameLength);
    if (name.empty()) name = "VAR" + std::to_string(number);
    std::string unique = name;
    // Tries the suffixes 2, 3 and so on, shortening the name so that name plus suffix stays within
    // kMaxVariableNameLength; if AGE is taken, the result is AGE2. `taken` is the dictionary being
    // built, so the names of earlier variables count.
    for (int suffix = 2; taken.Find(unique) >= 0; ++suffix) {
        std::string tail = std::to_string(suffix);
        unique = name.substr(0, kMaxVariableNameLength - tail.size()) + tail;
    }
    return unique;
}

// Checks, in this order: both headers are present with "SPSS" at kSignatureAt; the record count
// lies in 1..kMaxRecords; and the variable records, the labels record's two words and the data
// start all lie within the file. The bound on the count keeps records * kVariableRecordSize small.
Layout ReadLayout(const Bytes& file) {
    if (!file.Has(0, kVariableRecordsAt) || file.Text(kSignatureAt, 4) != "SPSS") {
        throw FileError("This is not an SPSS/PC+ system file");
    }
    Layout layout;
    layout.variables_at = file.Word(kVariablesOffsetAt, 4);
    layout.labels_at = file.Word(kLabelsOffsetAt, 4);
    layout.data_at = file.Word(kDataOffsetAt, 4);
    // Only a flag byte of exactly 1 means compressed data.
    layout.compressed = file.Word(kCompressedAt, 1) == 1;
    layout.records = file.Word(kRecordCountAt, 2);
    layout.cases = file.Word(kCaseCountAt, 4);
    if (layout.records == 0 || layout.records > static_cast<std::size_t>(kMaxRecords)) {
        throw FileError(fmt::format("The file announces {} variable records", layout.records));
    }
    if (!file.Has(layout.variables_at, layout.records * kVariableRecordSize)) {
        throw FileError("The variable records run past the end of the file");
    }
    if (!file.Has(layout.labels_at, kLabelAreaAt)) {
        throw FileError("The labels record lies past the end of the file");
    }
    // A data start exactly at the end of the file passes here; ReadSlots then finds no bytes and
    // refuses any announced cases.
    if (!file.Has(layout.data_at, 0)) throw FileError("The data lie past the end of the file");
    return layout;
}

// The text of `length` bytes at label-area position `position` (from 1).
std::optional<std::string> LabelText(const Bytes& file, std::size_t area, std::size_t area_size,
                                     std::size_t position) {
    // The byte at `position` is the label's length, and the text follows it. Example: position 1
    // with length 5 reads area bytes 1 to 5 (from 0) and needs position + length = 6 ≤ area_size.
    if (position == 0 || position > area_size) return std::nullopt;
    std::size_t at = area + position - 1;
    std::size_t length = file.Word(at, 1);
    if (position + length > area_size) return std::nullopt;
    return DosToUtf8(file.Text(at + 1, length));
}

std::vector<Variable> ReadVariables(const Bytes& file, const Layout& layout) {
    std::size_t area = layout.labels_at + kLabelAreaAt;
    // The label area follows the two words that open the labels record. The second word holds the
    // area size plus one, hence the subtraction below, which leaves zero as zero.
    std::size_t area_size = file.Word(layout.labels_at + 4, 4);
    area_size = area_size > 0 ? area_size - 1 : 0;
    // Once the whole area is checked, each read inside it needs only its own position check
    // against area_size.
    if (!file.Has(area, area_size)) throw FileError("The labels run past the end of the file");
    std::vector<Variable> variables;
    for (std::size_t record = 0; record < layout.records; ++record) {
        std::size_t at = layout.variables_at + record * kVariableRecordSize;
        std::uint8_t format = static_cast<std::uint8_t>(file.Word(at + kFormatTypeAt, 1));
        std::size_t label_position = file.Word(at + kVariableLabelAt, 2);
        // A continuation record adds no variable, but its label position still goes to
        // variables.back(), which is why a variable must already exist.
        if (format == kContinuation) {
            if (variables.empty()) throw FileError("The first variable record is a continuation");
        } else {
            Variable variable;
            variable.record = record;
            variable.name = NameAsRead(file.Text(at + kNameAt, kNameSize));
            variable.string = format == kStringFormat;
            variable.width = static_cast<int>(file.Word(at + kWidthAt, 1));
            variable.decimals = static_cast<int>(file.Word(at + kDecimalsAt, 1));
            double missing = file.Double(at + kMissingValueAt);
            // A missing value equal to SYSMIS means none; string variables never keep a missing
            // value.
            if (missing != SYSMIS && !variable.string) variable.missing = NumberText(missing);
            variable.labels_start = file.Word(at + kLabelStartAt, 4);
            variable.labels_end = file.Word(at + kLabelEndAt, 4);
            variables.push_back(std::move(variable));
        }
        if (label_position != 0) {
            if (std::optional<std::string> label =
                    LabelText(file, area, area_size, label_position)) {
                variables.back().label = *label;
            } else {
                throw FileError("A variable label lies outside the labels record");
            }
        }
    }
    for (Variable& variable : variables) {
        if (variable.labels_start == 0 || variable.string) continue;
        // labels_end is exclusive, so the last byte sits at position labels_end - 1, and that
        // position must lie within the area.
        if (variable.labels_end < variable.labels_start || variable.labels_end - 1 > area_size) {
            throw FileError("The value labels of " + variable.name +
                            " lie outside the labels record");
        }
        std::size_t position = variable.labels_start;
        // Each entry is an 8-byte value, a length byte and the label text, so at least 9 bytes
        // must remain. Example: value 1 with label 'Yes' takes 8 + 1 + 5 = 14 bytes, moving
        // position from 15 to 29.
        while (position + 9 <= variable.labels_end) {
            std::size_t at = area + position - 1;
            double value = file.Double(at);
            std::size_t length = file.Word(at + 8, 1);
            if (position + 9 + length > variable.labels_end) {
                throw FileError("A value label of " + variable.name + " runs past its end");
            }
            std::string text = DosToUtf8(file.Text(at + 9, length));
            // Labels are stored within single quotes. A quoted label loses its quotes, so 'Yes'
            // becomes Yes; an unquoted label is kept whole.
            if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') {
                text = text.substr(1, text.size() - 2);
            }
            variable.value_labels.push_back(LabelEntry(NumberText(value), text));
            position += 9 + length;
        }
    }
    return variables;
}

FileError ShortData(std::size_t found, std::uint32_t announced) {
    return FileError(
        fmt::format("The file holds {} of the {} cases it announces", found, announced));
}

// The cases' slots, decoded (compressed data expanded); a file that holds fewer cases
// than it announces is refused.
std::vector<double> ReadSlots(const Bytes& file, const Layout& layout) {
    // data_at was checked against the file size, so this subtraction cannot wrap. records is at
    // least 1, so no division below is by zero.
    std::size_t available = file.size() - layout.data_at;
    // cases is 32-bit and records is at most kMaxRecords, so the product fits a 64-bit size_t.
    std::size_t wanted = static_cast<std::size_t>(layout.cases) * layout.records;
    std::vector<double> slots;
    if (!layout.compressed) {
        std::size_t case_bytes = layout.records * kSlotSize;
        if (available / case_bytes < layout.cases)
            throw ShortData(available / case_bytes, layout.cases);
        slots.resize(wanted);
        if (!slots.empty()) {
            // The bytes are copied as they are, so the doubles are taken in the host's byte order.
            // Bytes after the last announced case are ignored.
            std::memcpy(slots.data(), file.Text(layout.data_at, wanted * kSlotSize).data(),
                        wanted * kSlotSize);
        }
        return slots;
    }
    // Each instruction byte fills at most one slot, so a count beyond the bytes left is
    // a lie, found before anything is allocated for it.
    if (wanted > available) throw ShortData(available / layout.records, layout.cases);
    slots.reserve(wanted);
    std::size_t at = layout.data_at;
    // Each block is 8 instruction bytes, followed in order by one raw 8-byte value for each raw
    // code among them. The next block starts after the block's last raw value.
    while (slots.size() < wanted && file.Has(at, kSlotSize)) {
        std::size_t raw = at + kSlotSize;
        for (std::size_t i = 0; i < kSlotSize && slots.size() < wanted; ++i) {
            auto code = static_cast<std::uint8_t>(file.Word(at + i, 1));
            if (code == kMissingCode) {
                slots.push_back(SYSMIS);
            } else if (code == kRawCode) {
                // A raw value cut off by the end of the file stops the block. No 8 bytes then
                // remain at `raw`, so the outer loop ends too and the shortage is reported.
                if (!file.Has(raw, kSlotSize)) break;
                slots.push_back(file.Double(raw));
                raw += kSlotSize;
            } else {
                // Any other code stands for code - kCodeBias, so 106 gives 1 and 105 gives 0.
                slots.push_back(static_cast<double>(code) - kCodeBias);
            }
        }
        at = raw;
    }
    // slots.size() / records counts the complete cases that were found.
    if (slots.size() < wanted) throw ShortData(slots.size() / layout.records, layout.cases);
    return slots;
}

// Strings of kMemoWidth or more become memos. Other strings keep their width (at least 1) and
// leave kind at its default. Numbers with decimals, or wider than kMaxIntegerWidth, become
// doubles, and the rest become integers. Example: width 8 with 0 decimals gives an integer; width
// 10 gives a double.
FieldDefinition DefinitionOf(const Variable& variable, const std::string& name) {
    FieldDefinition field;
    field.name = name;
    if (variable.string) {
        if (variable.width >= kMemoWidth) {
            field.kind = FieldKind::kMemo;
            field.length = 10;
        } else {
            field.length = std::max(1, variable.width);
        }
    } else if (variable.decimals > 0 || variable.width > kMaxIntegerWidth) {
        field.kind = FieldKind::kDouble;
        field.length = 8;
        field.decimals = variable.decimals;
    } else {
        field.kind = FieldKind::kInteger;
        field.length = 4;
    }
    return field;
}

}  // namespace

bool ReadSpssPcFile(const fs::path& source, const fs::path& table, UserInterface& ui) {
    std::string bytes;
    // ReadWholeFile reports a failure as a nonzero code, which ReadErrorText turns into text.
    if (int failure = ReadWholeFile(source, bytes); failure != 0) {
        ui.ShowError(source.string() + ": " + ReadErrorText(failure));
        return false;
    }
    try {
        Bytes file(bytes);
        Layout layout = ReadLayout(file);
        std::vector<Variable> variables = ReadVariables(file, layout);
        std::vector<double> slots = ReadSlots(file, layout);
        std::size_t cases = layout.cases;

        std::vector<FieldDefinition> fields;
        Dictionary dictionary;
        // fields and dictionary.variables grow together, so index i names the same variable in
        // variables, fields and the dictionary.
        for (std::size_t i = 0; i < variables.size(); ++i) {
            const Variable& variable = variables[i];
            fields.push_back(
                DefinitionOf(variable, RepairedName(variable.name, dictionary, i + 1)));
            // A width byte of 0 reaches InitNewVar as 1.
            int width = std::clamp(variable.width, 1, 255);
            VariableInfo info = InitNewVar(fields.back().name, DescribeField(fields.back()).type,
                                           variable.decimals, width);
            info.alignment = Alignment::kRight;
            info.missing1 = variable.missing;
            info.description = variable.label;
            info.value_labels = variable.value_labels;
            dictionary.variables.push_back(std::move(info));
        }
        // Called by WriteNewDataFile with the newly opened table. A failing Append or Post ends
        // the fill, and its status is returned.
        auto fill = [&](Table& new_table) -> TableStatus {
            for (std::size_t c = 0; c < cases; ++c) {
                // Case c's slots start at c * records, and each variable reads its own first slot.
                const double* slot = slots.data() + c * layout.records;
                if (TableStatus appended = new_table.Append(); !appended) return appended;
                for (std::size_t i = 0; i < variables.size(); ++i) {
                    const Variable& variable = variables[i];
                    int field = static_cast<int>(i);
                    double value = slot[variable.record];
                    TableStatus stored;
                    if (variable.string) {
                        // A first slot equal to SYSMIS, as a compressed missing code gives, leaves
                        // the string unset. The continue also skips the SetEmpty below.
                        if (value == SYSMIS) continue;
                        // A string spans its first slot and the continuation slots after it. room
                        // keeps the view inside this case's slots even when the width byte reaches
                        // further. Example: a width of 20 starting at slot 3 of 10 takes 20 of the
                        // 56 bytes left.
                        std::size_t room = (layout.records - variable.record) * kSlotSize;
                        std::string_view text(
                            reinterpret_cast<const char*>(slot + variable.record),
                            std::min<std::size_t>(std::max(variable.width, 0), room));
                        // The text ends at its first kStringEnd pad byte; with no pad byte, find
                        // gives npos and the whole view is kept.
                        text = text.substr(0, text.find(kStringEnd));
                        stored = new_table.SetText(field, DosToUtf8(text));
                    } else if (value != SYSMIS) {
                        bool whole = fields[i].kind == FieldKind::kInteger;
                        // Integer fields take the value truncated toward zero, so 3.7 is stored as
                        // 3 and -3.7 as -3.
                        stored = new_table.SetDouble(field, whole ? std::trunc(value) : value);
                    }
                    // SetEmpty is tried only when a store reports failure, and its own status is
                    // ignored.
                    if (!stored) (void)new_table.SetEmpty(field);
                }
                if (TableStatus posted = new_table.Post(); !posted) return posted;
            }
            return {};
        };
        // WriteNewDataFile makes the table and its companion files; a failure status from it, or
        // from the fill, is shown.
        if (TableStatus written = WriteNewDataFile(table, fields, dictionary, fill); !written) {
            ui.ShowError(written.ErrorText());
            return false;
        }
    } catch (const FileError& error) {
        // Only the file name, not the full path, goes before the message here.
        ui.ShowError(source.filename().string() + ": " + error.Text());
        return false;
    }
    return true;
}

}  // namespace vorlant
