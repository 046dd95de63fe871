/*
 * Works on xBase tables. info prints the header and field layout, dump writes the visible records
 * as CSV, and eval prints an expression's value per visible record. create makes a table from a
 * definition string, and append adds CSV records read from standard input. RunTableCommand picks
 * the action from the first argument and checks its argument count. dump and eval share the view
 * options, which become an index tag setting the table's filter and order before the records are
 * walked with First, Eof and Next.
 */
#include "cli/table_command.h"

#include <fmt/format.h>

#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/csv_text.h"
#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "platform/text/code_page.h"
#include "platform/text/date_time.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/index_tag.h"

namespace vorlant::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: vorlant table info FILE.DBF\n"
    "       vorlant table dump FILE.DBF [VIEW]\n"
    "       vorlant table eval FILE.DBF EXPRESSION [VIEW]\n"
    "       vorlant table create FILE.DBF DEFINITIONS [--replace]\n"
    "       vorlant table append FILE.DBF < RECORDS.CSV\n"
    "VIEW: [--filter CONDITION] [--order KEY] [--descending]\n"
    "dump writes the visible records as CSV: a line of field names, then one line per\n"
    "record (UTF-8, dates YYYY-MM-DD, date-times YYYY-MM-DD hh:mm:ss, logicals T or F,\n"
    "empty cells empty). eval writes the value of an xBase expression, one line per\n"
    "visible record. The view keeps the records meeting CONDITION, in the order of KEY\n"
    "(both xBase expressions, such as \"AGE > 30 .AND. !EMPTY(NAME)\" and\n"
    "\"SUBSTR(NAME,1,10)\"). append reads CSV in the same layout as dump from standard\n"
    "input; its first line names the fields it fills. DEFINITIONS is a field-definition\n"
    "string such as \"NAME,CHAR,20;AGE,INTEGER,4;SCORE,DOUBLE,10,2\".\n";

int Fail(std::string_view message) {
    std::cerr << "vorlant table: " << message << '\n';
    return 1;
}

int UsageError(std::string_view message) {
    std::cerr << "vorlant table: " << message << "\n\n" << kUsage;
    return kUsageError;
}

// Names the table format from the header's version byte; any byte not listed is called plain
// "dBase".
std::string_view VersionName(std::uint8_t version) {
    switch (version) {
        case 0x03: return "dBase III";
        case 0x30:
        case 0x31:
        case 0x32: return "Visual FoxPro";
        case 0x83: return "dBase III with memo";
        case 0x8B: return "dBase IV with memo";
        case 0xF5: return "FoxPro 2 with memo";
        case 0xFB: return "FoxBASE with memo";
        default: return "dBase";
    }
}

// Only double fields and the text and image binary subtypes get a note; every other field gets an
// empty one.
std::string FieldNotes(const FieldInfo& field) {
    if (field.is_double) return "double";
    if (field.binary_subtype == BinarySubtype::kText) return "binary, text";
    if (field.binary_subtype == BinarySubtype::kImage) return "binary, image";
    return {};
}

int RunInfo(const std::filesystem::path& path) {
    auto opened = Table::Open(path, OpenMode::kReadOnly);
    if (!opened) return Fail(opened.ErrorText());
    const Table& table = **opened;
    // The deleted count shown is the physical record count minus RecordCount.
    std::uint32_t visible = table.RecordCount();
    std::cout << fmt::format("Table:    {}\n", path.string());
    std::cout << fmt::format("Version:  0x{:02X} ({})\n", table.Version(),
                             VersionName(table.Version()));
    // The memo line appears only when the table has a memo file, and any memo kind other than FPT
    // is labelled DBT.
    if (table.MemoKind() != MemoFormat::kNone) {
        std::cout << fmt::format("Memo:     {} file, block size {}\n",
                                 table.MemoKind() == MemoFormat::kFpt ? "FPT" : "DBT",
                                 table.MemoBlockSize());
    }
    std::cout << fmt::format("Records:  {} ({} deleted)\n", visible,
                             table.PhysicalRecordCount() - visible);
    std::cout << fmt::format("Fields:   {}\n\n", table.FieldCount());
    // The heading and every row share one format string so the columns line up; field numbers are
    // printed from 1.
    std::cout << fmt::format("{:>4}  {:<10}  {:<6}  {:<8}  {:>4}  {:>4}  {:>6}  {:>3}  {}\n", "#",
                             "Name", "Letter", "Type", "Code", "Size", "Length", "Dec", "Notes");
    for (int i = 0; i < table.FieldCount(); ++i) {
        const FieldInfo& field = table.Field(i);
        std::cout << fmt::format("{:>4}  {:<10}  {:<6}  {:<8}  {:>4}  {:>4}  {:>6}  {:>3}  {}\n",
                                 i + 1, field.Name(), field.letter, FieldTypeName(field.type),
                                 static_cast<int>(field.type), field.size, field.Length(),
                                 field.Decimals(), FieldNotes(field));
    }
    return 0;
}

