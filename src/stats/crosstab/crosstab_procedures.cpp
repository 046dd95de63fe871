#include "stats/crosstab/crosstab_procedures.h"

#include <optional>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "stats/crosstab/contingency_table.h"
#include "stats/crosstab/crosstab_listing.h"
#include "stats/crosstab/crosstab_options.h"
#include "stats/crosstab/crosstab_statistics.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/frequencies/frequency_table.h"

namespace vorlant {
namespace {

// The pairs the reading wrote, X and Y apart.
struct PairColumns {
    std::vector<double> x;
    std::vector<double> y;
};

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

// String codes in the alphabetical order of their texts, in the table and the columns,
// so that value order is alphabetical; returns the texts in that order.
std::vector<std::string> RenumberStrings(const ProcedureRun& run, ContingencyTable& table,
                                         PairColumns& columns) {
    const std::vector<std::string>& texts = run.context().distinct_strings.Texts();
    if (texts.empty()) return texts;
    AlphabeticalCodes codes = AlphabeticalOrder(texts);
    auto renumber = [&codes](double code) { return codes.Renumber(code); };
    if (IsString(run.dictionary(), run.x_variable)) {
        table.RenumberX(renumber);
        for (double& value : columns.x) value = codes.Renumber(value);
    }
    if (IsString(run.dictionary(), run.y_variable)) {
        table.RenumberY(renumber);
        for (double& value : columns.y) value = codes.Renumber(value);
    }
    return std::move(codes.texts);
}

void AddCrosstabStatistics(Listing& listing, const CrosstabOptions& options,
                           ContingencyTable& table, const PairColumns& columns,
                           const FrequencySubject& x, const FrequencySubject& y) {
    if (table.XCount() < 2 || table.YCount() < 2) {
        if (options.AnyChiSquare() || options.AnyStatisticsTable()) AddSingleCategoryLines(listing);
        return;
    }
    AssociationResults results;
    results.chi = ChiSquareTests(table);
    results.two_by_two = table.XCount() == 2 && table.YCount() == 2;
    if (options.AnyChiSquare()) {
        std::optional<FisherResult> fisher;
        if (results.two_by_two) fisher = FisherTest(table);
        AddChiSquareBlock(listing, options, results.chi, fisher, table.XCount() * table.YCount());
    }
    if (!options.AnyStatisticsTable()) return;
    if (options.pearson) results.pearson = PearsonCorrelation(columns.x, columns.y);
    if (options.rho) results.spearman = SpearmanCorrelation(columns.x, columns.y);
    table.SortByValue(options.descending);
    results.ordinal = OrdinalAssociation(table);
    AddStatisticsTable(listing, options, results, x, y);
}

void AnalysePair(ProcedureRun& run, bool raters) {
    AnalysisContext& context = run.context();
    const CrosstabOptions options = CrosstabOptions::FromForm(run.options);
    PairColumns columns = ReadColumns(context);
    ContingencyTable table(raters);
    for (std::size_t row = 0; row < columns.x.size(); ++row) {
        if (!table.Add(columns.x[row], columns.y[row])) {
            context.listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                                CatalogueText(catalogue::kTooManyValues));
            AddCaseCountLine(context, context.valid_cases);
            return;
        }
    }
    std::vector<std::string> texts = RenumberStrings(run, table, columns);
    const FrequencySubject x(run.dictionary(), run.x_variable, texts);
    const FrequencySubject y(run.dictionary(), run.y_variable, std::move(texts));
    if (options.sort_by_count) {
        table.SortByCount(options.descending);
    } else {
        table.SortByValue(options.descending);
    }
    if (options.table) {
        AddContingencyTable(context.listing, table, x, y, options.cells,
                            run.services.preferences.Largeur());
    }
    if (raters) {
        if (options.AnyNominalAgreement() || options.AnyOrdinalAgreement()) {
            table.SortByValue(false);
            AddAgreementBlock(context.listing, options, Agreement(table));
        }
    } else {
        AddCrosstabStatistics(context.listing, options, table, columns, x, y);
    }
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace

void ComputeCrosstab(ProcedureRun& run) {
    AnalysePair(run, false);
}

void ComputeInterraters(ProcedureRun& run) {
    AnalysePair(run, true);
}

}  // namespace vorlant
