/*
 * Turns delimited text lines into a new data file in two passes. The first line that is not
 * skipped gives the header names, and every later line becomes a row. ReadColumns then decides
 * each column's type, width and decimals, and Definition and Variable turn each column into a
 * table field and a dictionary variable before the table and its structure file are created. Once
 * the new file is opened, the second pass appends one record per row through StoreValue, which
 * parses each value for its field's type.
 */
#include "exchange/delimited/delimited_import.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/datafile/data_file.h"
#include "core/dictionary/companion_files.h"
#include "core/dictionary/structure_file.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_names.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/table/table_operations.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxLineFields = 2000;
constexpr int kMemoWidth = 150;       // text columns this wide become memos
constexpr int kMaxNumericWidth = 10;  // display width of numeric columns
constexpr int kMaxIntegerWidth = 9;   // wider numbers need a double field
constexpr int kMaxDecimals = 2;
constexpr int kMaxStringDisplay = 50;
constexpr int kDateWidth = 8;

// A column's type while the lines are read: undecided until a value decides it.
enum class ColumnType { kUndecided, kString, kNumber, kDate };

// Width starts at 2 and grows to the longest raw value in UTF-8 characters. Decimals are only
// counted once the column is numeric.
struct Column {
    std::string name;
    ColumnType type = ColumnType::kUndecided;
    int width = 2;
    int decimals = 0;
};

bool StartsLikeNumber(char letter) {
    return (letter >= '0' && letter <= '9') || letter == ',' || letter == '-' || letter == '.';
}

// The caller passes a trimmed, non-empty value, which front() needs. The number test runs first,
// so a value that parses both ways becomes a number.
ColumnType Decide(const std::string& value, const Locale& locale) {
    if (StartsLikeNumber(value.front()) && locale.ParseNumber(value)) return ColumnType::kNumber;
    if (value.find(locale.date_separator) != std::string::npos && locale.ParseDate(value)) {
        return ColumnType::kDate;
    }
    return ColumnType::kString;
}

// The first pass: each column's type, width and decimals.
std::vector<Column> ReadColumns(const std::vector<std::vector<std::string>>& rows,
                                const std::vector<std::string>& names) {
    const Locale& locale = ProgramLocale();
    std::vector<Column> columns(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) columns[i].name = names[i];
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size() && i < columns.size(); ++i) {
            Column& column = columns[i];
            std::string value = Trim(row[i]);
            // Only the first non-empty value decides; later values never change the type, they
            // only widen the column. A date column is set to width 8 before the raw length is
            // compared.
            if (column.type == ColumnType::kUndecided && !value.empty()) {
                column.type = Decide(value, locale);
                if (column.type == ColumnType::kDate) column.width = kDateWidth;
            }
            column.width = std::max(column.width, static_cast<int>(Utf8Length(row[i])));
            // Decimals are the bytes after the first locale decimal separator in the untrimmed
            // value, capped at 2. With a "." separator, "3.14159" gives 5, which is kept as 2.
            std::size_t point = row[i].find(locale.decimal_separator);
            if (column.type == ColumnType::kNumber && point != std::string::npos) {
                int decimals = static_cast<int>(row[i].size() - point - 1);
                column.decimals = std::min(kMaxDecimals, std::max(column.decimals, decimals));
            }
        }
    }
    return columns;
}

FieldDefinition Definition(const Column& column) {
    FieldDefinition field;
    field.name = column.name;
    switch (column.type) {
        case ColumnType::kUndecided:
        case ColumnType::kString:
            // Undecided columns, whose values were all empty, become text fields too. From width
            // 150 a memo of length 10 is used instead.
            if (column.width < kMemoWidth) {
                field.kind = FieldKind::kCharacter;
                field.length = std::max(1, column.width);
            } else {
                field.kind = FieldKind::kMemo;
                field.length = 10;
            }
            break;
        case ColumnType::kDate:
            field.kind = FieldKind::kDate;
            field.length = kDateWidth;
            break;
        case ColumnType::kNumber:
            // For example, "1234567890" (width 10) or "2.5" makes a double of length 8, while
            // "123456789" stays an integer of length 4.
            if (column.decimals > 0 || column.width > kMaxIntegerWidth) {
                field.kind = FieldKind::kDouble;
                field.length = 8;
                field.decimals = column.decimals;
            } else {
                field.kind = FieldKind::kInteger;
                field.length = 4;
            }
            break;
    }
    return field;
}

