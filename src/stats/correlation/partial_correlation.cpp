/*
 * Builds the partial correlation options form and turns its settings into a PartialDisplay. It
 * also parses the CONTROL text into upper-case names, partials controls out of a zero-order grid,
 * and writes the result as listing lines. ComputePartial works only on grid indexes.
 * AddPartialListing then takes the variable names in grid order, plus the control names for the
 * heading and the degrees of freedom. DescribeCell builds the texts of each cell, and AddRow lays
 * each row out in 12-character columns.
 */
#include "stats/correlation/partial_correlation.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/numeric/checked_arithmetic.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "platform/text/letter_case.h"
#include "stats/distributions/correlation.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

constexpr int kOneTailProb = 963;   // "1-tail prob."
constexpr int kTwoTailProb = 964;   // "2-tail prob."
constexpr int kIntervalLead = 133;  // ""
constexpr int kIntervalText = 281;  // "% Confidence interval"
constexpr int kNormalDf = 60000;
constexpr int kCellWidth = 12;

// First-order partial (r_ij − r_ic·r_jc) / (√(1−r_ic²)·√(1−r_jc²)). For r_ij = 0.5 and r_ic = r_jc
// = 0.6, this is 0.14 / 0.64 = 0.21875. The negated test also turns a NaN denominator into SYSMIS.
// The clamp keeps rounding from leaving [−1, 1].
double Partialled(double r_ij, double r_ic, double r_jc) {
    if (r_ij == SYSMIS || r_ic == SYSMIS || r_jc == SYSMIS) return SYSMIS;
    const double denominator = std::sqrt(1 - r_jc * r_jc) * std::sqrt(1 - r_ic * r_ic);
    if (!(denominator > 0)) return SYSMIS;
    return std::clamp((r_ij - r_ic * r_jc) / denominator, -1.0, 1.0);
}

struct CellTexts {
    std::string value;
    std::string probability;
    std::string lower;
    std::string upper;
};

// Diagonal and SYSMIS cells get only the coefficient text. Their probability and interval texts
// stay empty, so those rows print blank there.
CellTexts DescribeCell(double r, bool diagonal, double df, const PartialDisplay& display) {
    const int decimals = display.precision;
    CellTexts texts{FormatNumber(r, 11, decimals), "", "", ""};
    if (diagonal || r == SYSMIS) return texts;
    // The probability needs df above 2, and it is multiplied by the tail count. If
    // CorrelationProbability raises ArithmeticFault, the probability text is left empty instead of
    // ending the listing.
    if (display.probability && df > 2) {
        try {
            texts.probability = " P=" + FormatNumber(display.tails * CorrelationProbability(
                                                                         r, static_cast<int>(df)),
                                                     6, decimals);
        } catch (const ArithmeticFault&) {
            texts.probability.clear();
        }
    }
    if (display.confidence && df > 3) {
        double lower = r;
        double upper = r;
        if (std::abs(r) < 1) {
            // For level 95 the quantile is taken at (1 − 0.95) / 2 = 0.025, with kNormalDf as its
            // degrees of freedom. It is then divided by √(df − 3), e.g. √20 for df 23. At |r| = 1
            // the transform is skipped and both limits stay r.
            const double z =
                StudentTQuantile((1 - display.level / 100.0) / 2, kNormalDf) / std::sqrt(df - 3);
            lower = FisherZInverse(FisherZ(r) - z);
            upper = FisherZInverse(FisherZ(r) + z);
        }
        texts.lower = "    [" + FormatNumber(lower, 6, decimals);
        texts.upper = "     " + FormatNumber(upper, 6, decimals) + "]";
    }
    return texts;
}

// Every cell is right-aligned in 12 characters. A row with any ']' (the upper-limit row) gets one
// leading blank, which shifts the whole line one place right.
void AddRow(Listing& listing, const std::vector<std::string>& cells) {
    std::string line;
    bool closes = false;
    for (const std::string& cell : cells) {
        line += PadLeft(cell, kCellWidth);
        closes = closes || cell.find(']') != std::string::npos;
    }
    listing.Add(closes ? " " + line : line);
}

}  // namespace

