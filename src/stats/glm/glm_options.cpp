/*
 * Builds the GLM options dialog and reads the user's choices back into GlmOptions. The control
 * keys given to the Add calls are the ones FromForm reads, so renaming one on either side breaks
 * the link. The Method radio items are in the order of GlmMethod's values, because the chosen
 * index is cast straight to the enum.
 */
#include "stats/glm/glm_options.h"

#include <cstdlib>
#include <string>

namespace vorlant {

OptionForm MakeGlmOptionsForm() {
    OptionForm form("GLM ANOVA/ANCOVA options", "GLM ANOVA");
    form.AddPage("Options");
    form.AddGroup("Statistics");
    form.AddCheckBox("ShowStep", "&Show steps", "STEP", true);
    form.AddCheckBox("MultipleRegression", "Multiple &regression", "MULTREG", true);
    form.AddCheckBox("Equation", "&Equation", "EQUATION", true);
    form.AddSpinEdit("ConfidenceWidth", "&Confidence interval:", "CI", 95, 1, 99);
    form.AddCheckBox("AdjustedMean", "&Adjusted means", "MEANS", false);
    form.AddCheckBox("TestOfChange", "&Test of change", "CHANGE", false);
    // The item order must stay Regression, Non-experimental, Hierarchical to match GlmMethod.
    // ComputeGlmAnova also reads these item texts back by method index for the header.
    form.AddRadioGroup("Method", "&Method:", "REGRESSION,NONEXP,HIERARCHICAL",
                       {"Regression", "Non-experimental", "Hierarchical"},
                       static_cast<int>(GlmMethod::kRegression));
    form.AddGroup("Residuals");
    form.AddCheckBox("Caseplot", "Residual &caseplot", "CASEPLOT", true);
    form.AddEdit("Outliers", "&Outliers:", "@CASEPLOT,OUTLIERS", "0", ControlKind::kNumberEdit);
    form.AddCheckBox("Durbin", "&Durbin-Watson statistic", "@CASEPLOT,DURBIN", false);
    form.AddCheckBox("GraphicScatterplot", "&Residual scatterplot", "RPLOT", true);
    form.AddCheckBox("PPlot", "Residual &normal plot", "PPLOT", false);
    form.AddCheckBox("SaveResiduals", "Save &residuals", "SAVE", false);
    form.AddPage("Order && Interactions");
    // An empty default leaves every variable's kind and order to its dictionary role.
    form.AddEdit("Roles", "&Types and orders:", "ROLES=\"", "");
    form.AddEdit("Interactions", "&Interactions:", "INTERACTIONS=\"", "AB ABC");
    return form;
}

GlmOptions GlmOptions::FromForm(const OptionForm& form) {
    GlmOptions options;
    options.show_steps = form.Checked("ShowStep");
    options.multiple_regression = form.Checked("MultipleRegression");
    options.equation = form.Checked("Equation");
    options.confidence = form.Number("ConfidenceWidth");
    options.adjusted_means = form.Checked("AdjustedMean");
    options.test_of_change = form.Checked("TestOfChange");
    // A negative index leaves the default method, regression.
    const int method = form.Index("Method");
    if (method >= 0) options.method = static_cast<GlmMethod>(method);
    options.residuals.caseplot = form.Checked("Caseplot");
    // strtod returns 0 for text that is not a number, so such an entry behaves like 0.
    options.residuals.outliers = std::strtod(form.Text("Outliers").c_str(), nullptr);
    options.residuals.durbin = form.Checked("Durbin");
    options.residuals.save = form.Checked("SaveResiduals");
    options.residuals.residual_chart = form.Checked("GraphicScatterplot");
    options.residuals.normal_plot = form.Checked("PPlot");
    options.interactions = form.Text("Interactions");
    options.roles = form.Text("Roles");
    return options;
}

}  // namespace vorlant