VariableInfo Variable(const Column& column, const FieldDefinition& field) {
    bool numeric = column.type == ColumnType::kNumber;
    bool text = column.type == ColumnType::kString || column.type == ColumnType::kUndecided;
    // Numeric display widths are capped at 10, and memos get a display width of 8. Text and
    // undecided columns align left; numbers and dates align right.
    int width = numeric ? std::min(column.width, kMaxNumericWidth) : column.width;
    if (field.kind == FieldKind::kMemo) width = kDateWidth;
    VariableInfo variable =
        InitNewVar(column.name, DescribeField(field).type, field.decimals, width);
    variable.alignment = text ? Alignment::kLeft : Alignment::kRight;
    return variable;
}

// A number as the second pass stores it: the last "." is the decimal point.
std::optional<double> NumberOf(std::string_view text) {
    // Every dot but the last is dropped, and commas become points only when there is no dot. So
    // "1.234.567" reads as "1234.567" and "1,5" as "1.5", while in "1,234.5" the comma stays for
    // the locale parser. A result equal to SYSMIS counts as no number.
    std::string value = Trim(text);
    if (value.empty()) return std::nullopt;
    std::size_t point = value.rfind('.');
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '.' && i != point) continue;
        plain += value[i] == ',' && point == std::string::npos ? '.' : value[i];
    }
    std::optional<double> number = ProgramLocale().ParseNumber(plain);
    if (!number || *number == SYSMIS) return std::nullopt;
    return number;
}

TableStatus StoreValue(Table& table, int field, const std::string& value) {
    const FieldInfo& info = table.Field(field);
    switch (info.type) {
        case FieldType::kSmallint:
        case FieldType::kInteger:
        case FieldType::kWord:
        case FieldType::kCurrency:
        case FieldType::kBcd:
        case FieldType::kBytes:
            // Integer-like fields get the number rounded. A value that is not a number returns the
            // default status without setting the cell.
            if (std::optional<double> number = NumberOf(value)) {
                return table.SetDouble(field, std::round(*number));
            }
            return {};
        case FieldType::kFloat:
            if (std::optional<double> number = NumberOf(value)) {
                return table.SetDouble(field, *number);
            }
            return {};
        case FieldType::kDate:
            // A text that is no date leaves the cell empty, as any value that does not
            // fit its column does.
            if (!ProgramLocale().ParseDate(Trim(value))) return {};
            return table.SetText(field, Trim(value));
        // Other fields take the raw, untrimmed text.
        default: return table.SetText(field, value);
    }
}

}  // namespace

bool IsDelimitedDataLine(std::string_view line) {
    std::string text = Trim(line);
    return !text.empty() && text.front() != '*';
}

std::vector<std::string> SplitDelimitedLine(std::string_view line, bool tab_only) {
    // The whole line is trimmed first, so leading and trailing blanks never make empty fields.
    std::string text = Trim(line);
    std::vector<std::string> fields;
    std::string field;
    auto finish = [&] {
        // Fields beyond 2000 are still scanned but dropped.
        if (fields.size() < kMaxLineFields) fields.push_back(std::move(field));
        field.clear();
    };
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char letter = text[i];
        if (tab_only) {
            if (letter == '\t') {
                finish();
            } else {
                field += letter;
            }
            continue;
        }
        // Inside quotes every character, the closing quote included, is kept. A quote opens a
        // quoted text only at the start of a field.
        if (quoted) {
            field += letter;
            if (letter == '"') quoted = false;
            continue;
        }
        if (letter == '"' && field.empty()) {
            quoted = true;
            field += letter;
        } else if (letter == '\t') {
            finish();
        } else if (letter == ' ' || letter == ',') {
            // Blanks around one comma make one separator.
            bool comma = letter == ',';
            // A run that starts with a blank takes at most one comma, and a run that starts with a
            // comma takes only blanks. So "a , b" gives two fields, while "a,,b" gives a, an empty
            // field and b.
            while (i + 1 < text.size() && (text[i + 1] == ' ' || (!comma && text[i + 1] == ','))) {
                comma = comma || text[i + 1] == ',';
                ++i;
            }
            finish();
        } else {
            field += letter;
        }
    }
    finish();
    // A field wrapped in quotes loses both of them, and one with only an opening quote loses that
    // quote. A quote only at the end stays.
    for (std::string& each : fields) {
        if (each.size() >= 2 && each.front() == '"' && each.back() == '"') {
            each = each.substr(1, each.size() - 2);
        } else if (!each.empty() && each.front() == '"') {
            each.erase(0, 1);
        }
    }
    return fields;
}

