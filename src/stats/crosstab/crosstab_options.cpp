/*
 * Builds the option forms for the crosstab and inter-raters dialogs and reads a filled form back
 * into CrosstabOptions. Both dialogs share the table page and the chart page built by the helpers
 * below; they differ only in the table caption and in the statistics page. The multiple-response
 * variants take a finished form and append the response-percentage choices and the
 * multiple-response page. FromForm looks each control up by its name, so a name given to
 * AddCheckBox here must match the name FromForm asks for, or that option silently reads as off.
 */
#include "stats/crosstab/crosstab_options.h"

#include <algorithm>
#include <string>

#include "core/text/catalogue.h"
#include "stats/frequencies/frequency_options.h"

namespace vorlant {
namespace {

constexpr int kCrosstabCaption = 540;     // "Contingency table options"
constexpr int kInterratersCaption = 545;  // "Inter-raters agreement table options"
constexpr int kAgreementTable = 536;      // "A&greement table"

// One name shared by the table check box, FromForm and the TABLE and sort word readers and
// writers, so those words switch the same control the dialog shows.
constexpr const char* kTableControl = "PrintTable";
// Radio indices that FromForm compares against: index 1 is the second choice of each group, i.e.
// Frequency in SortBy, Descending in TypeOfSort and 3-D in Perspective. Reordering those choice
// lists changes what these constants select.
constexpr int kByCount = 1;
constexpr int kDescending = 1;
constexpr int kThreeD = 1;

// The table page both dialogs share. The table controls carry no hint: the table
// words set them.
void AddTablePage(OptionForm& form, const std::string& table_caption) {
    form.AddPage("Table");
    form.AddCheckBox(kTableControl, table_caption, "", true);
    // Index 0 of both groups gives by-value ascending order when nothing else is chosen.
    form.AddRadioGroup("SortBy", "Sort by", "", {"&Value", "&Frequency"}, 0);
    form.AddRadioGroup("TypeOfSort", "Order", "", {"&Ascending", "&Descending"}, 0);
    form.AddGroup("Cells:");
    // These defaults (row and column percentages on, the rest off) equal those of CellStatistics,
    // so an untouched form reads back as a default CellStatistics.
    form.AddCheckBox("RowPercentage", "&Row percentages", "ROWPCT", true);
    form.AddCheckBox("ColumnPercentage", "&Column percentages", "COLPCT", true);
    form.AddCheckBox("TotalPercentage", "&Total percentages", "TOTPCT", false);
    form.AddCheckBox("ExpectedFrequency", "&Expected frequencies", "EXPECTED", false);
    form.AddCheckBox("ChiSquareResidual", "R&esiduals", "RESID", false);
    form.AddCheckBox("StandardizedResidual", "&Standardized residuals", "SRESID", false);
    form.AddCheckBox("AdjustedResidual", "&Adjusted residuals", "ARESID", false);
}

// The chart page both dialogs share.
void AddChartPage(OptionForm& form) {
    form.AddPage("Chart");
    form.AddCheckBox("BarChart", "&Bar chart / Line chart", "BARCHART", false);
    // FromForm casts the chosen index of this group straight to CrosstabChartStyle, so the order
    // of these five choices has to follow the numeric order of that enum.
    form.AddRadioGroup("GraphType", "Type", "@BARCHART,,OVERLAP,STACKED,100%",
                       {"&Clustered", "&Overlap", "&Stacked bars", "&100% bars", "&Line chart"}, 0);
    form.AddRadioGroup("Perspective", "Perspective", "@BARCHART,2D,3D", {"&2-D", "&3-D"}, 0);
}

}  // namespace

OptionForm MakeCrosstabOptionsForm() {
    OptionForm form(CatalogueText(kCrosstabCaption), "CROSSTAB");
    // The crosstab caption is given as a literal here, while the raters form takes its caption
    // from the catalogue.
    AddTablePage(form, "&Table");
    form.AddPage("Statistics");
    form.AddGroup("Nominal statistics:");
    form.AddCheckBox("ChiSquare", "Chi-&square", "CHI2", false);
    form.AddCheckBox("LikelihoodRatio", "&Likelihood ratio", "LRATIO", false);
    form.AddCheckBox("Contingency", "C&ontingency coefficient", "CONTINGENCY", false);
    form.AddCheckBox("Phi", "Phi or Cramers' &V", "PHI", false);
    form.AddGroup("Ordinal statistics:");
    form.AddCheckBox("Rho", "Spearman's &Rho", "RHO", false);
    form.AddCheckBox("Taua", "Kendall's tau-&a", "TAU-A", false);
    form.AddCheckBox("Taub", "Kendall's tau-&b", "TAU-B", false);
    form.AddCheckBox("TauC", "&Kendall-Stuart's tau-c", "TAU-C", false);
    form.AddCheckBox("Gamma", "Goodman-Kruskal's &gamma", "GAMMA", false);
    form.AddCheckBox("SomersD", "Somers' &d", "SOMERS", false);
    form.AddGroup("Interval statistic:");
    form.AddCheckBox("Pearson", "&Pearson's correlation", "PEARSON", false);
    AddChartPage(form);
    return form;
}

OptionForm MakeInterratersOptionsForm() {
    OptionForm form(CatalogueText(kInterratersCaption), "CROSSTAB");
    AddTablePage(form, CatalogueText(kAgreementTable));
    form.AddPage("Statistics");
    form.AddGroup("Nominal measures:");
    form.AddCheckBox("PctAgree", "&Percentage of agreement", "PCTAGREE", false);
    form.AddCheckBox("Kappa", "Cohen's &Kappa", "KAPPA", false);
    form.AddCheckBox("ScottPi", "&Scott's pi", "SCOTT", false);
    form.AddCheckBox("NominalFree", "&Free marginal", "NFREE", false);
    form.AddGroup("Ordinal measures:");
    form.AddCheckBox("Krippendorf1", "&Krippendorff's r bar", "KRBAR", false);
    form.AddCheckBox("Krippendorf2", "Krippendorff's &R", "KR", false);
    form.AddCheckBox("OrdinalFree", "Free &marginal", "OFREE", false);
    AddChartPage(form);
    return form;
}

namespace {

// Takes the finished form by value and appends to it. Responses starts checked, so percentages are
// on responses unless Cases is chosen, and FromForm reads only the Cases button into on_cases.
OptionForm WithResponseChoices(OptionForm form) {
    form.AddGroup("Multiple responses percentages:");
    form.AddRadioButton("MultipleResponse_Cases", "Cases", "ONCASES", false);
    form.AddRadioButton("MultipleResponse_responses", "Responses", "ONRESPONSES", true);
    AddMultipleResponsePage(form);
    return form;
}

}  // namespace

OptionForm MakeResponseCrosstabOptionsForm() {
    return WithResponseChoices(MakeCrosstabOptionsForm());
}

OptionForm MakeResponseInterratersOptionsForm() {
    return WithResponseChoices(MakeInterratersOptionsForm());
}

// Delegates to the frequency table's shared word reader, aimed at this dialog's table check box.
void ReadCrosstabTableWords(OptionForm& form, CommandText& text) {
    ReadTableSortWords(form, text, kTableControl);
}

void AddCrosstabTableWords(const OptionForm& form, OptionWords& words) {
    AddTableSortWords(form, words, kTableControl);
}

CrosstabOptions CrosstabOptions::FromForm(const OptionForm& form) {
    // A control the form lacks counts as unchecked, which is how each dialog leaves the other
    // dialog's statistics off.
    auto checked = [&form](const char* name) {
        const OptionControl* control = form.Find(name);
        return control != nullptr && control->value.checked;
    };
    CrosstabOptions options;
    options.table = checked(kTableControl);
    // A negative index from Index never equals 1, so it leaves the table sorted by value.
    options.sort_by_count = form.Index("SortBy") == kByCount;
    options.descending = form.Index("TypeOfSort") == kDescending;
    options.cells = {.row_percent = checked("RowPercentage"),
                     .column_percent = checked("ColumnPercentage"),
                     .total_percent = checked("TotalPercentage"),
                     .expected = checked("ExpectedFrequency"),
                     .residual = checked("ChiSquareResidual"),
                     .standardized_residual = checked("StandardizedResidual"),
                     .adjusted_residual = checked("AdjustedResidual"),
                     .on_cases = checked("MultipleResponse_Cases")};
    options.bar_chart = checked("BarChart");
    // A negative index is clamped to 0, so the style falls back to the enumerator whose value is
    // 0.
    options.chart_style = static_cast<CrosstabChartStyle>(std::max(0, form.Index("GraphType")));
    options.three_d = form.Index("Perspective") == kThreeD;
    options.chi_square = checked("ChiSquare");
    options.likelihood_ratio = checked("LikelihoodRatio");
    options.contingency = checked("Contingency");
    options.phi = checked("Phi");
    options.rho = checked("Rho");
    options.tau_a = checked("Taua");
    options.tau_b = checked("Taub");
    options.tau_c = checked("TauC");
    options.gamma = checked("Gamma");
    options.somers = checked("SomersD");
    options.pearson = checked("Pearson");
    // The agreement controls exist only in the raters forms, and the association controls only in
    // the crosstab forms, so in each run one of these two groups reads all false.
    options.percent_agreement = checked("PctAgree");
    options.kappa = checked("Kappa");
    options.scott_pi = checked("ScottPi");
    options.nominal_free = checked("NominalFree");
    options.krippendorff_r_bar = checked("Krippendorf1");
    options.krippendorff_r = checked("Krippendorf2");
    options.ordinal_free = checked("OrdinalFree");
    return options;
}

}  // namespace vorlant