// Milliseconds are added only when nonzero: 12:30:05.250 ends in ".250", while 12:30:05.000 ends
// at the seconds.
std::string DateTimeText(double day_number) {
    std::string text = FormatDayNumber(day_number, "yyyy-mm-dd hh:nn:ss");
    if (TimeFromDayNumber(day_number).millisecond != 0) text += FormatDayNumber(day_number, ".zzz");
    return text;
}

// The dump's text of one field of the current record.
TableResult<std::string> DumpText(const Table& table, int index) {
    const FieldInfo& field = table.Field(index);
    // An empty field gives an empty cell for every kind, which StoreCell turns back into SetEmpty
    // on append.
    if (table.IsEmpty(index)) return std::string();
    switch (field.Kind()) {
        case FieldKind::kDate: return FormatDayNumber(table.GetDouble(index), "yyyy-mm-dd");
        case FieldKind::kDateTime: return DateTimeText(table.GetDouble(index));
        // Memo-like fields are read from the memo file and converted from Windows-1252 to UTF-8. A
        // failed read names the record number and the field so the dump can stop with it.
        case FieldKind::kMemo:
        case FieldKind::kBinary:
        case FieldKind::kImage:
        case FieldKind::kGeneral: {
            auto memo = table.GetMemo(index);
            if (!memo) {
                return TableStatus::Failure(fmt::format("record {}, field {}: {}",
                                                        table.RecordNumber(), field.Name(),
                                                        memo.ErrorText()));
            }
            return Windows1252ToUtf8(*memo);
        }
        default: return table.GetText(index);
    }
}

// A filter and an order asked for on the command line.
struct ViewOptions {
    std::string filter;
    std::string order;
    bool descending = false;
};

// Reads --filter, --order and --descending; anything else is a usage error.
std::optional<std::string> ReadViewOptions(std::span<char* const> words, ViewOptions& options) {
    // A value is taken even when it begins with "--", so "--filter --order" filters on the text
    // --order. A repeated option keeps its last value.
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        bool takes_value = word == "--filter" || word == "--order";
        // An option needing a value is refused as the last word, before words[++i] could read past
        // the end.
        if (takes_value && i + 1 == words.size()) {
            return fmt::format("{} needs an expression", word);
        }
        if (word == "--filter") {
            options.filter = words[++i];
        } else if (word == "--order") {
            options.order = words[++i];
        } else if (word == "--descending") {
            options.descending = true;
        } else {
            return fmt::format("unknown option \"{}\"", word);
        }
    }
    return std::nullopt;
}

// Makes the table follow the view the options ask for; null when they ask for none.
TableResult<std::unique_ptr<IndexTag>> ApplyView(Table& table, const ViewOptions& options) {
    // A null tag still counts as success, so callers check only the result's error.
    if (options.filter.empty() && options.order.empty() && !options.descending) {
        return std::unique_ptr<IndexTag>();
    }
    IndexTagDefinition definition;
    // Without --order the key keeps its default, so a filter or --descending alone still builds a
    // tag.
    if (!options.order.empty()) definition.key = options.order;
    definition.condition = options.filter;
    definition.descending = options.descending;
    auto tag = IndexTag::Build(table, std::move(definition));
    // The table is given the tag's raw pointer while the returned result keeps ownership. RunDump
    // and RunEval hold that result in view until they return.
    if (tag) table.SetOrder(tag->get());
    return tag;
}

int RunDump(const std::filesystem::path& path, const ViewOptions& options) {
    auto opened = Table::Open(path, OpenMode::kReadOnly);
    if (!opened) return Fail(opened.ErrorText());
    Table& table = **opened;
    auto view = ApplyView(table, options);
    if (!view) return Fail(view.ErrorText());
    // The first line holds the field names, converted to UTF-8, in the layout that append reads
    // back.
    std::string line;
    for (int i = 0; i < table.FieldCount(); ++i) {
        if (i > 0) line.push_back(',');
        AppendCsvField(line, Windows1252ToUtf8(table.Field(i).Name()));
    }
    std::cout << line << '\n';
    // Records come in the view's order. A field that cannot be read ends the dump with status 1,
    // after the lines already written.
    for (table.First(); !table.Eof(); table.Next()) {
        line.clear();
        for (int i = 0; i < table.FieldCount(); ++i) {
            if (i > 0) line.push_back(',');
            auto text = DumpText(table, i);
            if (!text) return Fail(text.ErrorText());
            AppendCsvField(line, *text);
        }
        std::cout << line << '\n';
    }
    return std::cout.good() ? 0 : Fail("cannot write the output");
}