std::vector<std::string> HeaderNames(const std::vector<std::string>& fields) {
    std::vector<std::string> names;
    auto usable = [&](const std::string& name) {
        return IsValidVariableName(name) &&
               std::none_of(names.begin(), names.end(),
                            [&](const std::string& taken) { return taken == name; });
    };
    // A candidate is usable when it is valid and not taken by an earlier column. For example, a
    // second "age" header is converted first and, if the result is still unusable, becomes VAR2.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string name = UpperCaseName(Utf8Substr(Trim(fields[i]), 0, kMaxVariableNameLength));
        if (!usable(name)) name = ConvertToVariableName(fields[i]);
        if (!usable(name)) name = "VAR" + std::to_string(i + 1);
        names.push_back(name);
    }
    return names;
}

bool ImportDelimitedLines(const std::vector<std::string>& lines, bool tab_only,
                          const fs::path& target, DataFile& file,
                          const std::function<bool(const fs::path&)>& open, UserInterface& ui) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> names;
    // Header and cases are split by the same rules. Skipped lines are dropped before either is
    // taken.
    for (const std::string& line : lines) {
        if (!IsDelimitedDataLine(line)) continue;
        std::vector<std::string> fields = SplitDelimitedLine(line, tab_only);
        if (names.empty()) {
            names = HeaderNames(fields);
        } else {
            rows.push_back(std::move(fields));
        }
    }
    std::vector<Column> columns = ReadColumns(rows, names);
    std::vector<FieldDefinition> fields;
    Dictionary dictionary;
    for (const Column& column : columns) {
        fields.push_back(Definition(column));
        dictionary.variables.push_back(Variable(column, fields.back()));
    }

    // The open file is closed and any old target with its companions is deleted before the new
    // table and its .STR structure file are created beside the target.
    file.Close();
    DeleteDataFileWithCompanions(target);
    TableStatus created = CreateTable(target, fields);
    if (created) created = SaveStructure2(fs::path(target).replace_extension(".STR"), dictionary);
    if (!created) {
        ui.ShowError(created.ErrorText());
        return false;
    }
    if (!open(target)) return false;

    Table& table = file.table();
    for (const std::vector<std::string>& row : rows) {
        TableStatus status = table.Append();
        // Rows shorter than the header leave their last cells unset, and extra fields are ignored.
        // The first failing status cancels the pending record and stops the import.
        for (std::size_t i = 0; status && i < row.size() && i < columns.size(); ++i) {
            status = StoreValue(table, static_cast<int>(i), row[i]);
        }
        if (status) status = table.Post();
        if (!status) {
            table.Cancel();
            ui.ShowError(status.ErrorText());
            return false;
        }
    }
    // String display widths came from the longest value and may reach 149. They are capped at 50
    // in the opened file's dictionary and saved with its structure.
    for (VariableInfo& variable : file.dictionary().variables) {
        if (variable.type == FieldType::kString) {
            variable.display_width = std::min(variable.display_width, kMaxStringDisplay);
        }
    }
    bool saved = file.SaveStructure();
    (void)table.First();
    return saved;
}

}  // namespace vorlant
