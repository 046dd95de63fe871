/*
 * Lists the chosen variables case by case into the listing, in blocks of columns as wide as the
 * page allows. ListData walks every case once per block through the case reader. CellText turns
 * each field of the current record into a cell, and MemoText reads memo fields from the table's
 * memo store. Memo read errors are collected and shown once at the end.
 */
#include "analysis/listing/list_procedure.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/reading/case_reader.h"
#include "core/datafile/data_file.h"
#include "core/settings/preferences.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/table/field_codec.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

constexpr std::string_view kCaseHead = "CASE";
constexpr std::string_view kRuleCharacter = "\u2014";
constexpr int kNumberWidth = 4;
constexpr int kValueWidth = 11;
constexpr std::int64_t kAllCases = 10'000'000;
constexpr int kCountInterval = 50;

// A memo's text on one line of the listing. A memo that cannot be read leaves its cell
// empty and its reason in `damage` (the first one), to be shown once the listing is done.
std::string MemoText(const Table& table, const FieldInfo& field, const char* bytes,
                     std::string& damage) {
    std::uint32_t block = FieldMemoBlock(field, bytes);
    // Block 0 means the field has no memo.
    if (block == 0) return {};
    TableResult<std::string> memo = table.ReadMemo(block);
    if (!memo) {
        // Only the first reason is kept; later unreadable memos just leave empty cells.
        if (damage.empty()) damage = memo.ErrorText();
        return {};
    }
    std::string text = Windows1252ToUtf8(*memo);
    // Line breaks and tabs become blanks so the memo stays on one listing line.
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
    return text;
}

// The text of one cell, before it is right-justified.
std::string CellText(ProcedureRun& run, int position, std::string& damage) {
    CaseReader& reader = run.reader;
    // The position indexes both the table's fields and the dictionary's variables.
    const FieldInfo& field = reader.table().Field(position);
    const char* bytes = reader.RecordBytes();
    std::string text;
    switch (field.type) {
        case FieldType::kString:
        case FieldType::kDate:
        case FieldType::kTime:
        case FieldType::kDateTime: text = Trim(FieldText(field, bytes)); break;
        case FieldType::kMemo: text = Trim(MemoText(reader.table(), field, bytes, damage)); break;
        case FieldType::kBlob:
        case FieldType::kGraphic:
        case FieldType::kBytes:
        case FieldType::kVarBytes: return {};
        default: {
            // An empty numeric field gives an empty cell, not zero.
            if (FieldIsEmpty(field, bytes)) return {};
            int decimals = run.dictionary().variables[static_cast<std::size_t>(position)].decimals;
            return Trim(FormatNumber(reader.Value(position), 10, decimals));
        }
    }
    // Stored text gets one leading blank so it does not touch the column to its left.
    return text.empty() ? text : " " + text;
}

// Only the visibility of the case count depends on All.
void SettleListForm(OptionForm& form, std::string_view /*changed*/) {
    form.Control("NbCases").visible = !form.Checked("All");
}

}  // namespace

OptionForm MakeListOptionForm() {
    OptionForm form("List option", "LIST CASES");
    form.AddSpinEdit("NbCases", "&Number of cases:", "N", 0, 0, 1'000'000);
    form.AddCheckBox("All", "List &all cases", "ALL", true);
    form.SetRule(SettleListForm);
    return form;
}

void ListData(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    Listing& listing = run.listing();
    const Dictionary& dictionary = run.dictionary();
    int width = run.services.preferences.Largeur();
    // Columns per block: a page width of 80 gives (80 - 4) / 11 = 6, and a very narrow page still
    // lists one.
    auto per_block = static_cast<std::size_t>(std::max(1, (width - 4) / kValueWidth));
    std::int64_t limit = run.options.Checked("All") ? kAllCases : run.options.Number("NbCases");
    std::vector<int> variables = context.CombinedPositions();
    std::int64_t listed = 0;
    std::string damage;
    for (std::size_t first = 0; first < variables.size() && !context.interrupted;
         first += per_block) {
        std::vector<int> block(variables.begin() + static_cast<std::ptrdiff_t>(first),
                               variables.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                       first + per_block, variables.size())));
        std::string head(kCaseHead);
        for (int position : block) {
            head +=
                PadLeft(dictionary.variables[static_cast<std::size_t>(position)].name, kValueWidth);
        }
        listing.Add("");
        listing.Add(head);
        listing.Add("");
        std::int64_t line = 0;
        // Each block walks all the cases again, numbering its lines from 1.
        run.reader.ForEachCase([&] {
            if (line >= limit) return false;
            std::string values;
            for (int position : block) {
                values += PadLeft(CellText(run, position, damage), kValueWidth);
            }
            // A case is printed once per unit of weight: weight 3 gives three numbered lines and
            // weight 0 none. The limit can cut a case's copies short.
            for (std::int64_t copy = run.reader.Weight(); copy > 0 && line < limit; --copy) {
                ++line;
                listing.Add(IntText(line, kNumberWidth) + values);
                // Every 50 lines the count is shown, which may set the interrupted flag; the outer
                // loop checks that flag between blocks.
                if (line % kCountInterval == 0) run.reader.ShowCount(line);
            }
            // Returning false ends this block's walk.
            return line < limit;
        });
        listing.Add(RepeatChar(kRuleCharacter, width));
        // The longest block's line count becomes the valid cases.
        listed = std::max(listed, line);
    }
    context.valid_cases = listed;
    // A damaged memo file must not pass for empty memos.
    if (!damage.empty()) run.ui().ShowError(damage);
}

}  // namespace vorlant
