/*
 * Builds the option forms of simple and multiple regression and reads each back into its options
 * struct. Each radio group lists its command words in the order of CurveType or EntryMethod, so a
 * chosen index is cast straight to the enum. The multiple form carries FollowEntryMethod as its
 * rule, which shows the Order page's controls by method and settles the P to remove. EntryOrders
 * reads the orders text, and ReadForwardSpelling reads script words. Control names are spelled per
 * form, and each FromForm must use its own form's spelling, such as "Caseplot" against "CasePlot".
 */
#include "stats/regression/regression_options.h"

#include <cstdlib>
#include <sstream>
#include <string>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "stats/regression/variable_selection.h"

namespace vorlant {
namespace {

constexpr int kCriteriaCaption = 867;  // "Criteria"
constexpr int kOrderCaption = 863;     // "Order"
// This is the highest entry order EntryOrders accepts. A larger number falls back to the row
// number.
constexpr int kMostOrder = 20;

// A number typed into an edit; what is no number counts as 0, as an empty edit does.
double EditNumber(const OptionForm& form, std::string_view name) {
    const std::string& text = form.Text(name);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod reads the leading number, so "2.5x" gives 2.5. Only text with no number at its start,
    // empty text included, gives 0.
    return end == text.c_str() ? 0 : value;
}

// The "Order" page as the method has it: the entry orders for hierarchical entry, the
// criteria for forward, backward and stepwise selection, nothing for entering all. Once
// the options are known, a P to remove not above the P to enter is raised to 1.1 times
// it, as the run will use it; while a user types, it is left alone.
void FollowEntryMethod(OptionForm& form, std::string_view changed) {
    const auto method = static_cast<EntryMethod>(form.Index("Method"));
    form.Control("Orders").visible = method == EntryMethod::kHierarchical;
    const bool selecting = method == EntryMethod::kForward || method == EntryMethod::kBackward ||
                           method == EntryMethod::kStepwise;
    // P to enter, P to remove and tolerance are shown for the three selection methods only.
    for (const char* name : {"PtoEnter", "PtoRemove", "Tolerance"}) {
        form.Control(name).visible = selecting;
    }
    const SelectionCriteria typed = {EditNumber(form, "PtoEnter"), EditNumber(form, "PtoRemove"),
                                     EditNumber(form, "Tolerance")};
    const SelectionCriteria settled = SettledCriteria(typed);
    // The edit is rewritten only when SettledCriteria changed the value, so an accepted P to
    // remove keeps its text as typed.
    if (changed.empty() && selecting && settled.p_to_remove != typed.p_to_remove) {
        form.SetText("PtoRemove", Trim(FormatNumber(settled.p_to_remove, 5, 4)));
    }
}

}  // namespace

OptionForm MakeSimpleRegressionOptionsForm() {
    OptionForm form("Regression options", "REGRESSION");
    form.AddPage("Options");
    // The default index kLinear picks "Linear" only because the words and labels follow
    // CurveType's order.
    form.AddRadioGroup("TypeRegression",
                       "Type of &analysis:", "LINEAR,QUADRATIC,CUBIC,4TH,5TH,INV,LOG,EXP",
                       {"Linear", "Quadratic", "Cubic", "4th degree polynomial",
                        "5th degree polynomial", "Inverse", "Logarithmic", "Exponential"},
                       static_cast<int>(CurveType::kLinear));
    // Confidence is held to 1..99, so the t quantile in DescribeCoefficients lies between 0.505
    // and 0.995.
    form.AddSpinEdit("ConfidenceWidth", "Confidence &interval:", "CI", 95, 1, 99);
    form.AddRadioGroup("Test", "Significance", "1TAIL,2TAIL", {"&One tail", "&Two tails"}, 0);
    form.AddGroup("Scatterplot");
    form.AddCheckBox("TextScatterplot", "T&ext", "XYPLOT=T", false);
    form.AddCheckBox("GraphicScatterplot", "&Graphic", "XYPLOT=G", true);
    form.AddGroup("Residuals");
    form.AddCheckBox("Caseplot", "&Residual caseplot", "CASEPLOT", true);
    // Outliers is text in a number edit that EditNumber reads, so an empty edit means 0. This form
    // starts it at 2, while the multiple form starts it at 0.
    form.AddEdit("Outliers", "O&utliers:", "@CASEPLOT,OUTLIERS", "2", ControlKind::kNumberEdit);
    form.AddCheckBox("Durbin", "Durbin-Watson test", "@CASEPLOT,DURBIN", false);
    form.AddCheckBox("ResidualScatterGraph", "Resi&dual scatterplot", "RPLOT", true);
    form.AddCheckBox("ResidualPPlot", "Residual &normal plot", "PPLOT", false);
    form.AddCheckBox("SaveRes", "&Save residuals", "SAVE", false);
    return form;
}

SimpleRegressionOptions SimpleRegressionOptions::FromForm(const OptionForm& form) {
    SimpleRegressionOptions options;
    const int curve = form.Index("TypeRegression");
    // An index below 0, meaning nothing is chosen, keeps the linear default.
    if (curve >= 0) options.curve = static_cast<CurveType>(curve);
    options.confidence = form.Number("ConfidenceWidth");
    options.text_plot = form.Checked("TextScatterplot");
    options.graphic_plot = form.Checked("GraphicScatterplot");
    options.residuals.caseplot = form.Checked("Caseplot");
    options.residuals.outliers = EditNumber(form, "Outliers");
    options.residuals.durbin = form.Checked("Durbin");
    options.residuals.save = form.Checked("SaveRes");
    options.residuals.residual_chart = form.Checked("ResidualScatterGraph");
    options.residuals.normal_plot = form.Checked("ResidualPPlot");
    return options;
}

OptionForm MakeMultipleRegressionOptionsForm() {
    OptionForm form("Multiple regression options", "MULTIPLE REGRESSION");
    form.AddPage("Options");
    // The words follow EntryMethod's order, so the default kEnterAll selects the last one, ALL.
    form.AddRadioGroup("Method", "&Method:", "HIERARCHICAL,FORMARD,BACKWARD,STEPWISE,ALL",
                       {"Hierarchical entry", "Forward selection", "Backward elimination",
                        "Stepwise selection", "Enter all variables"},
                       static_cast<int>(EntryMethod::kEnterAll));
    form.AddGroup("Statistics");
    form.AddCheckBox("ShowStep", "&Show steps", "STEP", true);
    form.AddCheckBox("AnovaTable", "&ANOVA table", "ANOVA", true);
    form.AddCheckBox("TestOfChange", "Test of change", "CHANGE", true);
    form.AddCheckBox("VariablesIn", "Variables &in the equation", "EQUATION", true);
    form.AddSpinEdit("ConfidenceWidth", "&Confidence interval:", "CI", 95, 1, 99);
    form.AddCheckBox("VariablesOut", "Variables &not in the equation", "OUT", true);
    form.AddCheckBox("History", "Hist&ory", "HISTORY", true);
    form.AddCheckBox("SummaryAnova", "S&ummary ANOVA", "SUMMARY", true);
    form.AddGroup("Residuals");
    form.AddCheckBox("CasePlot", "Residual &caseplot", "CASEPLOT", true);
    form.AddEdit("Outliers", "&Outliers:", "@CASEPLOT,OUTLIERS", "0", ControlKind::kNumberEdit);
    form.AddCheckBox("Durbin", "&Durbin-Watson statistic", "@CASEPLOT,DURBIN", false);
    form.AddCheckBox("ResScatGraphic", "Residual &scatterplot", "RPLOT", true);
    form.AddCheckBox("ResidualPplot", "Residual &normal plot", "PPLOT", false);
    form.AddCheckBox("SaveRes", "Save &residuals", "SAVE", false);
    form.AddPage("Order");
    // EntryOrders reads this text as one order number per X variable.
    form.AddEdit("Orders", CatalogueText(kOrderCaption) + ":", "ORDER=\"", "");
    form.AddGroup(CatalogueText(kCriteriaCaption));
    form.AddEdit("PtoEnter", "P to enter:", "PIN", "0", ControlKind::kNumberEdit);
    form.AddEdit("PtoRemove", "P to remove:", "POUT", "0", ControlKind::kNumberEdit);
    form.AddEdit("Tolerance", "Tolerance:", "TOLERANCE", "0", ControlKind::kNumberEdit);
    // FollowEntryMethod becomes the form's rule, so the Order page's controls follow the chosen
    // method.
    form.SetRule(FollowEntryMethod);
    return form;
}

std::vector<int> EntryOrders(const OptionForm& form, int variables) {
    std::istringstream words(form.Text("Orders"));
    std::vector<int> orders;
    std::string word;
    // Words are taken one per variable in row order, and extra words are ignored. With "1 1 2" and
    // 4 variables the result is {1, 1, 2, 4}. A "25" in place of the 2 would give 3.
    for (int row = 1; row <= variables; ++row) {
        int order = 0;
        // A word atoi cannot read gives 0, which then falls back to the row number.
        if (words >> word) order = std::atoi(word.c_str());
        orders.push_back(order >= 1 && order <= kMostOrder ? order : row);
    }
    return orders;
}

void ReadForwardSpelling(OptionForm& form, CommandText& text) {
    // Only a match changes the method. Otherwise the form keeps what it already read.
    if (text.FindWordStart("FORWARD")) {
        form.SetIndex("Method", static_cast<int>(EntryMethod::kForward));
    }
}

MultipleRegressionOptions MultipleRegressionOptions::FromForm(const OptionForm& form) {
    MultipleRegressionOptions options;
    const int method = form.Index("Method");
    // An index below 0 keeps the enter-all default.
    if (method >= 0) options.method = static_cast<EntryMethod>(method);
    options.show_steps = form.Checked("ShowStep");
    options.anova = form.Checked("AnovaTable");
    options.test_of_change = form.Checked("TestOfChange");
    options.equation = form.Checked("VariablesIn");
    options.confidence = form.Number("ConfidenceWidth");
    options.variables_out = form.Checked("VariablesOut");
    options.history = form.Checked("History");
    options.summary_anova = form.Checked("SummaryAnova");
    options.residuals.caseplot = form.Checked("CasePlot");
    options.residuals.outliers = EditNumber(form, "Outliers");
    options.residuals.durbin = form.Checked("Durbin");
    options.residuals.save = form.Checked("SaveRes");
    options.residuals.residual_chart = form.Checked("ResScatGraphic");
    options.residuals.normal_plot = form.Checked("ResidualPplot");
    // The criteria are read from the edits as they stand, including a P to remove that
    // FollowEntryMethod may have rewritten. An empty edit gives 0.
    options.p_to_enter = EditNumber(form, "PtoEnter");
    options.p_to_remove = EditNumber(form, "PtoRemove");
    options.tolerance = EditNumber(form, "Tolerance");
    return options;
}

}  // namespace vorlant
