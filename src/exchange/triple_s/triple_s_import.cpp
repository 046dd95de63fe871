/*
 * Imports a Triple-S survey into a new data file. ReadTripleS reads and checks the XML
 * description, then lets Layout map each survey variable to one or more fields. A multiple
 * variable makes one field per code and a spread variable one field per subfield, all other kinds
 * one field each. Layout keeps three lists in step, so index i of its fields, dictionary entries
 * and columns always describes the same field. The data file is found, cut into lines and handed
 * to WriteNewDataFile through a filler that appends one record per line. For each field
 * StoreColumn reads the value through RecordLine, by fixed position or by CSV field.
 */
#include "exchange/triple_s/triple_s_import.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_labels.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_names.h"
#include "core/ui/user_interface.h"
#include "exchange/target/import_target.h"
#include "exchange/triple_s/triple_s_metadata.h"
#include "platform/files/file_names.h"
#include "platform/files/safe_file.h"
#include "platform/table/field_types.h"
#include "platform/text/code_page.h"
#include "platform/text/date_time.h"
#include "platform/text/trim.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

// Character variables longer than this become memo fields.
constexpr int kMemoSize = 150;  // wider character variables become memos
constexpr int kMinQuantityDecimals = 2;
constexpr int kMaxQuantityDecimals = 15;  // what a double holds
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// Used as the length for CSV reads, so a whole field is taken however long it is.
constexpr int kWholeField = 1 << 30;

// How one field of the new table takes its value from a record.
struct Column {
    // Points into the survey's variable list, which must outlive the columns while the filler
    // runs.
    const TripleSVariable* variable = nullptr;
    int part = 0;  // the code (multiple) or the subfield (spread), from 1
};

// The characters of a record a variable's value is taken from.
class RecordLine {
public:
    // Holds only a view of the line, so the line's text must outlive the object; CSV fields are
    // split once, here.
    RecordLine(std::string_view line, bool csv, bool utf8) : line_(line), utf8_(utf8), csv_(csv) {
        if (csv) SplitCsv();
    }

    bool Csv() const { return csv_; }

