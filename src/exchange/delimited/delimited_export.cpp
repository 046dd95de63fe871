/*
 * Writes the open data file as comma or TAB separated text. ExportDelimited builds the whole text
 * in memory: a header line of field names, then one CRLF-ended line per record from First until
 * Eof, with CellWriter turning each field into its cell text. The cursor's record is restored
 * afterwards, and the text goes through EncodeAnsiText to WriteFileSafely in one call. CellWriter
 * reports through a shared flag whether any memo or formatted text was shortened.
 */
#include "exchange/delimited/delimited_export.h"

#include <fmt/format.h>

#include <string>

#include "core/datafile/data_file.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr std::size_t kLongText = 255;
constexpr int kNumberWidth = 20;
constexpr std::string_view kLineMark = "\u2020";  // "†"

// A text on one line: each of its lines followed by a blank (memo), or its line breaks
// marked "†" (formatted text).
std::string OneLine(std::string_view text, bool mark_breaks) {
    // Parts are split at LF and a trailing CR is dropped. For example, "a\r\nb" gives "a b "
    // without marks and "a†b" with them, while "a\n" gives "a " because the empty last part adds
    // nothing. Looping while start <= size lets the part after a final break be seen.
    std::string line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        if (end == std::string_view::npos) {
            line += part;
            if (!mark_breaks && !part.empty()) line += ' ';
            break;
        }
        line += part;
        line += mark_breaks ? kLineMark : std::string_view(" ");
        start = end + 1;
    }
    return line;
}

std::string Quoted(const std::string& text, bool quote) {
    return quote ? fmt::format("\"{}\"", text) : text;
}

class CellWriter {
public:
    CellWriter(const DelimitedExportOptions& options, bool& cut) : options_(options), cut_(cut) {}

    // Memo and formatted (blob) texts are quoted only with the comma separator, while strings are
    // quoted for both comma and quoted TAB. Empty or SYSMIS floats and empty fields of other types
    // give an empty cell.
    std::string Cell(const Table& table, int field, int decimals) const {
        const FieldInfo& info = table.Field(field);
        bool comma = options_.separator == DelimitedSeparator::kComma;
        switch (info.type) {
            case FieldType::kMemo: return Quoted(Cut(OneLine(table.GetText(field), false)), comma);
            case FieldType::kBlob: return Quoted(Cut(OneLine(table.GetText(field), true)), comma);
            case FieldType::kFloat: {
                double value = table.IsEmpty(field) ? SYSMIS : table.GetDouble(field);
                if (value == SYSMIS) return {};
                if (options_.full_precision) return fmt::format("{:.15g}", value);
                // Without full precision the number is formatted 20 wide with the variable's
                // decimals, and the padding is trimmed.
                return Trim(FormatNumber(value, kNumberWidth, decimals));
            }
            case FieldType::kString:
                return Quoted(table.GetText(field), options_.separator != DelimitedSeparator::kTab);
            default: return table.IsEmpty(field) ? std::string() : table.GetText(field);
        }
    }

private:
    std::string Cut(std::string text) const {
        // Length and cut are counted with the UTF-8 helpers, keeping the first 255 characters.
        // cut_ is only ever set to true, so it tells whether any text in the whole export was cut.
        if (options_.cut_long_texts && Utf8Length(text) > kLongText) {
            text = std::string(Utf8Substr(text, 0, kLongText));
            cut_ = true;
        }
        return text;
    }

    const DelimitedExportOptions& options_;
    bool& cut_;
};

}  // namespace

bool ExportDelimited(DataFile& file, const std::filesystem::path& path,
                     const DelimitedExportOptions& options, UserInterface& ui, bool* cut) {
    const std::string separator = options.separator == DelimitedSeparator::kComma ? "," : "\t";
    Table& table = file.table();
    const Dictionary& dictionary = file.dictionary();
    std::string text;
    for (int field = 0; field < table.FieldCount(); ++field) {
        text += (field > 0 ? separator : "") + table.Field(field).Name();
    }
    text += "\r\n";
    bool was_cut = false;
    CellWriter writer(options, was_cut);
    // The record number is kept so the cursor can return after the walk over all records. Zero is
    // not restored.
    std::uint32_t current = table.RecordNumber();
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
        for (int field = 0; field < table.FieldCount(); ++field) {
            if (field > 0) text += separator;
            // Decimals come from the dictionary variable at the same index, so the dictionary must
            // hold at least one variable per field, in field order.
            text += writer.Cell(table, field,
                                dictionary.variables[static_cast<std::size_t>(field)].decimals);
        }
        text += "\r\n";
    }
    if (current != 0) (void)table.GoTo(current);
    // The cut flag is reported even when the write below then fails.
    if (cut != nullptr) *cut = was_cut;
    if (int error = WriteFileSafely(path, EncodeAnsiText(text)); error != 0) {
        ui.ShowError(fmt::format("{}: {}", path.string(), std::generic_category().message(error)));
        return false;
    }
    return true;
}

}  // namespace vorlant
