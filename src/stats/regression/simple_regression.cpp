/*
 * Fits one curve of Y on X (linear, polynomial up to the fifth degree, inverse, logarithmic or
 * exponential) by least squares on the analysed cases of the context's case matrix, and writes the
 * result into the listing. ComputeSimpleRegression turns each case into predictor columns and a
 * response with CurveRow, then builds cross products, checks the columns and fits. It then lists
 * R, the analysis of variance, the equation and a coefficient table with confidence intervals. The
 * kept Pair list and CurveValue feed the optional text scatterplot and chart page, and for an
 * unweighted run the fitted values go to AnalyseResiduals. A case's record number comes from a
 * third matrix column when there is one, otherwise from its row.
 */
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing.h"
#include "analysis/context/listing_checks.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_text.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/regression/regression_charts.h"
#include "stats/regression/regression_model.h"
#include "stats/regression/regression_options.h"
#include "stats/regression/regression_procedures.h"
#include "stats/regression/residual_analysis.h"
#include "stats/regression/text_scatterplot.h"

namespace vorlant {
namespace {

constexpr int kUnableForType = 309;      // "† *** unable to perform this type of regression ***"
constexpr int kIllegalValues = 310;      // "*** because one variable contains illegal values ***"
constexpr int kRegressionHeading = 328;  // "† Regression"
constexpr int kRSquare = 329;            // "        R Square = "
constexpr int kSignificanceOfR = 303;    // "         sig. of R = "
constexpr int kVariablesIn = 331;        // "†† Variables in the equation†"
constexpr int kDegree = 336;             // "Degree "
constexpr int kSimpleColumns = 432;      // "   Variable           B        SE B     "
constexpr int kSimpleIntervalColumns = 433;  // "% confidence interval     t    Sig t"
constexpr int kSimpleIntercept = 434;        // "†  Intercept "
constexpr int kTo = 215;                     // " to "
constexpr int kFittingModel = 870;           // "fitting model"

// Number of powers of X used as predictors, e.g. cubic gives 3 columns X, X^2, X^3; linear and
// every non-polynomial curve give 1.
int Degree(CurveType curve) {
    switch (curve) {
        case CurveType::kQuadratic: return 2;
        case CurveType::kCubic: return 3;
        case CurveType::kFourth: return 4;
        case CurveType::kFifth: return 5;
        default: return 1;
    }
}

// Linear counts as polynomial here, since only the inverse, logarithmic and exponential curves are
// excluded.
bool IsPolynomial(CurveType curve) {
    return curve != CurveType::kInverse && curve != CurveType::kLogarithmic &&
           curve != CurveType::kExponential;
}

// The predictor columns and the response of one case for the curve; nothing when the
// case's values are outside the curve's domain.
std::optional<std::vector<long double>> CurveRow(CurveType curve, long double x, long double y) {
    // The response is always the last element, after the predictors; e.g. quadratic with x = 2, y
    // = 7 gives {2, 4, 7}, exponential with y = e gives {x, 1}.
    std::vector<long double> row;
    switch (curve) {
        case CurveType::kInverse:
            if (x == 0) return std::nullopt;
            row = {1 / x, y};
            break;
        case CurveType::kLogarithmic:
            if (x <= 0) return std::nullopt;
            row = {std::log(x), y};
            break;
        case CurveType::kExponential:
            if (y <= 0) return std::nullopt;
            row = {x, std::log(y)};
            break;
        default:
            // Powers 1..Degree of x in ascending order, matching the coefficient order that
            // CurveTerms and CurveValue assume.
            for (int d = 1; d <= Degree(curve); ++d) row.push_back(std::pow(x, d));
            row.push_back(y);
            break;
    }
    return row;
}

// Raw values of one case, kept after fitting for both plots and for the residuals.
struct Pair {
    double x = 0;
    double y = 0;
    std::int64_t record = 0;
};

// One term per coefficient; the inverse term gets its third field true and all others false.
// Polynomial terms are named by power, e.g. the second coefficient with X named AGE gives "AGE^2".
// The exponential curve gives no terms because AddCurveEquation writes that form itself.
std::vector<EquationTerm> CurveTerms(CurveType curve, const LeastSquaresFit& fit,
                                     const std::string& x) {
    std::vector<EquationTerm> terms;
    for (std::size_t i = 0; i < fit.coefficients.size(); ++i) {
        const auto b = static_cast<double>(fit.coefficients[i]);
        switch (curve) {
            case CurveType::kLinear: terms.push_back({b, x, false}); break;
            case CurveType::kInverse: terms.push_back({b, x, true}); break;
            case CurveType::kLogarithmic: terms.push_back({b, "LN(" + x + ")", false}); break;
            case CurveType::kExponential: break;
            default: terms.push_back({b, x + "^" + std::to_string(i + 1), false}); break;
        }
    }
    return terms;
}

void AddCurveEquation(Listing& listing, CurveType curve, const LeastSquaresFit& fit,
                      const std::string& y, const std::string& x, int width) {
    // Fitted on ln Y, so the equation is shown as exp(a) * EXP(b * X), e.g. intercept 0.5 gives
    // the multiplier 1.6487; the EXP factor is appended to the last line AddEquation wrote.
    if (curve == CurveType::kExponential) {
        AddEquation(listing, y, std::exp(static_cast<double>(fit.intercept)), {}, width);
        listing.lines.back() +=
            " * EXP(" + CoefficientText(static_cast<double>(fit.coefficients[0])) + " * " + x + ")";
        return;
    }
    AddEquation(listing, y, static_cast<double>(fit.intercept), CurveTerms(curve, fit, x), width);
}

std::string TestedRow(const std::string& label, long double b, long double se, double t_critical,
                      std::int64_t df) {
    // A zero standard error yields SYSMIS for both t and its significance instead of dividing by
    // zero.
    const double t = se > 0 ? static_cast<double>(b / se) : SYSMIS;
    const double significance =
        t == SYSMIS ? SYSMIS : FProbability(t * t, 1, static_cast<double>(df));
    const auto coefficient = static_cast<double>(b);
    const auto error = static_cast<double>(se);
    // The interval is b ± t_critical·SE; the column widths here must match the headings from the
    // catalogue.
    return PadRight(label, 12) + FormatNumber(coefficient, 11, 4) + FormatNumber(error, 12, 4) +
           FormatNumber(coefficient - t_critical * error, 12, 4) + CatalogueText(kTo) +
           FormatNumber(coefficient + t_critical * error, 12, 4) + FormatNumber(t, 6, 2) +
           FormatNumber(significance, 9, 4);
}

void AddSimpleCoefficients(Listing& listing, CurveType curve, const LeastSquaresFit& fit,
                           const std::string& x, int confidence) {
    // Two-sided quantile, e.g. confidence 95 gives the 0.975 quantile of t with the residual
    // degrees of freedom.
    const double t_critical =
        StudentTQuantile(1 - (1 - confidence / 100.0) / 2, static_cast<int>(fit.residual_df));
    listing.Add(CatalogueText(kVariablesIn));
    listing.Add(CatalogueText(kSimpleColumns) + std::to_string(confidence) +
                CatalogueText(kSimpleIntervalColumns));
    const std::string intercept = CatalogueText(kSimpleIntercept);
    listing.Add("");
    // Only the text after the last line break of the catalogue entry is the row label; with no
    // line break, npos + 1 wraps to 0 and the whole text is used.
    listing.Add(TestedRow(intercept.substr(intercept.rfind('\n') + 1), fit.intercept,
                          fit.intercept_error, t_critical, fit.residual_df));
    for (std::size_t i = 0; i < fit.coefficients.size(); ++i) {
        // Polynomials above the first degree label each coefficient by its degree; the other
        // curves have one coefficient, labelled with X's name.
        const std::string label = IsPolynomial(curve) && curve != CurveType::kLinear
                                      ? "  " + CatalogueText(kDegree) + std::to_string(i + 1)
                                      : "  " + x;
        listing.Add(TestedRow(label, fit.coefficients[i], fit.standard_errors[i], t_critical,
                              fit.residual_df));
    }
}

// The fitted curve in the scale of X and Y; the inverse and logarithmic curves give the
// intercept where they are not defined.
double CurveValue(CurveType curve, const LeastSquaresFit& fit, double x) {
    // Reads coefficients.front(), so the fit must hold at least one coefficient. Example:
    // quadratic with a = 1, b = {2, 3} at x = 2 gives 1 + 4 + 12 = 17.
    const auto a = static_cast<double>(fit.intercept);
    const auto b = static_cast<double>(fit.coefficients.front());
    switch (curve) {
        case CurveType::kInverse: return x == 0 ? a : a + b / x;
        case CurveType::kLogarithmic: return x <= 0 ? a : a + b * std::log(x);
        // Back in the scale of Y, since the fit was made on ln Y.
        case CurveType::kExponential: return std::exp(a + b * x);
        default: {
            double value = a;
            for (std::size_t m = 0; m < fit.coefficients.size(); ++m) {
                value += static_cast<double>(fit.coefficients[m]) * std::pow(x, m + 1);
            }
            return value;
        }
    }
}

}  // namespace

void KeepRecordNumbers(ProcedureRun& run) {
    // Only sets the context flag; it gathers nothing itself.
    run.context().store_record_number = true;
}

void ComputeSimpleRegression(ProcedureRun& run) {
    const SimpleRegressionOptions options = SimpleRegressionOptions::FromForm(run.options);
    AnalysisContext& context = run.context();
    Listing& listing = run.listing();
    const Dictionary& dictionary = run.dictionary();
    const CaseMatrix& matrix = *context.cases;
    // Matrix rows are read 1-based, from 1 up to the valid case count.
    const auto rows = static_cast<int>(context.valid_cases);
    const CurveType curve = options.curve;

    // The exponential curve has the single predictor X.
    RegressionData data(curve == CurveType::kExponential ? 1 : Degree(curve));
    std::vector<Pair> pairs;
    for (int row = 1; row <= rows; ++row) {
        const Pair pair{
            matrix.Get(row, 1), matrix.Get(row, 2),
            static_cast<std::int64_t>(matrix.columns() >= 3 ? matrix.Get(row, 3) : row)};
        const auto values = CurveRow(curve, pair.x, pair.y);
        // A single case outside the curve's domain abandons the whole regression: nothing is
        // fitted and no case count line is added.
        if (!values) {
            listing.Add(CatalogueText(kUnableForType));
            listing.Add(CatalogueText(kIllegalValues));
            return;
        }
        data.AddCase(*values, 1);
        pairs.push_back(pair);
    }
    run.ui().ShowStatus(CatalogueText(kFittingModel));
    const CrossProducts products = ComputeCrossProducts(data);
    const ColumnCheck check = CheckColumns(products);
    // An unusable column set still reports the case count, but fits nothing.
    if (check != ColumnCheck::kUsable) {
        AddCheckMessage(listing, check);
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    std::vector<int> columns;
    // All predictor columns enter at once; no selection takes place.
    for (int c = 1; c <= data.predictors(); ++c) columns.push_back(c);
    const LeastSquaresFit fit = FitRegression(data, products, columns);
    const StepStatistics step = StatisticsOf(fit);
    const std::string& x = dictionary.variables.at(static_cast<std::size_t>(run.x_variable)).name;
    const std::string& y = dictionary.variables.at(static_cast<std::size_t>(run.y_variable)).name;

    double r = std::sqrt(step.RSquare());
    // Only a single-coefficient curve gets the sign of its slope; for the exponential curve that
    // is the slope of ln Y on X. Polynomials keep r positive.
    if (fit.coefficients.size() == 1 && fit.coefficients[0] < 0) r = -r;
    listing.Add(CatalogueText(kRegressionHeading));
    listing.Add("\r\n       R = " + FormatNumber(r, 6, 4) + CatalogueText(kRSquare) +
                FormatNumber(step.RSquare(), 6, 4) + CatalogueText(kSignificanceOfR) +
                FormatNumber(step.Probability(), 6, 4));
    AddRegressionAnova(listing, step);
    // The lines AddCurveEquation writes are joined, trimmed, into one string used as the chart's
    // equation title.
    const std::size_t before_equation = listing.lines.size();
    AddCurveEquation(listing, curve, fit, y, x, run.services.preferences.Largeur());
    std::string equation;
    for (std::size_t i = before_equation; i < listing.lines.size(); ++i) {
        const std::string part = Trim(listing.lines[i]);
        if (!part.empty()) equation += (equation.empty() ? "" : " ") + part;
    }
    AddSimpleCoefficients(listing, curve, fit, x, options.confidence);
    if (options.text_plot) {
        std::vector<PlotPoint> points;
        for (const Pair& pair : pairs) points.push_back({pair.x, pair.y});
        AddTextScatterplot(
            listing, points, [&](double value) { return CurveValue(curve, fit, value); },
            VariableDisplayName(dictionary, run.x_variable),
            VariableDisplayName(dictionary, run.y_variable));
    }
    if (options.graphic_plot) {
        std::vector<double> xs;
        std::vector<double> ys;
        for (const Pair& pair : pairs) {
            xs.push_back(pair.x);
            ys.push_back(pair.y);
        }
        const auto intercept = static_cast<double>(fit.intercept);
        // Same form as the listed equation: the exponential curve passes exp(a) as its first
        // coefficient.
        std::vector<double> coefficients = {curve == CurveType::kExponential ? std::exp(intercept)
                                                                             : intercept};
        for (long double b : fit.coefficients) coefficients.push_back(static_cast<double>(b));
        AddChartPage(
            run.services.charts,
            RegressionScatterPage(xs, ys, coefficients, static_cast<int>(curve),
                                  {VariableDisplayName(dictionary, run.y_variable), "", equation,
                                   VariableDisplayName(dictionary, run.x_variable)}));
    }

    // A negative weight index means an unweighted run, the only case that gets a residual
    // analysis.
    if (context.weight_variable < 0) {
        double residual_ss = step.residual_ss;
        if (curve == CurveType::kExponential) {
            // Back to the scale of Y: by the ratio of the spreads of Y and of ln Y.
            RegressionData raw(0);
            for (const Pair& pair : pairs) {
                const long double value[] = {pair.y};
                raw.AddCase(value, 1);
            }
            // The fit's residual sum of squares is in ln Y units; column 2 of the cross products
            // is ln Y, since there is one predictor. Example: Y's corrected sum of squares 50 and
            // ln Y's 2 multiply it by 25.
            residual_ss *= ComputeCrossProducts(raw).cssp.Get(1, 1) / products.cssp.Get(2, 2);
        }
        std::vector<ResidualCase> fitted;
        for (const Pair& pair : pairs) {
            // Cannot be empty: every pair already passed CurveRow in the gathering loop, which
            // otherwise returned.
            const auto row = *CurveRow(curve, pair.x, pair.y);
            long double predicted = fit.Predict(row);
            if (curve == CurveType::kExponential) predicted = std::exp(predicted);
            fitted.push_back({pair.record, static_cast<double>(predicted), pair.y});
        }
        // Residual standard deviation from the rescaled sum of squares and the residual degrees of
        // freedom.
        const double sd = std::sqrt(residual_ss / static_cast<double>(step.ResidualDf()));
        AnalyseResiduals(run, fitted, sd, options.residuals);
    }
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
