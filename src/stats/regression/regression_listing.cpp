/*
 * Formats regression results into listing lines: fit statistics derived from a step's sums of
 * squares, ANOVA tables, the fitted equation, coefficient tables, variables outside the equation,
 * the step history, and the residual caseplot with an optional Durbin-Watson statistic.
 * StepStatistics supplies R square, adjusted R square, F and its probability, returning SYSMIS
 * where a needed denominator is not positive. The Add functions print these through FormatNumber
 * at fixed column widths. Callers pass already computed tables and statistics; nothing here reads
 * cases.
 */
#include "stats/regression/regression_listing.h"

#include <cmath>
#include <string>

#include "analysis/context/listing.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

constexpr int kAnovaRuleLine = 42;         // "   ...Sum of          Mean            F      F"
constexpr int kAnovaHeading = 43;          // "       Source           D.F. ..."
constexpr int kStandardizedPlot = 119;     // "† Standardized residual caseplot†"
constexpr int kCaseHeading = 120;          // "   Case #"
constexpr int kCaseColumns = 121;          // "   Predicted    Obtained    Residual  Standard ..."
constexpr int kTo = 215;                   // " to "
constexpr int kCaseplotScale = 263;        // ":.........:.........:"
constexpr int kDurbinWatson = 264;         // "†   Durbin-Watson test ="
constexpr int kNoResidual = 265;           // "*** Perfect correlation -- No residual ***"
constexpr int kAnalysisOfVariance = 269;   // " Analysis of Variance"
constexpr int kMultipleRegression = 300;   // "† Multiple Regression"
constexpr int kMultipleR = 301;            // "†       Multiple R        = "
constexpr int kMultipleRSquare = 302;      // "       Multiple R Square = "
constexpr int kSignificanceOfR = 303;      // "         sig. of R = "
constexpr int kAdjustedRSquare = 304;      // "       Adjusted R square = "
constexpr int kHistoryColumns = 306;       // "   Step   Variable(s) ..."
constexpr int kSummaryAnova = 318;         // "† Summary Analysis of Variance†"
constexpr int kBlock = 319;                // "       BLOCK #"
constexpr int kExplained = 320;            // "       Explained"
constexpr int kResidual = 321;             // "       Residual"
constexpr int kTotal = 322;                // "       Total"
constexpr int kRegression = 327;           // "       Regression"
constexpr int kEquation = 330;             // "† Equation: "
constexpr int kVariablesIn = 331;          // "†† Variables in the equation†"
constexpr int kVariablesInColumns = 332;   // "       Variable           B        SE B"
constexpr int kIntervalLead = 333;         // "    "
constexpr int kIntervalColumns = 334;      // "% confidence interval  Tolerance"
constexpr int kIntercept = 335;            // "      Intercept "
constexpr int kVariablesOut = 337;         // "† Variables not in the equation†"
constexpr int kVariablesOutColumns = 338;  // "       Variable          F      Sig F†"
constexpr int kSummaryTests = 345;         // "† Summary tests for change†"
constexpr int kStandardizedColumns = 431;  // "†        Variable      Beta  SE Beta ..."

// Maps infinities and NaN to SYSMIS so that they are treated as missing.
double Finite(double value) {
    return std::isfinite(value) ? value : SYSMIS;
}

// The interval's limits, the upper one ending under the heading's "interval".
std::string Limits(double b, double se, double t) {
    // No interval is printed when the standard error is missing.
    if (se == SYSMIS) return "";
    // The limits are b − t·se and b + t·se; for example, b 2, se 0.5 and t 2.1 give 0.95 to 3.05.
    return FormatNumber(b - t * se, 12, 4) + CatalogueText(kTo) + FormatNumber(b + t * se, 11, 4);
}