    // Columns `start` to `start + length - 1` (fixed) or the field `start` (CSV) from
    // `offset` on, `length` long.
    std::string Text(int start, int offset, int length) const {
        std::string_view source = line_;
        if (csv_) {
            // A CSV field number outside the line gives empty text, which is treated as missing.
            if (start < 1 || static_cast<std::size_t>(start) > fields_.size()) return {};
            source = fields_[static_cast<std::size_t>(start - 1)];
            start = 1;
        }
        std::size_t from = static_cast<std::size_t>(start - 1 + offset);
        if (from >= source.size() || length <= 0) return {};
        std::string_view bytes = source.substr(from, static_cast<std::size_t>(length));
        return utf8_ ? std::string(bytes) : Windows1252ToUtf8(bytes);
    }

private:
    // Commas outside quotes separate fields, quotes switch quoting on and off, and inside quotes
    // "" stands for one quote. So a,"b,""c""" gives `a` and `b,"c"`. The last field is always
    // pushed, so an empty line has one empty field.
    void SplitCsv() {
        std::string field;
        bool quoted = false;
        for (std::size_t i = 0; i < line_.size(); ++i) {
            char letter = line_[i];
            if (quoted) {
                if (letter == '"' && i + 1 < line_.size() && line_[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else if (letter == '"') {
                    quoted = false;
                } else {
                    field += letter;
                }
            } else if (letter == '"') {
                quoted = true;
            } else if (letter == ',') {
                fields_.push_back(std::move(field));
                field.clear();
            } else {
                field += letter;
            }
        }
        fields_.push_back(std::move(field));
    }

    std::string_view line_;
    bool utf8_;
    bool csv_;
    std::vector<std::string> fields_;
};

std::string Trimmed(std::string_view text) {
    return std::string(TrimView(text, " \t"));
}

// Blanks and tabs around the text and one leading plus are ignored, and the rest must parse
// completely as a double: " +3.50 " gives 3.5, while "3a" or "" gives no number.
std::optional<double> NumberOf(std::string_view text) {
    std::string value = Trimmed(text);
    if (!value.empty() && value.front() == '+') value.erase(0, 1);
    double number = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return number;
}

// Counts the characters after the first point: "12.345" gives 3 and "7" gives 0.
int DecimalsOf(std::string_view number) {
    std::size_t point = number.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// The most decimals among the range bounds and value codes, at least 2 and at most 15: range "0"
// to "9.5" with code "1.125" gives 3.
int QuantityDecimals(const TripleSVariable& variable) {
    int decimals = std::max(
        {kMinQuantityDecimals, DecimalsOf(variable.range_from), DecimalsOf(variable.range_to)});
    for (const TripleSValue& value : variable.values) {
        decimals = std::max(decimals, DecimalsOf(value.code));
    }
    return std::min(decimals, kMaxQuantityDecimals);
}

std::vector<std::string> LabelsOf(const TripleSVariable& variable) {
    std::vector<std::string> labels;
    for (const TripleSValue& value : variable.values) {
        labels.push_back(LabelEntry(value.code, value.label));
    }
    return labels;
}

// Counts the fields a variable turns into, so the total can be checked against the limit before
// any layout is built.
std::size_t VariablesMadeBy(const TripleSVariable& variable) {
    switch (variable.kind) {
        case TripleSKind::kMultiple: return variable.values.size();
        case TripleSKind::kSpread: return static_cast<std::size_t>(variable.subfields);
        default: return 1;
    }
}

// Builds the fields and dictionary entries of the new table, in order.
class Layout {
public:
    // `number` is the variable's 1-based position, used only in fallback names. Each Push adds a
    // field, a dictionary entry and a column together, which keeps the three lists aligned.
    void Add(const TripleSVariable& variable, int number) {
        switch (variable.kind) {
            case TripleSKind::kCharacter:
                if (variable.size > kMemoSize) {
                    Push(variable, number, {}, FieldKind::kMemo, 10, 0, 8);
                } else {
                    Push(variable, number, {}, FieldKind::kCharacter, variable.size, 0,
                         variable.size);
                }
                break;
            case TripleSKind::kLogical:
                Push(variable, number, {}, FieldKind::kLogical, 1, 0, 1);
                break;
            case TripleSKind::kDate: Push(variable, number, {}, FieldKind::kDate, 8, 0, 8); break;
            case TripleSKind::kTime:
                // Times are kept as 8-character text such as "09:30:15", not as numbers.
                Push(variable, number, {}, FieldKind::kCharacter, 8, 0, 8);
                break;
            case TripleSKind::kQuantity: {
                int decimals = QuantityDecimals(variable);
                Push(variable, number, {}, FieldKind::kDouble, 8, decimals,
                     std::max(variable.size, 1));
                Last().value_labels = LabelsOf(variable);
                break;
            }
            case TripleSKind::kSingle:
                Push(variable, number, {}, FieldKind::kInteger, 4, 0, std::max(variable.size, 1));
                Last().value_labels = LabelsOf(variable);
                break;
            case TripleSKind::kMultiple:
                for (const TripleSValue& value : variable.values) {
                    // One 0/1 field per code; the integer code becomes the column's part, and
                    // StoreColumn reads at offset part-1. So code 3 reads the third character from
                    // the variable's start.
                    int code = std::stoi(value.code);
                    Push(variable, number, fmt::format("_{}", value.code), FieldKind::kInteger, 4,
                         0, 1, code);
                    Last().description = fmt::format("{} - {}", value.label, variable.label);
                    Last().value_labels = {LabelEntry("0", "NO"), LabelEntry("1", "YES")};
                }
                break;
            case TripleSKind::kSpread: {
                // Index of the first subfield's field; later subfields point to it through
                // label_link instead of carrying their own copy of the labels, and subfield n
                // reads the n-th slice of `width` characters.
                int first = static_cast<int>(fields.size());
                for (int n = 1; n <= variable.subfields; ++n) {
                    Push(variable, number, fmt::format("_{}", n), FieldKind::kInteger, 4, 0,
                         std::max(variable.width, 1), n);
                    const TripleSValue* value =
                        static_cast<std::size_t>(n) <= variable.values.size()
                            ? &variable.values[static_cast<std::size_t>(n - 1)]
                            : nullptr;
                    Last().description =
                        value ? fmt::format("{} {}", variable.label, value->label) : variable.label;
                    if (n == 1) {
                        Last().value_labels = LabelsOf(variable);
                    } else {
                        Last().label_link = first;
                    }
                }
                break;
            }
        }
    }

    std::vector<FieldDefinition> fields;
    Dictionary dictionary;
    std::vector<Column> columns;

private:
    VariableInfo& Last() { return dictionary.variables.back(); }

    // The name is cut so that name plus suffix fits the length limit, keeping at least one
    // character. A name that is invalid or already taken falls back to "VAR" with the number and
    // suffix, variable 7 code 2 giving "VAR7_2", and then to "VAR" with the new field's 1-based
    // index.
    std::string NameFor(const TripleSVariable& variable, int number, const std::string& suffix) {
        std::string base = variable.name;
        if (!suffix.empty()) {
            base =
                base.substr(0, static_cast<std::size_t>(std::max(
                                   1, kMaxVariableNameLength - static_cast<int>(suffix.size()))));
        }
        std::string name = ConvertToVariableName(base) + suffix;
        if (!IsValidVariableName(name) || dictionary.Find(name) >= 0) {
            name = fmt::format("VAR{}{}", number, suffix);
        }
        if (!IsValidVariableName(name) || dictionary.Find(name) >= 0) {
            name = fmt::format("VAR{}", fields.size() + 1);
        }
        return name;
    }

    // The field length is held to 1–254 and the display width to 1–255; text and memo fields are
    // left-aligned, all others right-aligned.
    void Push(const TripleSVariable& variable, int number, const std::string& suffix,
              FieldKind kind, int length, int decimals, int display_width, int part = 0) {
        FieldDefinition field;
        field.name = NameFor(variable, number, suffix);
        field.kind = kind;
        field.length = std::clamp(length, 1, 254);
        field.decimals = decimals;
        fields.push_back(field);
        VariableInfo info = InitNewVar(field.name, DescribeField(field).type, decimals,
                                       std::clamp(display_width, 1, 255));
        info.description = variable.label;
        bool text = kind == FieldKind::kCharacter || kind == FieldKind::kMemo;
        info.alignment = text ? Alignment::kLeft : Alignment::kRight;
        dictionary.variables.push_back(std::move(info));
        columns.push_back({&variable, part});
    }
};

// Turns each "<br/>" that the export writes back into CR LF.
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("<br/>"); at != std::string::npos;
         at = text.find("<br/>", at)) {
        text.replace(at, 5, "\r\n");
    }
    return text;
}

// "HHMM" or "HHMMSS" as "HH:MM" or "HH:MM:SS"; empty when it is neither.
std::string TimeText(std::string_view text) {
    std::string digits = Trimmed(text);
    if ((digits.size() != 4 && digits.size() != 6) ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    if (digits.size() == 4) return fmt::format("{}:{}", digits.substr(0, 2), digits.substr(2));
    return fmt::format("{}:{}:{}", digits.substr(0, 2), digits.substr(2, 2), digits.substr(4));
}

// Exactly eight digits, read as a four-digit year, two-digit month and two-digit day, then turned
// into the table's day number.
std::optional<double> DateValue(std::string_view text) {
    std::string digits = Trimmed(text);
    if (digits.size() != 8 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    CivilDate date{std::stoi(digits.substr(0, 4)), std::stoi(digits.substr(4, 2)),
                   std::stoi(digits.substr(6, 2))};
    return DayNumberFromDate(date);
}

// With no number the default status is returned, the same value the filler returns on success, so
// the cell stays as appended.
TableStatus StoreNumber(Table& table, int field, std::optional<double> number) {
    if (!number) return {};
    return table.SetDouble(field, *number);
}

// One field of the record; a value the table refuses leaves its cell empty.
void StoreColumn(Table& table, int field, const Column& column, const RecordLine& line) {
    const TripleSVariable& variable = *column.variable;
    int start = variable.start;
    // A CSV field is as long as it is.
    int width = line.Csv() ? kWholeField : variable.PositionWidth();
    TableStatus stored;
    switch (variable.kind) {
        case TripleSKind::kCharacter: {
            // A fixed character value is read over its declared size rather than over its position
            // width.
            std::string text = Trimmed(line.Text(start, 0, line.Csv() ? width : variable.size));
            if (table.Field(field).Kind() == FieldKind::kMemo) text = WithLineBreaks(text);
            if (!text.empty()) stored = table.SetText(field, text);
            break;
        }
        case TripleSKind::kLogical:
            stored = table.SetBoolean(field, line.Text(start, 0, 1) == "1");
            break;
        case TripleSKind::kMultiple:
            stored = table.SetDouble(field, line.Text(start, column.part - 1, 1) == "1" ? 1 : 0);
            break;
        case TripleSKind::kQuantity:
            stored = StoreNumber(table, field, NumberOf(line.Text(start, 0, width)));
            break;
        case TripleSKind::kSingle: {
            std::optional<double> number = NumberOf(line.Text(start, 0, width));
            if (number && *number == std::trunc(*number)) stored = table.SetDouble(field, *number);
            break;
        }
        case TripleSKind::kSpread: {
            std::optional<double> number =
                NumberOf(line.Text(start, (column.part - 1) * variable.width, variable.width));
            if (number && *number != 0) stored = table.SetDouble(field, *number);
            break;
        }
        case TripleSKind::kDate:
            stored = StoreNumber(table, field, DateValue(line.Text(start, 0, width)));
            break;
        case TripleSKind::kTime: {
            std::string text = TimeText(line.Text(start, 0, width));
            if (!text.empty()) stored = table.SetText(field, text);
            break;
        }
    }
    // Any Set call that fails clears the cell, so no half-stored value remains.
    if (!stored) (void)table.SetEmpty(field);
}

// Lines end at LF, with a CR before it dropped. A final LF adds no empty line, but empty lines in
// the middle are kept and become records. `skip` drops leading lines, negatives counting as 0:
// "a\r\nb\n" with skip 1 gives just "b".
std::vector<std::string_view> DataLines(std::string_view data, int skip) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < data.size()) {
        std::size_t end = data.find('\n', start);
        if (end == std::string_view::npos) end = data.size();
        std::size_t stop = end > start && data[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(data.substr(start, stop - start));
        start = end + 1;
    }
    std::size_t skipped = std::min(lines.size(), static_cast<std::size_t>(std::max(skip, 0)));
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(skipped));
    return lines;
}

// The href is tried first, then the description's name with ".ASC" and then ".DAT", in any letter
// case; when nothing is found the import goes on with no records.
std::optional<fs::path> DataFileOf(const fs::path& description, const TripleSSurvey& survey) {
    fs::path folder = description.parent_path();
    if (!survey.href.empty()) {
        if (std::optional<fs::path> named = ContainedDataFile(folder, survey.href)) return named;
    }
    for (const char* extension : {".ASC", ".DAT"}) {
        if (std::optional<fs::path> found =
                FindFileIgnoringCase(fs::path(description).replace_extension(extension))) {
            return found;
        }
    }
    return std::nullopt;
}

}  // namespace

