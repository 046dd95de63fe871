/*
 * Exports the open table as a Triple-S pair: a fixed-width data file with no separators and an XML
 * description whose positions locate each value in it. WriteTripleS builds one Column per field
 * and reads all visible records twice. The first pass measures each column's widest cell and the
 * range of its numbers. The second pass pads every cell to that width, right-aligning numbers and
 * left-aligning text. Description then turns the same columns, together with the dictionary's
 * names, descriptions and value labels, into XML through XmlEscaped, so both files agree on every
 * position.
 */
#include "exchange/triple_s/triple_s_export.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/dictionary/value_labels.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/files/file_names.h"
#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

// The order matters: Description uses the enumerator's value as an index into its kTypes names.
enum class Kind { kCharacter, kSingle, kQuantity, kLogical };

// Layout of one field in the export; `width` starts at 1 so a column whose cells are all empty
// still takes one character, and `lowest`/`highest` are set only from non-empty number cells,
// always together.
struct Column {
    Kind kind = Kind::kCharacter;
    bool number = false;
    int width = 1;
    std::optional<double> lowest;
    std::optional<double> highest;
};

// The types whose cells are written as right-aligned numbers and whose values are gathered into a
// range; booleans are not among them.
bool IsNumberType(FieldType type) {
    switch (type) {
        case FieldType::kSmallint:
        case FieldType::kInteger:
        case FieldType::kWord:
        case FieldType::kFloat:
        case FieldType::kCurrency:
        case FieldType::kBcd: return true;
        default: return false;
    }
}

// An integer type with value labels becomes "single", one without becomes "quantity"; the other
// number types are always "quantity", and every other type, dates included, is written as
// character text.
Kind KindOf(const Dictionary& dictionary, int variable, FieldType type) {
    switch (type) {
        case FieldType::kSmallint:
        case FieldType::kInteger:
        case FieldType::kWord:
            return dictionary.LabelsOf(variable).empty() ? Kind::kQuantity : Kind::kSingle;
        case FieldType::kFloat:
        case FieldType::kCurrency:
        case FieldType::kBcd: return Kind::kQuantity;
        case FieldType::kBoolean: return Kind::kLogical;
        default: return Kind::kCharacter;
    }
}

// Up to 15 significant digits in the shortest form, so 2.5 gives "2.5" and 1e20 gives "1e+20".
std::string NumberText(double value) {
    return fmt::format("{:.15g}", value);
}

// The value of one cell as the data file holds it, before padding; empty for missing.
std::string CellText(const Table& table, int field, const Column& column) {
    // A logical cell is always one character, "1" or "0", so it is never written as missing.
    if (column.kind == Kind::kLogical) return table.GetBoolean(field) ? "1" : "0";
    if (column.number) {
        // Empty and system-missing numbers both become empty text, which the writer pads to
        // blanks.
        if (table.IsEmpty(field)) return {};
        double value = table.GetDouble(field);
        return value == SYSMIS ? std::string() : NumberText(value);
    }
    // Line breaks become "<br/>": in a CR LF pair the CR is skipped and the LF makes the marker,
    // so "a\r\nb" gives "a<br/>b"; a lone CR or LF gives one marker too. The result is converted
    // to Windows-1252, so widths count bytes of that code page.
    std::string text = table.GetText(field);
    std::string marked;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\n' || text[i] == '\r') {
            marked += "<br/>";
        } else {
            marked += text[i];
        }
    }
    return Utf8ToWindows1252(marked);
}

// Calls `visit` on each visible record in the current order; the cursor is put back.
template <typename Visit>
void ForEachRecord(Table& table, Visit visit) {
    // Record number 0 means there was no current record, and then the cursor is left wherever the
    // loop ended.
    std::uint32_t current = table.RecordNumber();
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) visit();
    if (current != 0) (void)table.GoTo(current);
}

// Month, day and year as plain numbers without leading zeros, month first.
std::string TodayText() {
    auto today = std::chrono::year_month_day(
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
    return fmt::format("{}/{}/{}", static_cast<unsigned>(today.month()),
                       static_cast<unsigned>(today.day()), static_cast<int>(today.year()));
}

// `columns` and `dictionary.variables` are read side by side, so the dictionary must have an entry
// for each column. Positions are 1-based and consecutive, matching the data lines: widths 3 and 5
// give 1–3 and 4–8.
std::string Description(const DataFile& file, const std::vector<Column>& columns) {
    const Dictionary& dictionary = file.dictionary();
    std::string name = XmlEscaped(file.Path().filename().string());
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<sss version=\"1.2\">\r\n";
    text += "\t<date>" + TodayText() + "</date>\r\n";
    text += "\t<origin>Qoramind - " + name + "</origin>\r\n";
    text += "\t<survey>\r\n\t\t<title>" + name + "</title>\r\n\t\t<record ident=\"V\">\r\n";
    int start = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const VariableInfo& variable = dictionary.variables[i];
        const std::vector<std::string>& labels = dictionary.LabelsOf(static_cast<int>(i));
        static constexpr const char* kTypes[] = {"character", "single", "quantity", "logical"};
        text += fmt::format("\t\t\t<variable ident=\"{}\" type=\"{}\">\r\n", i + 1,
                            kTypes[static_cast<int>(column.kind)]);
        text += "\t\t\t\t<name>" + XmlEscaped(variable.name) + "</name>\r\n";
        if (!variable.description.empty()) {
            text += "\t\t\t\t<label>" + XmlEscaped(variable.description) + "</label>\r\n";
        }
        text += fmt::format("\t\t\t\t<position start=\"{}\" finish=\"{}\"/>\r\n", start,
                            start + column.width - 1);
        start += column.width;
        if (column.kind == Kind::kCharacter) {
            text += fmt::format("\t\t\t\t<size>{}</size>\r\n", column.width);
        }
        // Only a quantity with at least one value has a range; `highest` is set whenever `lowest`
        // is, so dereferencing it is valid.
        bool ranged = column.kind == Kind::kQuantity && column.lowest;
        // A <values> element appears for a range or for labels on a non-character variable; labels
        // on character variables are not written.
        if (ranged || (column.kind != Kind::kCharacter && !labels.empty())) {
            text += "\t\t\t\t<values>\r\n";
            if (ranged) {
                text += "\t\t\t\t\t<range from=\"" + NumberText(*column.lowest) + "\" to=\"" +
                        NumberText(*column.highest) + "\"/>\r\n";
            }
            for (const std::string& entry : labels) {
                text += "\t\t\t\t\t<value code=\"" + XmlEscaped(LabelEntryValueText(entry)) +
                        "\">" + XmlEscaped(LabelEntryLabel(entry)) + "</value>\r\n";
            }
            text += "\t\t\t\t</values>\r\n";
        }
        text += "\t\t\t</variable>\r\n";
    }
    text += "\t\t</record>\r\n\t</survey>\r\n</sss>\r\n";
    return text;
}