// Within the caseplot's scale of -3 to 3: "*" at the case's place, "<" or ">" at the end
// beyond it.
std::string CaseplotScale(double e) {
    // 21 positions cover -3 to 3 in steps of one third, with dots at -3, 0 and 3.
    std::string scale = ".         .         .";
    if (e > 3) {
        scale[20] = '>';
    } else if (e < -3) {
        scale[0] = '<';
    } else {
        // Example: e = 1.2 gives round(3.6) = 4 and index 14, while e = -3 gives index 1.
        scale[static_cast<std::size_t>(std::lround(3 * e) + 10)] = '*';
    }
    return scale;
}

}  // namespace

double StepStatistics::RSquare() const {
    const double total = TotalSs();
    return total > 0 ? regression_ss / total : SYSMIS;
}

double StepStatistics::AdjustedRSquare() const {
    const double r2 = RSquare();
    if (r2 == SYSMIS || ResidualDf() <= 0) return SYSMIS;
    // Example: R square 0.5 with 21 cases and 18 residual df gives 1 − 0.5 × 20 / 18 ≈ 0.4444.
    return 1 - (1 - r2) * static_cast<double>(cases - 1) / static_cast<double>(ResidualDf());
}

double StepStatistics::F() const {
    // No residual, no predictors or no residual df leaves F missing.
    if (residual_ss <= 0 || predictors == 0 || ResidualDf() <= 0) return SYSMIS;
    return (regression_ss / predictors) / (residual_ss / static_cast<double>(ResidualDf()));
}

double StepStatistics::Probability() const {
    const double f = F();
    return f == SYSMIS ? SYSMIS : FProbability(f, predictors, static_cast<double>(ResidualDf()));
}

void AddMultipleR(Listing& listing, const StepStatistics& step) {
    const double r2 = step.RSquare();
    listing.Add(CatalogueText(kMultipleRegression));
    listing.Add(CatalogueText(kMultipleR) +
                FormatNumber(r2 == SYSMIS ? SYSMIS : std::sqrt(r2), 6, 4) +
                CatalogueText(kSignificanceOfR) + FormatNumber(step.Probability(), 6, 4));
    listing.Add(CatalogueText(kMultipleRSquare) + FormatNumber(r2, 6, 4));
    listing.Add(CatalogueText(kAdjustedRSquare) + FormatNumber(step.AdjustedRSquare(), 6, 4));
}

void AddRegressionAnova(Listing& listing, const StepStatistics& step) {
    const std::int64_t df = step.ResidualDf();
    // The residual mean square is missing when no residual df remain.
    const double residual_ms = df > 0 ? step.residual_ss / static_cast<double>(df) : SYSMIS;
    listing.Add("");
    listing.Add(CatalogueText(kAnalysisOfVariance));
    listing.Add(CatalogueText(kAnovaRuleLine));
    listing.Add(CatalogueText(kAnovaHeading));
    std::string regression = PadRight(CatalogueText(kRegression), 17) +
                             IntText(step.predictors, 10) +
                             FormatNumber(step.regression_ss, 16, 4) +
                             FormatNumber(step.regression_ss / step.predictors, 15, 4);
    // A perfect fit replaces F and its probability with placeholder dots.
    regression += step.residual_ss <= 0
                      ? "          .       ."
                      : FormatNumber(step.F(), 13, 3) + FormatNumber(step.Probability(), 7, 4);
    listing.Add(regression);
    listing.Add(PadRight(CatalogueText(kResidual), 17) + IntText(df, 10) +
                FormatNumber(step.residual_ss, 16, 4) + FormatNumber(residual_ms, 15, 4));
}

std::string CoefficientText(double value) {
    const double magnitude = std::fabs(value);
    int decimals = 4;
    // Small nonzero magnitudes get enough decimals for about four significant figures, capped at
    // 8. For example, 0.00042 has floor(log10) = -4, giving 3 + 4 = 7 decimals; zero and values of
    // 0.01 or more keep 4.
    if (magnitude > 0 && magnitude < 0.01) {
        decimals = std::min(8, 3 - static_cast<int>(std::floor(std::log10(magnitude))));
    }
    // Formatted wide and then trimmed, so the text carries no padding.
    return Trim(FormatNumberZero(value, 40, decimals));
}