OptionForm MakePartialCorrelationOptionsForm() {
    OptionForm form("Partial correlation", "PARTIAL CORRELATION");
    form.AddEdit("ControlS", "Controlling for:", "CONTROL=\"", "");
    form.AddCheckBox("Probability", "&Probability", "PVALUE", false);
    form.AddRadioButton("Prob_1Tail", "&1-tail", "@PVALUE,1TAIL", true);
    form.AddRadioButton("Prob_2tails", "&2-tails", "@PVALUE,2TAIL", false);
    form.AddCheckBox("Confidence", "&Confidence interval", "CI", false);
    form.AddSpinEdit("Width", "Level (%)", "@CI,=", 95, 1, 99);
    form.AddSpinEdit("Precision", "&Decimals", "", 4, 0, 8);
    form.AddCheckBox("ValidN", "Empty line", "EMPTYLINE", true);
    return form;
}

PartialDisplay PartialDisplayFromForm(const OptionForm& form) {
    return {.probability = form.Checked("Probability"),
            .tails = form.Checked("Prob_2tails") ? 2 : 1,
            .confidence = form.Checked("Confidence"),
            .level = form.Number("Width"),
            .precision = form.Number("Precision"),
            .empty_line = form.Checked("ValidN")};
}

// The appended blank flushes the last name. For example, `a, "b"` gives A and B; empty or
// all-separator text gives no names. Only blank, comma and the two quote signs separate names.
std::vector<std::string> ControlNames(const std::string& text) {
    std::vector<std::string> names;
    std::string name;
    for (char c : text + " ") {
        if (c == ' ' || c == ',' || c == '"' || c == '\'') {
            if (!name.empty()) names.push_back(AsciiUpper(name));
            name.clear();
        } else {
            name += c;
        }
    }
    return names;
}

CorrelationGrid ComputePartial(const CorrelationGrid& zero_order,
                               const std::vector<std::size_t>& controls) {
    CorrelationGrid partial = zero_order;
    for (std::size_t c : controls) {
        // Each step reads a frozen copy, so every cell uses the previous control's values rather
        // than cells already changed in this sweep. The control's own row and column keep their
        // previous values.
        const CorrelationGrid before = partial;
        for (std::size_t i = 0; i < partial.size; ++i) {
            for (std::size_t j = 0; j < partial.size; ++j) {
                if (i == j || i == c || j == c) continue;
                partial.At(i, j) = Partialled(before.At(i, j), before.At(i, c), before.At(j, c));
            }
        }
    }
    return partial;
}

void AddPartialListing(Listing& listing, const CorrelationGrid& partial,
                       const std::vector<std::string>& names,
                       const std::vector<std::string>& control_names, double cases,
                       const PartialDisplay& display) {
    if (!control_names.empty()) {
        std::string joined;
        for (const std::string& name : control_names)
            joined += (joined.empty() ? "" : " + ") + name;
        listing.Add("");
        listing.Add(" Controling for " + joined);
        listing.Add("");
    }
    // df is N minus the number of controls. For example, 30 cases with 2 controls give df 28,
    // which DescribeCell needs above 2 for probabilities and above 3 for intervals.
    const double df = cases - static_cast<double>(control_names.size());
    std::vector<std::string> heading{""};
    heading.insert(heading.end(), names.begin(), names.end());
    AddRow(listing, heading);
    listing.Add("");
    for (std::size_t i = 0; i < partial.size; ++i) {
        std::vector<std::string> values{names[i]};
        std::vector<std::string> probabilities{""};
        std::vector<std::string> lowers{""};
        std::vector<std::string> uppers{""};
        for (std::size_t j = 0; j < partial.size; ++j) {
            const CellTexts texts = DescribeCell(partial.At(i, j), i == j, df, display);
            values.push_back(texts.value);
            probabilities.push_back(texts.probability);
            lowers.push_back(texts.lower);
            uppers.push_back(texts.upper);
        }
        AddRow(listing, values);
        if (display.probability) AddRow(listing, probabilities);
        if (display.confidence) {
            AddRow(listing, lowers);
            AddRow(listing, uppers);
        }
        if (display.empty_line) listing.Add("");
    }
    // The legend lower-cases the valid-cases text and appends N. It then adds the tail text and
    // the interval level only when those rows were shown.
    std::string legend = CatalogueText(catalogue::kValidCases);
    for (char& c : legend) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    legend = "(" + legend + IntText(static_cast<long long>(cases), 1);
    if (display.probability) {
        legend += " / " + CatalogueText(display.tails == 1 ? kOneTailProb : kTwoTailProb);
    }
    if (display.confidence) {
        legend += " / " + CatalogueText(kIntervalLead) + std::to_string(display.level) +
                  CatalogueText(kIntervalText);
    }
    listing.Add("");
    listing.Add(legend + ")");
}

}  // namespace vorlant
