/*
 * Computes and lists the one-variable nonparametric tests: binomial, one-sample chi-square, runs
 * and one-sample Kolmogorov-Smirnov. Each compute function reads the run's valid cases into a
 * vector, takes its settings from the option form, passes the numbers to the test routines and
 * writes fixed-width lines to the listing. Every path out of each function, refusals included,
 * ends with the valid-cases line through CloseWithCaseCount or Refuse. The binomial and runs tests
 * share the Cutoff control, whose item text heads their output.
 */
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/dictionary/value_text.h"
#include "core/options/option_readers.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/nonparametric/count_tests.h"
#include "stats/nonparametric/distribution_tests.h"
#include "stats/nonparametric/nonparametric_options.h"
#include "stats/nonparametric/nonparametric_procedures.h"
#include "stats/nonparametric/sample_reading.h"
#include "stats/summary/moments.h"

namespace vorlant {
namespace {

// Catalogue numbers passed to CatalogueText for the fixed parts of the listing lines.
constexpr int kTypeOfDistribution = 237;  // "†  Type of Distribution: "
constexpr int kNoVariance = 238;          // "there is no variance ***"
constexpr int kMeanLead = 239;            // "       Mean: "
constexpr int kDeviationLead = 240;       // "     Std Dev: "
constexpr int kBoundsEqual = 241;         // "minimum and maximum are equal ***"
constexpr int kRangeLead = 242;           // "       Range: "
constexpr int kRangeTo = 243;             // " to "
constexpr int kKsDifferences = 245;       // "†               Most Extreme Differences"
constexpr int kKsHeading = 246;           // "        Absolute       Positive ... 2-tailed P"
constexpr int kFrequenciesDiffer = 385;   // "†*** Numbers of value and expected frequency ..."
constexpr int kChiSquareHeading = 386;    // "†       Value    Frequency   Expected†"
constexpr int kChiSquareLead = 387;       // "†   Chi-Square = "
constexpr int kDegreesLead = 388;         // "        D.F. = "
constexpr int kObservedProportion = 389;  // "      Observed proportion = "
constexpr int kNotDichotomous = 390;      // "this variable is not dichotomous ***"
constexpr int kProportionLead = 391;      // "  Proportion = "
constexpr int kTwoTailedP = 392;          // "         2-tailed P ="
constexpr int kOneTailedP = 393;          // "         1-tailed P ="
constexpr int kRunsLead = 394;            // "†   Number of runs = "
constexpr int kExpectedLead = 395;        // "†  Expected number = "
constexpr int kCasesHeading = 396;        // "†     Cases†"
constexpr int kMustBeBetween = 216;       // "The value must be between "
constexpr int kAnd = 217;                 // " and "
// Width to which the chosen Cutoff item's text is left-padded at the head of the binomial and runs
// listings.
constexpr int kCutoffWidth = 12;
// Rule written above the total number of cases. Its trailing line break puts the total on the next
// line.
constexpr const char* kCasesRule = "     \u2014\u2014\u2014\u2014\u2014\r\n";

// Reads the first valid_cases values from the context's case table. Every compute function here
// starts from this vector.
std::vector<double> ReadValues(const ProcedureRun& run) {
    return ReadColumn(*run.context().cases, static_cast<int>(run.context().valid_cases));
}

void CloseWithCaseCount(ProcedureRun& run) {
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

// Lists the reason it cannot calculate, then the case-count line. Callers return this call so that
// no later step writes to the listing.
void Refuse(ProcedureRun& run, int reason) {
    AddCannotCalculate(run.listing(), reason);
    CloseWithCaseCount(run);
}

// Formats the number in a 10-wide field and trims the padding, so it can sit inside running text.
std::string Bare(double value, int decimals) {
    return Trim(FormatNumber(value, 10, decimals));
}

// Takes the vector by value because Moments sorts what it is given, which ComputeKs1 relies on.
// The caller's case order, which a runs test depends on, is therefore left as it was.
double MeanOf(std::vector<double> values) {
    return Moments(values).Mean();
}

// Also takes the vector by value, so the caller's vector keeps its order whatever Median does to
// its argument.
double MedianOf(std::vector<double> values) {
    return Median(values);
}

// The numbers written in a list: runs of the characters a number may hold, everything
// else separating them.
std::vector<double> NumbersIn(std::string_view text, std::string_view number_characters) {
    // Example: NumbersIn("1, 2.5; x 3", ".") gives 1, 2.5 and 3. With "." alone a minus sign acts
    // as a separator, so "-5" gives 5; frequencies are read with ".-" and keep their sign. A run
    // that NumberValue reports an error for is dropped without notice.
    std::vector<double> numbers;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        const NumberValueResult number = NumberValue(current);
        if (number.error.empty()) numbers.push_back(number.value);
        current.clear();
    };
    for (char character : text) {
        const bool digit = std::isdigit(static_cast<unsigned char>(character)) != 0;
        if (digit || number_characters.find(character) != std::string_view::npos) {
            current += character;
        } else {
            flush();
        }
    }
    // Flushes the last run, which no separator follows.
    flush();
    return numbers;
}

// The two categories of the binomial test and how the listing names them.
struct BinomialCategories {
    // n: the cases below the cut, or the cases equal to the first value when counting by value.
    long long first = 0;   // n
    // m: the cases at or above the cut, or the cases equal to the second value. When counting by
    // value, cases equal to neither value are in neither count.
    long long second = 0;  // m
    // The cut-off, or the first value when counting by value. The listing prints it after the
    // Cutoff item.
    double cut = 0;
    std::optional<double> second_value;  // with two values: the second one
    bool by_value = false;               // counted as equal to the values, not by a cut-off
};

// Chooses the split in this order: a mean or median cut, then Value1 alone as a cut, then Value1
// and Value2 as the two values, and with Value1 blank the data's own two distinct values, smaller
// first. Example: {1,2,2,1,2} with both fields blank gives n=2 and m=3. A cut at 2.5 on {1,2,3,4}
// gives n=2 and m=2, because cases equal to the cut count in m.
std::optional<BinomialCategories> SplitCategories(const ProcedureRun& run,
                                                  const std::vector<double>& values) {
    BinomialCategories split;
    const Cutoff cutoff = CutoffChoice(run.options);
    const double first = FieldNumber(run.options, kFirstValue);
    const double second = FieldNumber(run.options, kSecondValue);
    auto count_below = [&](double cut) {
        split.cut = cut;
        split.first =
            std::count_if(values.begin(), values.end(), [&](double v) { return v < cut; });
        split.second = static_cast<long long>(values.size()) - split.first;
    };
    auto count_equal = [&](double a, double b) {
        split.by_value = true;
        split.cut = a;
        split.second_value = b;
        split.first = std::count(values.begin(), values.end(), a);
        split.second = std::count(values.begin(), values.end(), b);
    };
    if (cutoff == Cutoff::kMean) {
        count_below(MeanOf(values));
    } else if (cutoff == Cutoff::kMedian) {
        count_below(MedianOf(values));
    } else if (first != SYSMIS && second == SYSMIS) {
        count_below(first);
    } else if (first != SYSMIS) {
        count_equal(first, second);
    } else {
        std::vector<double> distinct = values;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        // An empty sample also fails here, so it is refused as not dichotomous rather than as
        // missing for every case.
        if (distinct.size() != 2) return std::nullopt;
        count_equal(distinct[0], distinct[1]);
    }
    return split;
}

}  // namespace

void ComputeBinomial(ProcedureRun& run) {
    Listing& listing = run.listing();
    double p = FieldNumber(run.options, "Proportion");
    // A blank or non-numeric proportion means 0.5.
    if (p == SYSMIS) p = 0.5;
    // A proportion of 0 or 1 leaves no variance: the normal tail would divide by zero
    // and the exact one is 0 or 1 whatever the data.
    if (!(p > 0 && p < 1)) {
        CheckStatistic(run.context(), SYSMIS);
        listing.Add(CatalogueText(kProportionLead) + Bare(p, 4) + "   " +
                    CatalogueText(kMustBeBetween) + "0" + CatalogueText(kAnd) + "1");
        CloseWithCaseCount(run);
        return;
    }
    const std::vector<double> values = ReadValues(run);
    const std::optional<BinomialCategories> split = SplitCategories(run, values);
    if (!split) return Refuse(run, kNotDichotomous);
    const long long total = split->first + split->second;
    // This can happen when counting by value and no case equals either value, or when a cut-off
    // has no cases to split.
    if (total == 0) return Refuse(run, catalogue::kMissingForEveryCase);

    const BinomialTestResult result = BinomialTest(split->first, split->second, p);
    const std::vector<std::string>& items = run.options.Control("Cutoff").items;
    // Indexes the Cutoff items by the enum's position (mean, median, value), so the control's
    // items must be in that order. at throws if there are fewer items.
    const std::string item = items.at(static_cast<std::size_t>(CutoffChoice(run.options)));
    std::string head =
        "\r\n" + PadLeft(item, kCutoffWidth) + " = " + FormatNumber(split->cut, 10, 4);
    // With two values, the head reads "first / second".
    if (split->second_value) head += " / " + Bare(*split->second_value, 4);
    listing.Add(head + CatalogueText(kProportionLead) + FormatNumber(p, 10, 4) + "\r\n" +
                CatalogueText(kCasesHeading));
    const std::string observed =
        CatalogueText(kObservedProportion) + FormatNumber(result.observed, 6, 4);
    // When counting by value, each count stands beside that value's label from the dictionary.
    // With a cut-off, it stands beside < or >= and the item's text.
    if (split->by_value) {
        const Dictionary& dictionary = run.dictionary();
        listing.Add(IntText(split->first, 10) + "  =  " +
                    ValueText(dictionary, run.variable, split->cut) + observed);
        listing.Add(IntText(split->second, 10) + "  =  " +
                    ValueText(dictionary, run.variable, *split->second_value));
    } else {
        listing.Add(IntText(split->first, 10) + "  <  " + item + observed);
        listing.Add(IntText(split->second, 10) + "  >= " + item);
    }
    listing.Add(kCasesRule + IntText(total, 10) + "\r\n");
    const std::string tail = CatalogueText(result.two_tailed ? kTwoTailedP : kOneTailedP) +
                             FormatNumber(result.probability, 7, 4);
    // Z is listed only when BinomialTest returns one. The tail wording follows the result's
    // two_tailed flag.
    listing.Add(result.z ? "         Z = " + FormatNumber(*result.z, 7, 4) + tail : tail);
    CloseWithCaseCount(run);
}

void ComputeChiSquareTest(ProcedureRun& run) {
    Listing& listing = run.listing();
    const std::vector<double> values = ReadValues(run);
    // Without a Values list, the categories are every distinct value in the data, in ascending
    // order.
    std::vector<double> categories = NumbersIn(run.options.Text("Values"), ".");
    if (categories.empty()) {
        categories = values;
        std::sort(categories.begin(), categories.end());
        categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
    }
    // Frequencies may carry a minus sign. Left blank, every category gets a frequency of 1.
    std::vector<double> frequencies = NumbersIn(run.options.Text("Freq"), ".-");
    if (frequencies.empty()) frequencies.assign(categories.size(), 1);
    if (frequencies.size() != categories.size()) {
        listing.Add(CatalogueText(kFrequenciesDiffer));
        CloseWithCaseCount(run);
        return;
    }
    // Each category keeps the frequency written beside it, then they go in value order.
    std::vector<std::pair<double, double>> pairs;
    for (std::size_t j = 0; j < categories.size(); ++j)
        pairs.emplace_back(categories[j], frequencies[j]);
    // Sorting the pairs moves each frequency together with its value. Example: Values "3 1" with
    // Freq "10 20" gives (1,20) and (3,10).
    std::sort(pairs.begin(), pairs.end());
    std::vector<double> observed(pairs.size(), 0);
    // Cases whose value is not a listed category are not counted. If a category is written twice,
    // lower_bound finds the first of the equal entries, so only that one collects cases.
    for (double value : values) {
        const auto found =
            std::lower_bound(pairs.begin(), pairs.end(), value,
                             [](const auto& pair, double v) { return pair.first < v; });
        if (found != pairs.end() && found->first == value) observed[found - pairs.begin()] += 1;
    }
    // Fewer than two categories leaves nothing to compare.
    if (pairs.size() < 2) {
        CheckGroups(run.context(), 0);
        CloseWithCaseCount(run);
        return;
    }
    // Writes the frequencies back in sorted order so that frequencies[j] lines up with observed[j]
    // and pairs[j].
    for (std::size_t j = 0; j < pairs.size(); ++j) frequencies[j] = pairs[j].second;
    const std::optional<GoodnessOfFit> fit = ChiSquareFit(observed, frequencies);
    // With no fit, the statistic check is given a missing value.
    if (!fit) {
        CheckStatistic(run.context(), SYSMIS);
        CloseWithCaseCount(run);
        return;
    }
    listing.Add(CatalogueText(kChiSquareHeading));
    for (std::size_t j = 0; j < pairs.size(); ++j) {
        listing.Add(PadLeft(ValueText(run.dictionary(), run.variable, pairs[j].first), 12) +
                    FormatNumber(observed[j], 10, 0) + FormatNumber(fit->expected[j], 13, 2));
    }
    listing.Add(CatalogueText(kChiSquareLead) + FormatNumber(fit->chi_square, 7, 4) +
                CatalogueText(kDegreesLead) + IntText(fit->df, 4) +
                "       P = " + FormatNumber(fit->probability, 7, 4));
    CloseWithCaseCount(run);
}

void ComputeRuns(ProcedureRun& run) {
    Listing& listing = run.listing();
    const std::vector<double> values = ReadValues(run);
    const Cutoff cutoff = CutoffChoice(run.options);
    // The form's own value is the cut-off only when the choice is VALUE. Mean and median replace
    // it from the data.
    double cut = RunsCutoffValue(run.options);
    if (cutoff == Cutoff::kMean) cut = MeanOf(values);
    if (cutoff == Cutoff::kMedian) cut = MedianOf(values);
    const std::optional<RunsTestResult> result = RunsTest(values, cut);
    if (!result) {
        run.context().group_count = 1;
        CheckGroups(run.context(), 0);
        CloseWithCaseCount(run);
        return;
    }
    const std::vector<std::string>& items = run.options.Control("Cutoff").items;
    const std::string& item = items.at(static_cast<std::size_t>(cutoff));
    listing.Add("\r\n" + PadLeft(item, kCutoffWidth) + " = " + FormatNumberZero(cut, 10, 4) +
                CatalogueText(kRunsLead) + IntText(static_cast<long long>(result->runs), 5) +
                CatalogueText(kExpectedLead) + FormatNumber(result->expected, 10, 4));
    listing.Add(CatalogueText(kCasesHeading));
    // The case lines show the cut to two decimals, while the head line above shows it to four.
    listing.Add(IntText(static_cast<long long>(result->below), 10) + "  <  " + Bare(cut, 2));
    listing.Add(IntText(static_cast<long long>(result->at_or_above), 10) + "  >= " + Bare(cut, 2));
    listing.Add(kCasesRule + FormatNumber(result->below + result->at_or_above, 10, 0) + "\r\n");
    listing.Add("         Z = " + FormatNumber(result->z, 7, 4) + CatalogueText(kTwoTailedP) +
                FormatNumber(result->probability, 7, 4));
    CloseWithCaseCount(run);
}

void ComputeKs1(ProcedureRun& run) {
    Listing& listing = run.listing();
    std::vector<double> values = ReadValues(run);
    // Besides giving the mean and deviation, the sort makes values.front() and values.back() the
    // minimum and maximum used below.
    const MomentsResult moments = Moments(values);  // sorts the values
    const double first = FieldNumber(run.options, kFirstValue);
    const double second = FieldNumber(run.options, kSecondValue);
    const Distribution distribution = DistributionChoice(run.options);
    const std::vector<std::string>& items = run.options.Control("TypeOfDistribution").items;
    std::string parameters = "\r\n" + CatalogueText(kTypeOfDistribution) +
                             items.at(static_cast<std::size_t>(distribution));
    KolmogorovSmirnovResult result;
    if (distribution == Distribution::kNormal) {
        // Normal: Value1 and Value2 override the sample mean and standard deviation.
        const double mean = first != SYSMIS ? first : moments.Mean();
        const double deviation = second != SYSMIS ? second : moments.StandardDeviation();
        // The negated test also rejects a NaN deviation, along with zero and negative ones.
        if (!(deviation > 0) || deviation == SYSMIS) return Refuse(run, kNoVariance);
        parameters += CatalogueText(kMeanLead) + Bare(mean, 3) + CatalogueText(kDeviationLead) +
                      Bare(deviation, 3);
        result = KolmogorovSmirnovOneSample(
            values, [&](double u) { return NormalDistribution(u, mean, deviation); });
    } else {
        // Uniform: the range defaults to the ends of the sorted sample. Example: {5,2,9} with both
        // fields blank is tested against 2 to 9.
        const double low = first != SYSMIS ? first : values.front();
        const double high = second != SYSMIS ? second : values.back();
        // Equal bounds give a zero-width range, which is refused before any distribution is built.
        if (low == high) return Refuse(run, kBoundsEqual);
        parameters +=
            CatalogueText(kRangeLead) + Bare(low, 3) + CatalogueText(kRangeTo) + Bare(high, 3);
        result = KolmogorovSmirnovOneSample(
            values, [&](double u) { return UniformDistribution(u, low, high); });
    }
    // The parameters, the headings and the row of D, positive, negative, Z and P are written only
    // after the chosen branch has passed its check.
    listing.Add(parameters);
    listing.Add(CatalogueText(kKsDifferences));
    listing.Add(CatalogueText(kKsHeading));
    listing.Add(FormatNumber(result.d, 16, 5) + FormatNumber(result.positive, 15, 5) +
                FormatNumber(result.negative, 15, 5) + FormatNumber(result.z, 15, 3) +
                FormatNumber(result.probability, 15, 3));
    CloseWithCaseCount(run);
}

}  // namespace vorlant