void AddEquation(Listing& listing, const std::string& response, double intercept,
                 const std::vector<EquationTerm>& terms, int width) {
    std::string line = CatalogueText(kEquation) + response + " = " + CoefficientText(intercept);
    for (const EquationTerm& term : terms) {
        const std::string piece = " + (" + CoefficientText(term.coefficient) +
                                  (term.divides ? " / " : " * ") + term.text + ")";
        // The current line's length counts from after the last newline, so wrapping keeps working
        // on later lines; rfind finds the \n of each inserted \r\n.
        const std::size_t last_break = line.rfind('\n');
        const std::size_t current =
            last_break == std::string::npos ? line.size() : line.size() - last_break - 1;
        // A term that would push the current line past width starts a new line indented by 11
        // spaces. A piece longer than width still goes in whole.
        if (current + piece.size() > static_cast<std::size_t>(width)) {
            line += "\r\n" + std::string(11, ' ');
        }
        line += piece;
    }
    listing.Add(line);
}

void AddVariablesInEquation(Listing& listing, const CoefficientTable& table) {
    listing.Add(CatalogueText(kVariablesIn));
    listing.Add(CatalogueText(kVariablesInColumns) + CatalogueText(kIntervalLead) +
                IntText(table.confidence, 3) + CatalogueText(kIntervalColumns));
    std::string intercept = CatalogueText(kIntercept) + FormatNumber(table.intercept, 10, 4);
    // The standard error and interval follow the intercept only when its standard error is known.
    if (table.intercept_se != SYSMIS) {
        intercept += FormatNumber(table.intercept_se, 12, 4) +
                     Limits(table.intercept, table.intercept_se, table.critical_t);
    }
    listing.Add(intercept);
    for (const CoefficientRow& row : table.rows) {
        listing.Add(PadLeft(row.name, 15) + FormatNumber(row.b, 11, 4) +
                    FormatNumber(row.se_b, 12, 4) + Limits(row.b, row.se_b, table.critical_t) +
                    FormatNumber(row.tolerance, 11, 4));
    }
    // The second table lists the standardized coefficients and correlations in the same row order
    // as the first.
    listing.Add(CatalogueText(kStandardizedColumns));
    for (const CoefficientRow& row : table.rows) {
        listing.Add(PadLeft(row.name, 16) + FormatNumber(row.beta, 10, 4) +
                    FormatNumber(row.se_beta, 9, 4) + FormatNumber(row.correlation, 9, 4) +
                    FormatNumber(row.semipartial, 9, 4) + FormatNumber(row.partial, 9, 4) +
                    FormatNumber(Finite(row.t), 9, 3) + FormatNumber(row.significance, 7, 4));
    }
}

void AddVariablesNotInEquation(Listing& listing, const std::vector<OutsideRow>& rows) {
    listing.Add(CatalogueText(kVariablesOut));
    listing.Add(CatalogueText(kVariablesOutColumns));
    for (const OutsideRow& row : rows) {
        listing.Add(PadLeft(row.name, 15) + FormatNumber(row.f_to_enter, 11, 3) +
                    FormatNumber(row.probability, 7, 4));
    }
}

