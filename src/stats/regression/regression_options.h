#pragma once

#include <vector>

#include "core/options/command_text.h"
#include "core/options/option_form.h"

namespace vorlant {

// The multiple regression dialog (`TopMultRegress`, "Multiple regression options") as a
// form, saved under "MULTIPLE REGRESSION", and what a run reads from it.
OptionForm MakeMultipleRegressionOptionsForm();

// The program's own word for forward selection is FORMARD, which recorded scripts keep;
// FORWARD as a user would spell it chooses the same method instead of passing unread.
void ReadForwardSpelling(OptionForm& form, CommandText& text);

// Each X variable's entry order for hierarchical entry, 1 to 20, from the orders text
// ("1 1 2"); a variable the text leaves out, or gives no such number, takes its row
// number.
std::vector<int> EntryOrders(const OptionForm& form, int variables);

// The simple regression dialog (`TopRegress`, "Regression options"), saved under
// "REGRESSION".
OptionForm MakeSimpleRegressionOptionsForm();

// The curve types of simple regression, in the dialog's order.
enum class CurveType {
    kLinear,
    kQuadratic,
    kCubic,
    kFourth,
    kFifth,
    kInverse,
    kLogarithmic,
    kExponential
};

enum class EntryMethod { kHierarchical, kForward, kBackward, kStepwise, kEnterAll };

// The residual analysis both regression procedures offer.
struct ResidualOptions {
    bool caseplot = true;
    double outliers = 0;  // list only cases whose standardized residual reaches this
    bool durbin = false;
    bool save = false;            // predicted values and residuals into new variables
    bool residual_chart = false;  // standardized residuals against predicted values
    bool normal_plot = false;     // normal probability chart of the residuals

    bool AnyWanted() const { return caseplot || save || residual_chart || normal_plot; }
};

struct SimpleRegressionOptions {
    CurveType curve = CurveType::kLinear;
    int confidence = 95;
    bool text_plot = false;     // the scatterplot written into the listing
    bool graphic_plot = false;  // the scatterplot chart with the fitted curve
    ResidualOptions residuals;

    static SimpleRegressionOptions FromForm(const OptionForm& form);
};

struct MultipleRegressionOptions {
    EntryMethod method = EntryMethod::kEnterAll;
    bool show_steps = true;
    bool anova = true;
    bool test_of_change = true;
    bool equation = true;
    int confidence = 95;
    bool variables_out = true;
    bool history = true;
    bool summary_anova = true;
    ResidualOptions residuals;
    double p_to_enter = 0;
    double p_to_remove = 0;
    double tolerance = 0;

    static MultipleRegressionOptions FromForm(const OptionForm& form);
};

}  // namespace vorlant
