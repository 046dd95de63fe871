#pragma once

#include <optional>

#include "analysis/context/listing.h"
#include "stats/crosstab/contingency_table.h"
#include "stats/crosstab/crosstab_options.h"
#include "stats/crosstab/crosstab_statistics.h"
#include "stats/frequencies/frequency_subject.h"

namespace vorlant {

// The lines of a CROSSTAB or INTERRATERS page, from catalogue texts.

// The table in its current order, X categories across and Y categories down, cut into
// panels of as many X categories as the listing width holds, with the chosen cell
// statistics under each count and the totals.
void AddContingencyTable(Listing& listing, const ContingencyTable& table, const FrequencySubject& x,
                         const FrequencySubject& y, const CellStatistics& cells, int listing_width);

// The chi-square block: Pearson and likelihood ratio as chosen, Fisher's exact test when
// given (2 x 2 tables), the smallest expected frequency and the cells below 5.
void AddChiSquareBlock(Listing& listing, const CrosstabOptions& options, const ChiSquareFamily& chi,
                       const std::optional<FisherResult>& fisher, int cells);

// What the statistics table prints.
struct AssociationResults {
    ChiSquareFamily chi;
    bool two_by_two = false;
    Correlation pearson{};
    Correlation spearman{};
    OrdinalMeasures ordinal;
};

// The statistics table: one line per chosen statistic in the table's order, Somers' d as
// a heading and its three forms.
void AddStatisticsTable(Listing& listing, const CrosstabOptions& options,
                        const AssociationResults& results, const FrequencySubject& x,
                        const FrequencySubject& y);

// The inter-rater agreement measures as chosen, or the no-agreement line.
void AddAgreementBlock(Listing& listing, const CrosstabOptions& options,
                       const AgreementMeasures& agreement);

// Fewer than two categories on a side: the two lines that say no statistic follows.
void AddSingleCategoryLines(Listing& listing);

}  // namespace vorlant