int RunEval(const std::filesystem::path& path, std::string_view text, const ViewOptions& options) {
    auto opened = Table::Open(path, OpenMode::kReadOnly);
    if (!opened) return Fail(opened.ErrorText());
    Table& table = **opened;
    // The expression is compiled against the table before the view is built, so a bad expression
    // fails before any index is made.
    CompiledExpression compiled = Expression::Compile(text, table);
    if (!compiled.Ok()) {
        return Fail(fmt::format("the expression is not valid: {}", compiled.error.Text()));
    }
    auto view = ApplyView(table, options);
    if (!view) return Fail(view.ErrorText());
    Expression& expression = *compiled.expression;
    for (table.First(); !table.Eof(); table.Next()) {
        std::cout << expression.EvaluateString() << '\n';
    }
    return std::cout.good() ? 0 : Fail("cannot write the output");
}

int RunCreate(const std::filesystem::path& path, std::string_view definitions, bool replace) {
    std::error_code error;
    // Without --replace an existing file is refused; with it CreateTable is called on the existing
    // path.
    if (!replace && std::filesystem::exists(path, error)) {
        return Fail(fmt::format("{} exists (add --replace to replace it)", path.string()));
    }
    TableStatus status = CreateTable(path, definitions);
    return status ? 0 : Fail(status.ErrorText());
}

std::optional<double> ParseIsoDayNumber(std::string_view text) {
    int year = 0;
    int month = 0;
    int day = 0;
    char rest = 0;
    // The copy gives sscanf a terminated string, which a string_view need not be.
    std::string copy(text);
    // Exactly three numbers must be read. "2024-03-15" gives 3, while "2024-03-15x" also fills
    // rest and gives 4, so trailing text is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest) != 3) {
        return std::nullopt;
    }
    return DayNumberFromDate({year, month, day});
}

std::optional<double> ParseIsoDateTime(std::string_view text) {
    std::size_t blank = text.find(' ');
    std::optional<double> day = ParseIsoDayNumber(text.substr(0, blank));
    // A text without a blank is read as a date alone, and a bad date fails before the time is
    // looked at.
    if (!day || blank == std::string_view::npos) return day;
    ClockTime time;
    char rest = 0;
    std::string copy(text.substr(blank + 1));
    // The time needs hh:mm at least, and seconds and milliseconds are optional. "08:15" gives 2
    // and "08:15:30.250" gives 4, while "08:15:30.250Z" gives 5 and is refused.
    int count = std::sscanf(copy.c_str(), "%2d:%2d:%2d.%3d%c", &time.hour, &time.minute,
                            &time.second, &time.millisecond, &rest);
    if (count < 2 || count > 4 || time.hour > 23 || time.minute > 59 || time.second > 59) {
        return std::nullopt;
    }
    return *day + DayFractionFromTime(time);
}

// Stores one CSV cell in the record being filled.
TableStatus StoreCell(Table& table, int index, const std::string& cell) {
    const FieldInfo& field = table.Field(index);
    // An empty cell clears the field, whatever its kind.
    if (cell.empty()) return table.SetEmpty(index);
    switch (field.Kind()) {
        case FieldKind::kDate:
        case FieldKind::kDateTime: {
            // Date fields take YYYY-MM-DD, and date-time fields the same with an optional time
            // after one blank; the error names the expected form.
            std::optional<double> day =
                field.Kind() == FieldKind::kDate ? ParseIsoDayNumber(cell) : ParseIsoDateTime(cell);
            if (!day) {
                return TableStatus::Failure(fmt::format(
                    "Field {}: \"{}\" is not a date in the form "
                    "YYYY-MM-DD{}",
                    field.Name(), cell, field.Kind() == FieldKind::kDate ? "" : " hh:mm:ss"));
            }
            return table.SetDouble(index, *day);
        }
        default: return table.SetText(index, cell);
    }
}

