/*
 * Runs CROSSTAB, INTERRATERS and their multiple-response forms over the pairs that the reading
 * placed in the analysis context. AnalyseTable is the common path. It copies the pairs into two
 * columns and fills a ContingencyTable. For on-cases percentages it runs a second case pass. It
 * then renumbers string codes alphabetically, sorts the table, and writes the table, the chart and
 * either the agreement or the association statistics, ending with the case-count line. The pair
 * procedures call it once per run. The response procedures loop over every X set and Y set and
 * give each combination its own reading through RunOwnAnalysis. Before the ordinal and agreement
 * measures the table is sorted again by value, because those measures depend on category order,
 * whatever order was printed.
 */
#include "stats/crosstab/crosstab_procedures.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "analysis/frame/analysis_page.h"
#include "analysis/reading/case_reader.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "stats/crosstab/contingency_table.h"
#include "stats/crosstab/crosstab_chart.h"
#include "stats/crosstab/crosstab_listing.h"
#include "stats/crosstab/crosstab_options.h"
#include "stats/crosstab/crosstab_rows.h"
#include "stats/crosstab/crosstab_statistics.h"
#include "stats/frequencies/frequency_options.h"
#include "stats/frequencies/frequency_procedures.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/frequencies/frequency_table.h"

namespace vorlant {
namespace {

constexpr int kSecondPass = 839;

// The pairs the reading wrote, X and Y apart.
struct PairColumns {
    std::vector<double> x;
    std::vector<double> y;
};

// Case rows run from 1 to valid_cases, so a run with no valid cases yields two empty columns.
PairColumns ReadColumns(const AnalysisContext& context) {
    PairColumns columns;
    const auto rows = static_cast<int>(context.valid_cases);
    columns.x.reserve(static_cast<std::size_t>(rows));
    columns.y.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const auto [x, y] = context.cases->GetPair(row);
        columns.x.push_back(x);
        columns.y.push_back(y);
    }
    return columns;
}

bool IsString(const Dictionary& dictionary, int variable) {
    return dictionary.variables.at(static_cast<std::size_t>(variable)).type == FieldType::kString;
}

// What one table is of: the variables that name it (the first of each set in a
// multiple-response run) and, on cases, the sets whose cases the second pass counts.
struct TableSubject {
    int x_variable = -1;
    int y_variable = -1;
    bool raters = false;
    bool responses = false;
    std::span<const int> x_set;
    std::span<const int> y_set;
};

// String codes in the alphabetical order of their texts, in the table and the columns,
// so that value order is alphabetical; returns the texts in that order.
std::vector<std::string> RenumberStrings(const ProcedureRun& run, const TableSubject& subject,
                                         ContingencyTable& table, PairColumns& columns) {
    const std::vector<std::string>& texts = run.context().distinct_strings.Texts();
    // With no collected strings nothing is renumbered, and the subjects get an empty text list.
    if (texts.empty()) return texts;
    // One code table serves both sides, so a text present in X and in Y gets the same code on each
    // side. A raters table needs this, since it matches categories by position.
    AlphabeticalCodes codes = AlphabeticalOrder(texts);
    auto renumber = [&codes](double code) { return codes.Renumber(code); };
    if (IsString(run.dictionary(), subject.x_variable)) {
        table.RenumberX(renumber);
        for (double& value : columns.x) value = codes.Renumber(value);
    }
    if (IsString(run.dictionary(), subject.y_variable)) {
        table.RenumberY(renumber);
        for (double& value : columns.y) value = codes.Renumber(value);
    }
    // The texts are moved out only after the last Renumber call, which still needs them.
    return std::move(codes.texts);
}

// The second pass of a multiple-response run on cases: a case with at least one pair
// (one of the respondents) adds its weight to every X and every Y category it gave, once
// per variable giving it.
void CountCases(ProcedureRun& run, const TableSubject& subject, ContingencyTable& table) {
    CaseReader& reader = run.reader;
    AnalysisContext& context = run.context();
    run.ui().ShowStatus(CatalogueText(kSecondPass));
    // The first pass counted the missing values already.
    const MissingCounts missing = context.missing_counts;
    std::vector<double> x_values;
    std::vector<double> y_values;
    auto given = [&reader](std::span<const int> set, std::vector<double>& values) {
        values.clear();
        for (const int variable : set) {
            const double value = reader.Value(variable);
            if (reader.IsValid(variable, value)) values.push_back(value);
        }
    };
    reader.ForEachCase([&] {
        given(subject.x_set, x_values);
        given(subject.y_set, y_values);
        // Only a case with at least one valid value in the X set and one in the Y set counts as a
        // respondent.
        if (x_values.empty() || y_values.empty()) return;
        for (const double x : x_values) table.AddXCases(x, reader.Weight());
        for (const double y : y_values) table.AddYCases(y, reader.Weight());
    });
    context.missing_counts = missing;
    // Respondents becomes the denominator of the on-cases total percentage in CellStatisticsOf.
    table.SetRespondents(context.cases_with_valid_value);
}

void AddCrosstabStatistics(Listing& listing, const CrosstabOptions& options,
                           ContingencyTable& table, const PairColumns& columns,
                           const FrequencySubject& x, const FrequencySubject& y) {
    // With one category on a side there are no degrees of freedom. The two notice lines appear
    // only when some test or measure was asked for; otherwise nothing is printed.
    if (table.XCount() < 2 || table.YCount() < 2) {
        if (options.AnyChiSquare() || options.AnyStatisticsTable()) AddSingleCategoryLines(listing);
        return;
    }
    AssociationResults results;
    // Computed even when no chi-square test was chosen, because phi, Cramér's V and the
    // contingency coefficient in the statistics table come from it.
    results.chi = ChiSquareTests(table);
    results.two_by_two = table.XCount() == 2 && table.YCount() == 2;
    if (options.AnyChiSquare()) {
        std::optional<FisherResult> fisher;
        if (results.two_by_two) fisher = FisherTest(table);
        // The cell count X×Y is the base of the "cells below 5" line; for a 3×4 table it is 12.
        AddChiSquareBlock(listing, options, results.chi, fisher, table.XCount() * table.YCount());
    }
    if (!options.AnyStatisticsTable()) return;
    // Pearson and Spearman use the raw pair columns (with alphabetical codes for strings), not the
    // table counts.
    if (options.pearson) results.pearson = PearsonCorrelation(columns.x, columns.y);
    if (options.rho) results.spearman = SpearmanCorrelation(columns.x, columns.y);
    // The table may have been sorted by count for printing. The ordinal measures count concordant
    // pairs by category position, so they need value order.
    table.SortByValue(options.descending);
    results.ordinal = OrdinalAssociation(table);
    AddStatisticsTable(listing, options, results, x, y);
}

void AnalyseTable(ProcedureRun& run, const TableSubject& subject) {
    AnalysisContext& context = run.context();
    CrosstabOptions options = CrosstabOptions::FromForm(run.options);
    // on_cases holds only in a response run, whatever the form says.
    options.cells.on_cases = subject.responses && options.cells.on_cases;
    PairColumns columns = ReadColumns(context);
    ContingencyTable table(subject.raters);
    for (std::size_t row = 0; row < columns.x.size(); ++row) {
        // Add refuses a value when the table has too many. The run then prints the refusal and the
        // case count and stops, with no table or statistics.
        if (!table.Add(columns.x[row], columns.y[row])) {
            context.listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                                CatalogueText(catalogue::kTooManyValues));
            AddCaseCountLine(context, context.valid_cases);
            return;
        }
    }
    // Runs before renumbering, so the case totals are renumbered along with the rest of the table.
    if (options.cells.on_cases) CountCases(run, subject, table);
    std::vector<std::string> texts = RenumberStrings(run, subject, table, columns);
    const FrequencySubject x(run.dictionary(), subject.x_variable, texts);
    const FrequencySubject y(run.dictionary(), subject.y_variable, std::move(texts));
    if (options.sort_by_count) {
        table.SortByCount(options.descending);
    } else {
        table.SortByValue(options.descending);
    }
    if (options.table) {
        // Largeur is the listing width, and AddContingencyTable splits the X categories into
        // panels of that width.
        AddContingencyTable(context.listing, table, x, y, options.cells,
                            run.services.preferences.Largeur());
    }
    if (options.bar_chart) {
        AddChartPage(run.services.charts,
                     CrosstabChartPage(table, x, y, options.chart_style, options.three_d));
    }
    if (subject.raters) {
        if (options.AnyNominalAgreement() || options.AnyOrdinalAgreement()) {
            // Ascending value order puts the same category at the same position on both sides, so
            // the diagonal holds the agreements and index distance follows value order.
            table.SortByValue(false);
            AddAgreementBlock(context.listing, options, Agreement(table));
        }
    } else if (!subject.responses) {
        // The pairs of a multiple-response table are not independent cases, so no test
        // or association measure is computed on them.
        AddCrosstabStatistics(context.listing, options, table, columns, x, y);
    }
    AddCaseCountLine(context, context.valid_cases);
}