// Accepts the href only as a bare file name in the description's folder: anything with a colon, a
// root, an absolute form, "." or "..", or a parent folder is refused, so "data.asc" passes and
// "sub/data.asc" does not. The found path must be a regular file.
std::optional<fs::path> ContainedDataFile(const fs::path& folder, std::string_view href) {
    fs::path named(href);
    bool url = href.find(':') != std::string_view::npos;
    bool plain = !url && !href.empty() && named.is_relative() && !named.has_root_name();
    for (const fs::path& part : named) {
        if (part == ".." || part == ".") plain = false;
    }
    if (!plain || named.has_parent_path()) return std::nullopt;
    std::optional<fs::path> found = FindFileIgnoringCase(folder / named);
    std::error_code error;
    if (!found || !fs::is_regular_file(*found, error)) return std::nullopt;
    return found;
}

bool ReadTripleS(const fs::path& description, const fs::path& table, UserInterface& ui) {
    std::string bytes;
    if (int failure = ReadWholeFile(description, bytes); failure != 0) {
        ui.ShowError(fmt::format("{}: {}", description.string(), ReadErrorText(failure)));
        return false;
    }
    std::string error;
    std::optional<TripleSSurvey> survey = ReadTripleSMetadata(bytes, &error);
    if (!survey) {
        ui.ShowError(error);
        return false;
    }
    // All problems are shown at once, one per line, and nothing is written.
    std::vector<std::string> problems = CheckTripleSVariables(survey->variables, survey->csv);
    if (!problems.empty()) {
        std::string text;
        for (const std::string& problem : problems) text += (text.empty() ? "" : "\n") + problem;
        ui.ShowError(text);
        return false;
    }
    std::size_t made = 0;
    for (const TripleSVariable& variable : survey->variables) made += VariablesMadeBy(variable);
    // Checked before the layout is built, so the new file is never given more variables than a
    // data file holds.
    if (made > static_cast<std::size_t>(kMaxVariables)) {
        ui.ShowError(fmt::format("The description makes {} variables; a data file holds {}.", made,
                                 kMaxVariables));
        return false;
    }
    Layout layout;
    for (std::size_t i = 0; i < survey->variables.size(); ++i) {
        layout.Add(survey->variables[i], static_cast<int>(i + 1));
    }
    std::string data;
    if (std::optional<fs::path> data_file = DataFileOf(description, *survey)) {
        if (int failure = ReadWholeFile(*data_file, data); failure != 0) {
            ui.ShowError(fmt::format("{}: {}", data_file->string(), ReadErrorText(failure)));
            return false;
        }
    }
    // With the UTF-8 mark, bytes are taken as UTF-8 after it; without it, every field is converted
    // from Windows-1252.
    bool utf8 = data.starts_with(kUtf8Mark);
    std::string_view records = utf8 ? std::string_view(data).substr(kUtf8Mark.size()) : data;
    std::vector<std::string_view> lines = DataLines(records, survey->skip);
    // Captures `lines`, `layout` and `survey` by reference, which stay alive for the
    // WriteNewDataFile call below. The first Append or Post that fails stops the import and its
    // status is returned.
    auto fill = [&](Table& new_table) -> TableStatus {
        for (std::string_view text : lines) {
            RecordLine line(text, survey->csv, utf8);
            if (TableStatus appended = new_table.Append(); !appended) return appended;
            for (std::size_t i = 0; i < layout.columns.size(); ++i) {
                StoreColumn(new_table, static_cast<int>(i), layout.columns[i], line);
            }
            if (TableStatus posted = new_table.Post(); !posted) return posted;
        }
        return {};
    };
    if (TableStatus written = WriteNewDataFile(table, layout.fields, layout.dictionary, fill);
        !written) {
        ui.ShowError(written.ErrorText());
        return false;
    }
    return true;
}

}  // namespace vorlant