// Appends every record, or none: a first pass checks every value without writing.
int RunAppend(const std::filesystem::path& path) {
    std::string input(std::istreambuf_iterator<char>(std::cin), {});
    auto opened = Table::Open(path, OpenMode::kExclusive);
    if (!opened) return Fail(opened.ErrorText());
    Table& table = **opened;

    CsvReader reader(input);
    std::vector<std::string> cells;
    std::string error;
    // The header line is required: an empty input or a parse error on it fails before any record
    // is read.
    if (!reader.Next(cells, error)) return Fail(error.empty() ? "the input is empty" : error);
    std::vector<int> columns;
    for (const std::string& name : cells) {
        int index = table.FieldIndex(name);
        if (index < 0) return Fail(fmt::format("line 1: the table has no field \"{}\"", name));
        // Each header name must name a field, and only once; columns maps each CSV position to a
        // field index.
        if (std::find(columns.begin(), columns.end(), index) != columns.end()) {
            return Fail(fmt::format("line 1: field \"{}\" is named twice", name));
        }
        columns.push_back(index);
    }
    std::vector<std::pair<int, std::vector<std::string>>> records;
    while (reader.Next(cells, error)) {
        // With a one-column header, an empty value therefore cannot be appended this way, since
        // its line is skipped.
        if (cells.size() == 1 && cells[0].empty()) continue;  // blank line
        // Every record needs as many cells as the header names: 3 cells under a 4-name header are
        // refused with that line's number.
        if (cells.size() != columns.size()) {
            return Fail(fmt::format("line {}: {} values for {} fields", reader.RecordLine(),
                                    cells.size(), columns.size()));
        }
        records.emplace_back(reader.RecordLine(), cells);
    }
    // Next also returns false on a parse error, and a non-empty error tells that apart from the
    // end of input.
    if (!error.empty()) return Fail(fmt::format("line {}: {}", reader.RecordLine(), error));

    // Both passes append each record and store its cells; pass one then cancels it and pass two
    // posts it. With 3 records the table sees 3 cancelled appends, then 3 posts.
    for (bool write : {false, true}) {
        for (const auto& [line, values] : records) {
            if (TableStatus status = table.Append(); !status) return Fail(status.ErrorText());
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (TableStatus status = StoreCell(table, columns[i], values[i]); !status) {
                    table.Cancel();
                    return Fail(
                        fmt::format("line {}: {}; nothing was appended", line, status.ErrorText()));
                }
            }
            if (!write) {
                table.Cancel();
            } else if (TableStatus status = table.Post(); !status) {
                return Fail(status.ErrorText());
            }
        }
    }
    // The count goes to standard error only after Close succeeds.
    TableStatus closed = table.Close();
    if (!closed) return Fail(closed.ErrorText());
    std::cerr << fmt::format("{} records appended\n", records.size());
    return 0;
}

}  // namespace

// Each action has its own argument count. info and append take only the file, and dump takes the
// file and view options. eval needs an expression before its options, and create takes the
// definitions plus at most --replace.
int RunTableCommand(std::span<char* const> arguments) {
    if (arguments.empty()) return UsageError("an action is missing");
    std::string_view action = arguments[0];
    // --help is the only action needing no file; it prints the usage to standard output with
    // status 0.
    if (action == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (arguments.size() < 2) return UsageError("a file name is missing");
    std::filesystem::path path = arguments[1];
    if (action == "info" && arguments.size() == 2) return RunInfo(path);
    // eval with only a file matches nothing here and falls through to the final usage error.
    if (action == "dump" || (action == "eval" && arguments.size() >= 3)) {
        std::size_t first_option = action == "dump" ? 2 : 3;
        ViewOptions options;
        if (auto error = ReadViewOptions(arguments.subspan(first_option), options)) {
            return UsageError(*error);
        }
        return action == "dump" ? RunDump(path, options) : RunEval(path, arguments[2], options);
    }
    if (action == "append" && arguments.size() == 2) return RunAppend(path);
    if (action == "create" && (arguments.size() == 3 || arguments.size() == 4)) {
        bool replace = arguments.size() == 4;
        if (replace && std::string_view(arguments[3]) != "--replace") {
            return UsageError(fmt::format("unknown option \"{}\"", arguments[3]));
        }
        return RunCreate(path, arguments[2], replace);
    }
    // Any combination not matched above ends here: "info t.dbf extra" reports info with 2
    // argument(s).
    return UsageError(
        fmt::format("cannot understand \"{}\" with {} argument(s)", action, arguments.size() - 1));
}

}  // namespace vorlant::cli
