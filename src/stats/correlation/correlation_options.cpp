/*
 * Builds the option forms of the correlation, nonparametric matrix and reliability dialogs, and
 * reads filled forms back into MatrixOptions or ReliabilityOptions. Each control pairs a name, a
 * label and a script option word. The readers look controls up by name alone, so names here and in
 * the readers must match. AddTailsAndDeletion gives both matrix forms the same tails, deletion and
 * matrix-type groups, and SharedOptions reads those groups back for either form. The probability
 * group differs between the two forms only in its name prefix, which Display receives.
 */
#include "stats/correlation/correlation_options.h"

#include <string>

#include "core/options/option_readers.h"

namespace vorlant {
namespace {

// The two-tails control is named by the caller because the two forms name it differently.
// SharedOptions reads only "Test_OneTail", so that name never affects the options. The defaults
// are one tail, pairwise deletion and X vs Y.
void AddTailsAndDeletion(OptionForm& form, const char* two_tails_name) {
    form.AddGroup("Test");
    form.AddRadioButton("Test_OneTail", "&One tail", "1TAIL", true);
    form.AddRadioButton(two_tails_name, "&Two tails", "2TAIL", false);
    form.AddGroup("Exclude missing values");
    form.AddRadioButton("Exclude_PairWise", "&Pairwise", "PAIRWISE", true);
    form.AddRadioButton("Exclude_ListWise", "&Listwise", "LISTWISE", false);
    form.AddGroup("Type of matrix");
    // X vs Y has an empty word, so only SQUARE marks the other choice in a script.
    form.AddRadioButton("TypeOfMatrix_XvsY", "&X vs Y", "", true);
    form.AddRadioButton("TypeOfMatrix_Square", "&Square", "SQUARE", false);
}

// Looks only at the suffix of the chosen button in the group under `prefix`. Any suffix other than
// these two, including the None button's, gives kNone.
ProbabilityDisplay Display(const OptionForm& form, const char* prefix) {
    const std::string chosen = form.SelectedSuffix(prefix);
    if (chosen == "Pvalue") return ProbabilityDisplay::kPValueAndCount;
    if (chosen == "Level") return ProbabilityDisplay::kSignificanceMarks;
    return ProbabilityDisplay::kNone;
}

MatrixOptions SharedOptions(const OptionForm& form) {
    MatrixOptions options;
    options.square = form.Checked("TypeOfMatrix_Square");
    options.listwise = form.Checked("Exclude_ListWise");
    // Anything but one tail, including neither button set, gives 2.
    options.tails = form.Checked("Test_OneTail") ? 1 : 2;
    return options;
}

}  // namespace

OptionForm MakeCorrelationOptionsForm() {
    OptionForm form("Correlation options", "CORRELATION");
    form.AddCheckBox("CrossProduct", "&Cross-products and covariances", "CSSP", false);
    form.AddCheckBox("Confidence", "Confidence &intervals", "CI", false);
    // The level is limited to 1–99, with a default of 95.
    form.AddSpinEdit("ConfidenceWidth", "Level (%)", "@CI,=", 95, 1, 99);
    AddTailsAndDeletion(form, "Test_TwoTails");
    form.AddGroup("Probability");
    form.AddRadioButton("PValue_Pvalue", "P &value && N", "PVALUE", false);
    form.AddRadioButton("PValue_Level", "Sig. &level", "LEVEL", false);
    form.AddRadioButton("Pvalue_None", "&None", "", true);
    return form;
}

OptionForm MakeNparOptionsForm() {
    OptionForm form("Nonparametric matrix options", "NPAR MATRIX");
    // The item order must follow the RankMeasure order, because FromNparForm stores the chosen
    // index and ComputeNparMatrix casts it to that enum.
    form.AddRadioGroup("TypeNpar", "Measure", "TAU-A,TAU-B,TAU-C,D-SYM,D-XDEP,D-YDEP,GAMMA,RHO,R",
                       {"Kendall's tau-a", "Kendall's tau-b", "Kendall-Stuart's tau-c",
                        "Somers'D (symetric)", "Somers'Dxy (asymetric)", "Somers'Dyx (asymetric)",
                        "Goodman-Kruskal's gamma", "Spearman's rho", "Pearson's r"},
                       0);
    AddTailsAndDeletion(form, "Test_TwoTail");
    form.AddGroup("Probability");
    form.AddRadioButton("Prob_Pvalue", "P &value && N", "PVALUE", false);
    form.AddRadioButton("Prob_Level", "Sig. &level", "LEVEL", false);
    form.AddRadioButton("Prob_None", "&None", "", false);
    return form;
}

OptionForm MakeReliabilityOptionsForm() {
    OptionForm form("Reliability analysis options", "RELIABILITY");
    form.AddCheckBox("ItemStat", "Item &statistics", "ITEM", false);
    form.AddCheckBox("ItemCorr", "&Inter-item correlations", "CORR", false);
    form.AddCheckBox("VarCovar", "&Variance-covariance", "COVAR", false);
    form.AddCheckBox("ItemTotal", "Item-&total statistics", "TOTAL", false);
    form.AddCheckBox("SplitHalf", "Split-&half reliability", "SPLIT", false);
    form.AddCheckBox("Cronbach", "I&nternal consistency", "ALPHA", false);
    return form;
}

// Only the word pairs are checked; the form is not used.
void SettleTailAndDeletionWords(OptionForm&, CommandText& text) {
    ConflictCheck(text, "1TAIL", "2TAIL");
    ConflictCheck(text, "PAIRWISE", "LISTWISE");
}

MatrixOptions MatrixOptions::FromCorrelationForm(const OptionForm& form) {
    MatrixOptions options = SharedOptions(form);
    options.probability = Display(form, "PValue");
    options.cross_products = form.Checked("CrossProduct");
    options.confidence = form.Checked("Confidence");
    // Read even when intervals are off; the listing uses it only when `confidence` is set.
    options.confidence_level = form.Number("ConfidenceWidth");
    return options;
}

// Cross-products and intervals keep their defaults, because this form has no controls for them.
MatrixOptions MatrixOptions::FromNparForm(const OptionForm& form) {
    MatrixOptions options = SharedOptions(form);
    options.probability = Display(form, "Prob");
    options.measure = form.Index("TypeNpar");
    return options;
}

ReliabilityOptions ReliabilityOptions::FromForm(const OptionForm& form) {
    return {.item_statistics = form.Checked("ItemStat"),
            .correlations = form.Checked("ItemCorr"),
            .covariances = form.Checked("VarCovar"),
            .item_total = form.Checked("ItemTotal"),
            .split_half = form.Checked("SplitHalf"),
            .alpha = form.Checked("Cronbach")};
}

}  // namespace vorlant
