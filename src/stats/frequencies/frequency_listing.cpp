/*
 * Builds the listing lines of a frequency run and appends them to a `Listing` in the order they
 * are called. The lines are the one-variable frequency table, the multiple-response table, the
 * confidence-interval line and the valid-cases line. Value rows are laid out by a `ColumnLayout`
 * that uses the subject's decimals. Missing categories come from `MissingRows`, and every
 * percentage goes through `Percent`. Cumulative percentages are summed as the rows are written, so
 * each table's total line prints that running sum.
 */
#include "stats/frequencies/frequency_listing.h"

#include <fmt/format.h>

#include "core/dictionary/missing_rules.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/column_layout.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

constexpr int kTableHeading1 = 56;
constexpr int kTableHeading2 = 57;
constexpr int kResponseHeading1 = 58;
constexpr int kResponseHeading2 = 59;
constexpr int kResponseHeading3 = 60;
constexpr int kTotal = 61;
constexpr int kMissing = 62;
constexpr int kTableRule = 63;
constexpr int kResponseRule = 64;
constexpr int kConfidenceLead = 133;
constexpr int kConfidenceText = 134;
constexpr int kConfidenceTo = 135;

constexpr int kLabelWidth = 25;
constexpr int kResponseLabelWidth = 18;
constexpr int kMissingValueWidth = 34;
constexpr int kResponseMissingValueWidth = 27;

// Gives SYSMIS instead of dividing when the base is 0 or negative. For example, Percent(3, 12) is
// 25, while Percent(3, 0) is SYSMIS.
double Percent(double part, double whole) {
    return whole > 0 ? 100 * part / whole : SYSMIS;
}

// The rows of the frequency table: label, value, count and three percentages.
ColumnLayout TableColumns(const FrequencySubject& subject) {
    // The value column uses the variable's own decimals, the count column 0 and the three percent
    // columns 1. The columns follow the order of the `Line` call in `AddFrequencyTable`.
    return {{kLabelWidth, 0, ColumnAlign::kLeft},
            {8, subject.Decimals(), ColumnAlign::kRight, 1},
            {10, 0},
            {9, 1},
            {9, 1},
            {9, 1}};
}

// The rows of the responses table: label, value, count and four percentages.
ColumnLayout ResponseColumns(const FrequencySubject& subject) {
    // The four percent columns take the order of the `Line` call in `AddResponseTable`: of
    // responses plus missing, of cases plus missing, of responses, of cases.
    return {{kResponseLabelWidth, 0, ColumnAlign::kLeft},
            {8, subject.Decimals(), ColumnAlign::kRight, 1},
            {10, 0},
            {10, 1},
            {10, 1},
            {10, 1},
            {10, 1}};
}

// One missing category: what it is and how many rows it caught.
struct MissingRow {
    std::string what;
    double count;
};

// The missing categories with a count, in the order the tables list them, each
// described in `width` columns.
std::vector<MissingRow> MissingRows(const FrequencySubject& subject, const MissingCounts& missing,
                                    int width, std::string_view system_text) {
    const VariableInfo& info = subject.Info();
    const MissingRule rule = MissingRule::From(info);
    std::vector<MissingRow> rows;
    // A category with a zero count adds no row, so the result may be empty. Rows that are kept
    // always come in the order value 1, value 2, value 3, system missing.
    if (missing.value1 > 0) {
        // The first missing value is printed as a number with the variable's decimals. The second
        // and third come from `MissingBoundText` and are left-padded to `width`.
        rows.push_back(
            {FormatNumber(rule.value1, width, info.decimals), static_cast<double>(missing.value1)});
    }
    if (missing.value2 > 0) {
        rows.push_back(
            {PadLeft(MissingBoundText(info, 2), width), static_cast<double>(missing.value2)});
    }
    if (missing.value3 > 0) {
        rows.push_back(
            {PadLeft(MissingBoundText(info, 3), width), static_cast<double>(missing.value3)});
    }
    if (missing.system > 0) {
        // The frequency table passes an empty `system_text` and the response table passes ".", so
        // the system-missing row's description differs between the two tables.
        rows.push_back({PadLeft(system_text, width), static_cast<double>(missing.system)});
    }
    return rows;
}

}  // namespace