void AddSummaryAnova(Listing& listing, const std::vector<SummaryBlock>& blocks,
                     const StepStatistics& final_step) {
    const std::int64_t df = final_step.ResidualDf();
    // With no residual df the mean square is 0, which makes every F in this table missing.
    const double residual_ms = df > 0 ? final_step.residual_ss / static_cast<double>(df) : 0;
    auto tested = [&](const std::string& label, int block_df, double ss) {
        const double ms = ss / block_df;
        const double f = residual_ms > 0 ? ms / residual_ms : SYSMIS;
        return label + IntText(block_df, 11) + FormatNumber(ss, 16, 4) + FormatNumber(ms, 15, 4) +
               FormatNumber(f, 13, 3) +
               FormatNumber(
                   f == SYSMIS ? SYSMIS : FProbability(f, block_df, static_cast<double>(df)), 7, 4);
    };
    listing.Add(CatalogueText(kSummaryAnova));
    listing.Add(CatalogueText(kAnovaRuleLine));
    listing.Add(CatalogueText(kAnovaHeading));
    for (const SummaryBlock& block : blocks) {
        // A one-variable block is labelled with its variable name, a larger block with its block
        // number.
        const std::string label =
            block.names.size() == 1
                ? std::string(7, ' ') + PadRight(block.names.front(), 9)
                : CatalogueText(kBlock) + PadRight(std::to_string(block.number), 2);
        listing.Add(tested(label, static_cast<int>(block.names.size()), block.ss));
    }
    // The explained row tests all predictors of the final step together against the same residual
    // mean square.
    listing.Add(tested(PadRight(CatalogueText(kExplained), 16), final_step.predictors,
                       final_step.regression_ss));
    listing.Add(PadRight(CatalogueText(kResidual), 19) + IntText(df, 8) +
                FormatNumber(final_step.residual_ss, 16, 4) + FormatNumber(residual_ms, 15, 4));
    // Total df is cases − 1, one df going to the intercept.
    const std::int64_t total_df = final_step.cases - 1;
    listing.Add(PadRight(CatalogueText(kTotal), 19) + IntText(total_df, 8) +
                FormatNumber(final_step.TotalSs(), 16, 4) +
                FormatNumber(final_step.TotalSs() / static_cast<double>(total_df), 15, 4));
}

void AddHistory(Listing& listing, const std::vector<HistoryRow>& rows) {
    listing.Add(CatalogueText(kSummaryTests));
    listing.Add(CatalogueText(kHistoryColumns));
    for (const HistoryRow& row : rows) {
        std::string names;
        for (const std::string& name : row.names) names += (names.empty() ? "" : ",") + name;
        // Comma-joined names longer than the 28-character column are cut to 25 characters plus
        // "...".
        if (names.size() > 28) names = names.substr(0, 25) + "...";
        listing.Add(IntText(row.step, 6) + (row.removed ? "  - " : "  + ") + PadRight(names, 28) +
                    FormatNumber(row.r_square, 7, 4) + FormatNumber(row.r_square_change, 9, 4) +
                    FormatNumber(row.f_change, 9, 3) + IntText(row.df1, 4) + "," +
                    PadRight(std::to_string(row.df2), 4) + FormatNumber(row.probability, 5, 4));
    }
}

void AddResidualAnalysis(Listing& listing, const std::vector<ResidualCase>& cases,
                         double residual_sd, int decimals, const ResidualOptions& options) {
    // A non-positive residual standard deviation means an exact fit, so only the message is
    // listed.
    if (residual_sd <= 0) {
        listing.Add("");
        listing.Add(CatalogueText(kNoResidual));
        return;
    }
    listing.Add(CatalogueText(kStandardizedPlot));
    listing.Add(CatalogueText(kCaseHeading) + CatalogueText(kCaseColumns));
    listing.Add(PadLeft(CatalogueText(kCaseplotScale), 80));
    double squares = 0;
    double successive = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ResidualCase& c = cases[i];
        const double residual = c.observed - c.predicted;
        squares += residual * residual;
        // Successive differences start at the second case, so n cases give n − 1 squared
        // differences.
        if (i > 0) {
            const double step = residual - (cases[i - 1].observed - cases[i - 1].predicted);
            successive += step * step;
        }
        const double e = residual / residual_sd;
        // Only cases whose standardized residual reaches the outlier threshold are listed, but
        // every case has already fed the Durbin-Watson sums.
        if (std::fabs(e) < options.outliers) continue;
        listing.Add(IntText(c.number, 9) + FormatNumber(c.predicted, 12, decimals) +
                    FormatNumber(c.observed, 12, decimals) + FormatNumber(residual, 12, decimals) +
                    FormatNumber(e, 10, 2) + "    " + CaseplotScale(e));
    }
    if (options.durbin) {
        // The ratio of summed squared successive residual differences to summed squared residuals.
        listing.Add(CatalogueText(kDurbinWatson) + FormatNumber(successive / squares, 9, 4));
    }
}

}  // namespace vorlant