// WriteFileSafely returns 0 on success or an error code that is shown with the path through the
// generic category's message.
bool Write(const fs::path& path, const std::string& bytes, UserInterface& ui) {
    if (int error = WriteFileSafely(path, bytes); error != 0) {
        ui.ShowError(path.string() + ": " + std::generic_category().message(error));
        return false;
    }
    return true;
}

}  // namespace

// Bytes from 0x80 up are read as one UTF-8 sequence and written as a numeric reference, so UTF-8
// "é" gives "&#233;". Tab is kept, a CR LF pair gives a single "<br/>", and every other byte below
// 0x20 is dropped.
std::string XmlEscaped(std::string_view text) {
    std::string escaped;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            // A character beyond ASCII as a reference to its code; a byte that is no UTF-8
            // is taken as Windows-1252, as everywhere in the program.
            std::size_t position = i;
            char32_t code = 0;
            // When no UTF-8 sequence starts here, only this one byte is consumed, mapped through
            // Windows-1252 to its Unicode code.
            if (!DecodeUtf8(text, position, code)) {
                std::string character = Windows1252ToUtf8(text.substr(i, 1));
                std::size_t start = 0;
                (void)DecodeUtf8(character, start, code);
                position = i + 1;
            }
            escaped += fmt::format("&#{};", static_cast<std::uint32_t>(code));
            i = position;
            continue;
        }
        char letter = text[i++];
        switch (letter) {
            case '&': escaped += "&amp;"; break;
            case '\'': escaped += "&apos;"; break;
            case '"': escaped += "&quot;"; break;
            case '>': escaped += "&gt;"; break;
            case '<': escaped += "&lt;"; break;
            case '\r':
                // The LF of a CR LF pair is consumed here, so the pair yields one marker rather
                // than two.
                if (i < text.size() && text[i] == '\n') ++i;
                escaped += "<br/>";
                break;
            case '\n': escaped += "<br/>"; break;
            case '\t': escaped += letter; break;
            default:
                if (byte >= 0x20) escaped += letter;
                break;
        }
    }
    return escaped;
}

// The order of steps matters: widths must be known for every record before any line is built, so
// the records are read twice.
bool WriteTripleS(DataFile& file, const fs::path& path, UserInterface& ui) {
    Table& table = file.table();
    const Dictionary& dictionary = file.dictionary();
    std::vector<Column> columns(static_cast<std::size_t>(table.FieldCount()));
    for (int i = 0; i < table.FieldCount(); ++i) {
        Column& column = columns[static_cast<std::size_t>(i)];
        FieldType type = table.Field(i).type;
        column.kind = KindOf(dictionary, i, type);
        column.number = IsNumberType(type);
    }
    // First pass: the widest cell text, counted in bytes after conversion, fixes each column's
    // width, and the number values fix its range.
    ForEachRecord(table, [&] {
        for (int i = 0; i < table.FieldCount(); ++i) {
            Column& column = columns[static_cast<std::size_t>(i)];
            std::string text = CellText(table, i, column);
            column.width = std::max(column.width, static_cast<int>(text.size()));
            if (column.number && !text.empty()) {
                double value = table.GetDouble(i);
                column.lowest = std::min(column.lowest.value_or(value), value);
                column.highest = std::max(column.highest.value_or(value), value);
            }
        }
    });
    std::string data;
    // Second pass: since each width is at least the length measured for the same records, the cut
    // keeps whole cells. With width 4, "12" becomes "  12" as a number and "ab" becomes "ab  " as
    // text.
    ForEachRecord(table, [&] {
        for (int i = 0; i < table.FieldCount(); ++i) {
            const Column& column = columns[static_cast<std::size_t>(i)];
            std::string text =
                CellText(table, i, column).substr(0, static_cast<std::size_t>(column.width));
            std::string padding(static_cast<std::size_t>(column.width) - text.size(), ' ');
            data += column.number ? padding + text : text + padding;
        }
        data += "\r\n";
    });
    // The data file shares the description's name with ".ASC"; if a file of that name exists in
    // another letter case, that file is the one replaced.
    fs::path data_path = fs::path(path).replace_extension(".ASC");
    data_path = FindFileIgnoringCase(data_path).value_or(data_path);
    // The data file is written first; if that fails, the description is not written at all.
    return Write(data_path, data, ui) && Write(path, Description(file, columns), ui);
}

}  // namespace vorlant