void AnalysePair(ProcedureRun& run, bool raters) {
    AnalyseTable(run, {.x_variable = run.x_variable,
                       .y_variable = run.y_variable,
                       .raters = raters,
                       .responses = false,
                       .x_set = {},
                       .y_set = {}});
}

// A multiple-response run: every X set by every Y set, each with its own header (the
// further variables of both sets named under the first line), reading and table.
void AnalyseResponses(ProcedureRun& run, bool raters, int title) {
    AnalysisContext& context = run.context();
    const MultipleResponseOptions sets = MultipleResponseOptions::FromForm(run.options);
    const std::vector<int> x_list = context.x_positions;
    const std::vector<int> y_list = context.y_positions;
    const std::string title_text = CatalogueText(title);
    for (const std::span<const int> x_set : ResponseSets(x_list, sets.x_as_set)) {
        for (const std::span<const int> y_set : ResponseSets(y_list, sets.y_as_set)) {
            // An interruption stops between tables; tables already printed stay in the listing.
            if (context.interrupted) return;
            // Cleared for each combination, so that the alphabetical codes of a table come only
            // from the strings its own reading collects.
            context.distinct_strings.Clear();
            const TableSubject subject{.x_variable = x_set.front(),
                                       .y_variable = y_set.front(),
                                       .raters = raters,
                                       .responses = true,
                                       .x_set = x_set,
                                       .y_set = y_set};
            // Names the extra members of both sets under the header, then reads only the variables
            // of these two sets.
            auto read = [&] {
                InsertSetMembers(context.listing, run.dictionary(), title_text, x_set);
                InsertSetMembers(context.listing, run.dictionary(), title_text, y_set);
                run.reader.ReadRanges(x_set, y_set);
            };
            // Y is given before X, matching the Y-by-X order in which the rows record their
            // variables.
            RunOwnAnalysis(run.services,
                           EnteteRequest::Pair(title_text, CatalogueText(catalogue::kBy),
                                               y_set.front(), x_set.front()),
                           read, [&] { AnalyseTable(run, subject); });
        }
    }
}

}  // namespace

void ComputeCrosstab(ProcedureRun& run) {
    AnalysePair(run, false);
}

void ComputeInterraters(ProcedureRun& run) {
    AnalysePair(run, true);
}

void ComputeResponseCrosstab(ProcedureRun& run) {
    AnalyseResponses(run, false, kResponseCrosstabTitle);
}

void ComputeResponseInterraters(ProcedureRun& run) {
    AnalyseResponses(run, true, kResponseInterratersTitle);
}

}  // namespace vorlant