void AddFrequencyTable(Listing& listing, const FrequencyTable& table,
                       const FrequencySubject& subject, const FrequencyCounts& counts) {
    // `n` is the base of the valid-percent and cumulative columns, and `all` adds every missing
    // kind for the first percent column and the missing rows. With 40 valid and 10 missing, a
    // count of 8 prints 16.0 and 20.0.
    const double n = counts.valid;
    const double all = n + static_cast<double>(counts.missing.Total());
    listing.Add(CatalogueText(kTableHeading1));
    listing.Add(CatalogueText(kTableHeading2));
    listing.Add("");
    const ColumnLayout columns = TableColumns(subject);
    double cumulative = 0;
    for (const FrequencyEntry& entry : table.entries()) {
        // The sum grows before the row is written, so each row shows the cumulative percent
        // including itself, in `table.entries()` order.
        cumulative += Percent(entry.count, n);
        const std::string label = subject.Label(entry.value);
        listing.Add(columns.Line({label, entry.value, entry.count, Percent(entry.count, all),
                                  Percent(entry.count, n), cumulative}));
    }
    const std::string missing_text = CatalogueText(kMissing);
    for (const MissingRow& row : MissingRows(subject, counts.missing, kMissingValueWidth, "")) {
        // A missing row gives its count and its percent of `all`, then the catalogue's missing
        // text where the valid columns would be.
        listing.Add(row.what + FormatNumber(row.count, 10, 0) +
                    FormatNumber(Percent(row.count, all), 9, 1) + missing_text);
    }
    listing.Add(CatalogueText(kTableRule));
    // Both trailing numbers are the running cumulative sum, not a recomputed 100.
    listing.Add(std::string(7, ' ') + CatalogueText(kTotal) + FormatNumber(all, 10, 0) +
                FormatNumber(cumulative, 9, 1) + FormatNumber(cumulative, 9, 1));
}

void AddResponseTable(Listing& listing, const FrequencyTable& table,
                      const FrequencySubject& subject, const FrequencyCounts& counts) {
    // Missing counts join both "all" bases. With 30 responses, 20 cases and 5 missing, a count of
    // 6 prints 17.1 (6/35), 24.0 (6/25), 20.0 (6/30) and 30.0 (6/20).
    const double responses = counts.valid;
    const double cases = counts.cases;
    const auto missing = static_cast<double>(counts.missing.Total());
    listing.Add(CatalogueText(kResponseHeading1));
    listing.Add(CatalogueText(kResponseHeading2));
    listing.Add(CatalogueText(kResponseHeading3));
    listing.Add("");
    const ColumnLayout columns = ResponseColumns(subject);
    double cumulative_of_cases = 0;
    for (const FrequencyEntry& entry : table.entries()) {
        // A case can give several responses, so this sum can go past 100.
        cumulative_of_cases += Percent(entry.count, cases);
        const std::string label = subject.Label(entry.value);
        listing.Add(columns.Line({label, entry.value, entry.count,
                                  Percent(entry.count, responses + missing),
                                  Percent(entry.count, cases + missing),
                                  Percent(entry.count, responses), Percent(entry.count, cases)}));
    }
    const std::string missing_text = CatalogueText(kMissing);
    for (const MissingRow& row :
         MissingRows(subject, counts.missing, kResponseMissingValueWidth, ".")) {
        // The missing text is written twice, once for each of the two valid-based columns that a
        // missing row leaves empty.
        listing.Add(row.what + FormatNumber(row.count, 10, 0) +
                    FormatNumber(Percent(row.count, responses + missing), 10, 1) +
                    FormatNumber(Percent(row.count, cases + missing), 10, 1) + missing_text +
                    missing_text);
    }
    listing.Add(CatalogueText(kResponseRule));
    // The cases-plus-missing column shows 100 times `set_size`, for example 300.0 for a
    // three-variable set. The last column shows the running sum of case percents.
    listing.Add(CatalogueText(kTotal) + FormatNumber(responses + missing, 10, 0) +
                FormatNumber(100, 10, 1) + FormatNumber(100.0 * counts.set_size, 10, 1) +
                FormatNumber(100, 10, 1) + FormatNumber(cumulative_of_cases, 10, 1));
}

void AddConfidenceLine(Listing& listing, int width, double lower, double upper) {
    listing.Add("");
    // The width is printed as an integer in 2 columns, and each bound with 4 decimals in 7
    // columns. The closing bracket is added here.
    listing.Add(CatalogueText(kConfidenceLead) + IntText(width, 2) +
                CatalogueText(kConfidenceText) + FormatNumber(lower, 7, 4) +
                CatalogueText(kConfidenceTo) + FormatNumber(upper, 7, 4) + "]");
}

void AddValidCasesLine(Listing& listing, std::int64_t valid, std::int64_t missing) {
    listing.Add("");
    // The counts are joined with no padding, directly after their catalogue texts.
    listing.Add(fmt::format("{}{}{}{}", CatalogueText(catalogue::kValidCases), valid,
                            CatalogueText(catalogue::kMissingCases), missing));
}

}  // namespace vorlant
