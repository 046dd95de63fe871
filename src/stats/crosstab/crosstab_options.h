#pragma once

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"
#include "stats/crosstab/crosstab_chart.h"

namespace vorlant {

// The contingency table dialog (`TopCrosstab`) as a form, for CROSSTAB and for
// INTERRATERS, and the options a run reads from it. Both are saved under "CROSSTAB".

// "Contingency table options": the table page and the nominal, ordinal and interval
// statistics.
OptionForm MakeCrosstabOptionsForm();

// The same dialog set up for raters: "Inter-raters agreement table options", the table
// check box captioned "A&greement table" and the nominal and ordinal agreement measures.
OptionForm MakeInterratersOptionsForm();

// The multiple-response variants: the same dialogs with "Multiple responses percentages:"
// (Cases, ONCASES; Responses, ONRESPONSES) on the statistics page and the multiple
// responses options (MULTX, MULTY) on a page of their own.
OptionForm MakeResponseCrosstabOptionsForm();
OptionForm MakeResponseInterratersOptionsForm();

// TABLE and the sort words (VALUE, DVALUE, FREQ, DFREQ), as the frequency table reads and
// records them, for the check box "PrintTable".
void ReadCrosstabTableWords(OptionForm& form, CommandText& text);
void AddCrosstabTableWords(const OptionForm& form, OptionWords& words);

// The statistics printed in each cell of the table.
struct CellStatistics {
    bool row_percent = true;
    bool column_percent = true;
    bool total_percent = false;
    bool expected = false;
    bool residual = false;
    bool standardized_residual = false;
    bool adjusted_residual = false;
    // Multiple responses with percentages on cases: the row, column and total
    // percentages are those of cases.
    bool on_cases = false;
};

// What a CROSSTAB or INTERRATERS run does, as the form says. A statistic the form does
// not show (agreement in a crosstab form, association in a raters form) stays off.
struct CrosstabOptions {
    bool table = true;
    bool sort_by_count = false;
    bool descending = false;
    CellStatistics cells;
    bool bar_chart = false;
    CrosstabChartStyle chart_style = CrosstabChartStyle::kClustered;
    bool three_d = false;
    // Crosstab: nominal, ordinal and interval statistics.
    bool chi_square = false;
    bool likelihood_ratio = false;
    bool contingency = false;
    bool phi = false;
    bool rho = false;
    bool tau_a = false;
    bool tau_b = false;
    bool tau_c = false;
    bool gamma = false;
    bool somers = false;
    bool pearson = false;
    // Inter-raters: nominal and ordinal agreement.
    bool percent_agreement = false;
    bool kappa = false;
    bool scott_pi = false;
    bool nominal_free = false;
    bool krippendorff_r_bar = false;
    bool krippendorff_r = false;
    bool ordinal_free = false;

    static CrosstabOptions FromForm(const OptionForm& form);

    bool AnyChiSquare() const { return chi_square || likelihood_ratio; }
    bool AnyStatisticsTable() const {
        return contingency || rho || tau_a || tau_b || tau_c || gamma || somers || pearson || phi;
    }
    bool AnyNominalAgreement() const {
        return percent_agreement || kappa || scott_pi || nominal_free;
    }
    bool AnyOrdinalAgreement() const {
        return krippendorff_r_bar || krippendorff_r || ordinal_free;
    }
};

}  // namespace vorlant
