#pragma once

#include "core/options/option_form.h"
#include "stats/regression/regression_options.h"

namespace vorlant {

// The GLM dialog (`TopGLMAnova`, "GLM ANOVA/ANCOVA options") as a form, saved under
// "GLM ANOVA".
OptionForm MakeGlmOptionsForm();

// How unequal cells are adjusted for: the entry order of the variables.
enum class GlmMethod { kRegression, kNonExperimental, kHierarchical };

struct GlmOptions {
    bool show_steps = true;
    bool multiple_regression = true;
    bool equation = true;
    int confidence = 95;
    bool adjusted_means = false;
    bool test_of_change = false;
    GlmMethod method = GlmMethod::kRegression;
    ResidualOptions residuals;
    std::string interactions = "AB ABC";
    // Per independent variable, in list order, "N" or "Q" and an order 1 to 6 ("Q1 N2");
    // empty: the roles kept in the dictionary.
    std::string roles;

    static GlmOptions FromForm(const OptionForm& form);
};

}  // namespace vorlant
