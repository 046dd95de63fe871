/*
 * Runs the paired-sample nonparametric procedures (Wilcoxon signed ranks, the sign test, McNemar
 * and Friedman) and writes each one's listing. Wilcoxon, the sign test and McNemar read rows 1 to
 * valid_cases of the case matrix as X/Y pairs through ReadRunPairs. They hand those pairs to the
 * computing functions and format the counts, statistic and probability. Friedman instead reads
 * cases itself through the run's CaseReader, once for each variable list it analyses. Each path
 * that produces a statistic or SYSMIS ends with CloseWithCaseCount; Friedman adds the
 * cannot-calculate line instead when no list was analysed.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "analysis/reading/case_reader.h"
#include "core/dictionary/value_text.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/nonparametric/count_tests.h"
#include "stats/nonparametric/nonparametric_options.h"
#include "stats/nonparametric/nonparametric_procedures.h"
#include "stats/nonparametric/rank_tests.h"
#include "stats/nonparametric/sample_reading.h"

namespace vorlant {
namespace {

// Catalogue text numbers for the listing lines; the shared Mean Rank heading and totals use the
// same numbers in two_sample_procedures.cpp.
constexpr int kMeanRankHeading = 348;  // "†     Mean Rank    Cases†"
constexpr int kTotal = 349;            // "  Total"
constexpr int kMinusRanks = 351;       // "  - Ranks ("
constexpr int kPlusRanks = 352;        // "  + Ranks ("
constexpr int kTiedRanks = 353;        // "    Ties  ("
constexpr int kTotalIndented = 354;    // "    Total"
constexpr int kSignCases = 381;        // "†               Cases†"
constexpr int kMinusDiffs = 382;       // "  - Diffs ("
constexpr int kPlusDiffs = 383;        // "  + Diffs ("
constexpr int kTies = 384;             // "  Ties"
constexpr int kBinomialTail = 397;     // "%d tailed binomial probability ="
constexpr int kChi = 398;              // "       Chi ="
constexpr int kTailProbability = 399;  // "%d tailed probability ="
constexpr int kFriedmanHeading = 261;  // "†    Mean rank   Variable†"
constexpr int kFriedmanColumns = 262;  // "†     Cases      Chi-square        D.F. Significance"

// at() is used, so a variable index outside the dictionary throws std::out_of_range instead of
// reading past the vector.
const std::string& Name(const ProcedureRun& run, int variable) {
    return run.dictionary().variables.at(static_cast<std::size_t>(variable)).name;
}

// Rows 1 through the context's valid_cases count become the X and Y vectors, in row order.
PairedValues ReadRunPairs(const ProcedureRun& run) {
    return ReadPairs(*run.context().cases, static_cast<int>(run.context().valid_cases));
}

// Each procedure in this file ends its listing through this helper, with the valid-case count the
// context holds at that moment; for Friedman that is the count AnalyseRelated has just rebuilt.
void CloseWithCaseCount(ProcedureRun& run) {
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

// The "%d" of a tail text replaced by the number of tails.
std::string WithTails(int text, int tails) {
    // Every occurrence is replaced, so tails 2 turns "%d tailed probability =" into "2 tailed
    // probability =".
    return ReplaceAll(CatalogueText(text), "%d", std::to_string(tails));
}

// The 2 x 2 table of the two categories: Y's second and first code across, X's first
// and second code down.
void AddMcNemarTable(const ProcedureRun& run, double first, double second,
                     const std::int64_t counts[2][2]) {
    Listing& listing = run.listing();
    const std::string border = "                 +" + Dashes(9) + "+" + Dashes(9) + "+";
    const Dictionary& dictionary = run.dictionary();
    // counts is indexed [X category][Y category]; each row prints column 1 (Y's second code)
    // before column 0, matching the heading's order of second then first.
    auto row = [&](int x_category) {
        return PadLeft(ValueText(dictionary, run.x_variable, x_category == 0 ? first : second),
                       15) +
               "  | " + IntText(counts[x_category][1], 7) + " | " +
               IntText(counts[x_category][0], 7) + " |";
    };
    listing.Add("");
    listing.Add(PadLeft(Name(run, run.y_variable), 31));
    listing.Add("");
    // The heading cells are 10 wide after 18 spaces, so each one centres over a 9-wide cell
    // between the '+' marks.
    listing.Add(std::string(18, ' ') +
                PadCentre(ValueText(dictionary, run.y_variable, second), 10) +
                PadCentre(ValueText(dictionary, run.y_variable, first), 10));
    listing.Add(border);
    listing.Add(row(0));
    // The X name, padded to 11 and then to 12 characters, replaces the first 12 characters of the
    // border, so the middle border carries the row variable's label.
    listing.Add(PadLeft(PadRight(Name(run, run.x_variable), 11), 12) + border.substr(12));
    listing.Add(row(1));
    listing.Add(border);
    listing.Add("");
}

// Friedman's test of one list of variables: the cases valid on all of them, each read
// as many times as its weight.
void AnalyseRelated(ProcedureRun& run, const std::vector<int>& variables) {
    AnalysisContext& context = run.context();
    CaseReader& reader = run.reader;
    // The counts are reset before reading because the loop below only increments missing_cases and
    // valid_cases, and ComputeFriedman may analyse two lists in one run.
    context.ResetCounts();
    std::vector<double> rows;
    std::vector<double> values(variables.size());
    std::int64_t cases = 0;
    reader.ForEachCase([&] {
        bool valid = true;
        // Stops at the first invalid value, so a case missing on any variable counts once as
        // missing and none of its values is kept.
        for (std::size_t i = 0; i < variables.size() && valid; ++i) {
            values[i] = reader.Value(variables[i]);
            valid = reader.IsValid(variables[i], values[i]);
        }
        if (!valid) {
            ++context.missing_cases;
        } else {
            // A case of weight w is appended w times as identical rows and adds w to valid_cases;
            // a weight of 0 or less adds no row and is counted neither as valid nor as missing.
            for (std::int64_t copy = 0; copy < reader.Weight(); ++copy) {
                // Each copy adds k values at the end, giving the row-after-row layout Friedman
                // expects.
                rows.insert(rows.end(), values.begin(), values.end());
                ++context.valid_cases;
            }
        }
        // Progress is shown every 50 cases read, invalid ones included, and once more after the
        // loop with the final total.
        if (++cases % 50 == 0) reader.ShowCount(cases);
    });
    reader.ShowCount(cases);
    const auto k = static_cast<int>(variables.size());
    const FriedmanResult result = Friedman(rows, k);
    Listing& listing = run.listing();
    // With no complete case there is nothing to rank: SYSMIS goes to CheckStatistic and the page
    // closes with its case count.
    if (result.cases == 0) {
        CheckStatistic(context, SYSMIS);
        CloseWithCaseCount(run);
        return;
    }
    listing.Add(CatalogueText(kFriedmanHeading));
    for (std::size_t i = 0; i < variables.size(); ++i) {
        const VariableInfo& info =
            run.dictionary().variables.at(static_cast<std::size_t>(variables[i]));
        // The mean rank is the column's rank sum over the cases; for example, 10 cases with rank
        // sums 15, 20 and 25 over 3 variables print 1.500, 2.000 and 2.500.
        listing.Add(FormatNumber(result.rank_sums[i] / result.cases, 12, 3) + "    " +
                    PadRight(info.name, 11) + info.description);
    }
    listing.Add(CatalogueText(kFriedmanColumns));
    // The significance is the chi-square probability of the statistic on k - 1 degrees of freedom.
    listing.Add(IntText(static_cast<long long>(result.cases), 9) +
                FormatNumber(result.chi_square, 16, 4) + IntText(result.df, 12) +
                FormatNumber(ChiSquareProbability(result.chi_square, result.df), 16, 4));
    CloseWithCaseCount(run);
}

}  // namespace

void ComputeWilcoxon(ProcedureRun& run) {
    Listing& listing = run.listing();
    const PairedValues pairs = ReadRunPairs(run);
    const SignedRanksResult result = WilcoxonSignedRanks(pairs.x, pairs.y);
    // n counts only the non-zero differences, so a run in which every pair ties also takes this
    // SYSMIS path.
    if (result.n == 0) {
        CheckStatistic(run.context(), SYSMIS);
        CloseWithCaseCount(run);
        return;
    }
    const std::string& x = Name(run, run.x_variable);
    const std::string& y = Name(run, run.y_variable);
    // A sign with no case gets SYSMIS instead of a division by zero.
    auto mean_rank = [](double sum, double count) { return count > 0 ? sum / count : SYSMIS; };
    // tails both selects the tail text and multiplies the normal upper tail of Z.
    const int tails = TailFactor(run.options);
    listing.Add(CatalogueText(kMeanRankHeading));
    listing.Add(FormatNumber(mean_rank(result.below_rank_sum, result.below), 14, 2) +
                FormatNumber(result.below, 9, 0) + CatalogueText(kMinusRanks) + y + " < " + x +
                ")");
    listing.Add(FormatNumber(mean_rank(result.above_rank_sum, result.above), 14, 2) +
                FormatNumber(result.above, 9, 0) + CatalogueText(kPlusRanks) + y + " > " + x + ")");
    listing.Add(FormatNumber(result.ties, 23, 0) + CatalogueText(kTiedRanks) + y + " = " + x + ")");
    listing.Add("                    " + Dashes(3));
    // The ties are added back to n, so the total counts every pair read.
    listing.Add(FormatNumber(result.n + result.ties, 23, 0) + CatalogueText(kTotalIndented));
    listing.Add("\r\n         Z = " + FormatNumber(result.z, 10, 4) + "          " +
                TailText(tails) + " P = " + FormatNumber(tails * NormalUpperTail(result.z), 6, 4));
    CloseWithCaseCount(run);
}

void ComputeSignTest(ProcedureRun& run) {
    Listing& listing = run.listing();
    const PairedValues pairs = ReadRunPairs(run);
    const SignTestResult result = SignTest(pairs.x, pairs.y);
    // When every pair ties, or there are no pairs, nothing is left to test, and the procedure
    // closes with SYSMIS and the case count.
    if (result.below + result.above == 0) {
        CheckStatistic(run.context(), SYSMIS);
        CloseWithCaseCount(run);
        return;
    }
    const std::string& x = Name(run, run.x_variable);
    const std::string& y = Name(run, run.y_variable);
    const int tails = TailFactor(run.options);
    // total counts every pair, ties included, for the Total line.
    const double total = result.below + result.above + result.ties;
    listing.Add(CatalogueText(kSignCases));
    listing.Add(FormatNumber(result.below, 20, 0) + CatalogueText(kMinusDiffs) + y + " < " + x +
                ")");
    listing.Add(FormatNumber(result.above, 20, 0) + CatalogueText(kPlusDiffs) + y + " > " + x +
                ")");
    listing.Add(FormatNumber(result.ties, 20, 0) + "  " + CatalogueText(kTies));
    listing.Add("                 " + Dashes(3));
    listing.Add(IntText(static_cast<long long>(total), 20) + "  " + CatalogueText(kTotal));
    // The probability is tails times the normal upper tail of Z, capped at 1 so that doubling a
    // tail above one half cannot print more than 1.
    listing.Add("\r\n          Z =" + FormatNumber(result.z, 8, 4) + "        " + TailText(tails) +
                " P =" + FormatNumber(std::min(tails * NormalUpperTail(result.z), 1.0), 8, 4));
    CloseWithCaseCount(run);
}

void ComputeMcNemar(ProcedureRun& run) {
    Listing& listing = run.listing();
    const double first = FieldNumber(run.options, kFirstValue);
    const double second = FieldNumber(run.options, kSecondValue);
    const PairedValues pairs = ReadRunPairs(run);
    // Maps a value to 0 for the first code, 1 for the second and -1 for any other; if both codes
    // are equal, the first test wins and the value goes to 0.
    auto category = [&](double value) { return value == first ? 0 : value == second ? 1 : -1; };
    std::int64_t counts[2][2] = {{0, 0}, {0, 0}};
    for (std::size_t i = 0; i < pairs.x.size(); ++i) {
        const int x = category(pairs.x[i]);
        const int y = category(pairs.y[i]);
        // Pairs in which either value is neither code are left out of the table.
        if (x >= 0 && y >= 0) ++counts[x][y];
    }
    // The table is listed before the check below, so it appears even when no statistic follows it.
    AddMcNemarTable(run, first, second, counts);
    // b and c are the discordant cells: X at the first code with Y at the second, and X at the
    // second with Y at the first.
    const std::int64_t b = counts[0][1];
    const std::int64_t c = counts[1][0];
    // If either discordant cell is empty, no statistic is computed; for example, b = 3 and c = 0
    // lists the table and then passes SYSMIS.
    if (b == 0 || c == 0) {
        CheckStatistic(run.context(), SYSMIS);
        CloseWithCaseCount(run);
        return;
    }
    const int tails = TailFactor(run.options);
    const McNemarResult result = McNemar(b, c, tails);
    // McNemar's exact flag chooses the line: the binomial tail probability alone, or the
    // chi-square with its tail probability.
    if (result.exact) {
        listing.Add("  " + WithTails(kBinomialTail, tails) +
                    FormatNumber(result.probability, 7, 4));
    } else {
        listing.Add(CatalogueText(kChi) + FormatNumber(result.chi_square, 7, 3) + "       " +
                    WithTails(kTailProbability, tails) + FormatNumber(result.probability, 7, 4));
    }
    CloseWithCaseCount(run);
}

void ComputeFriedman(ProcedureRun& run) {
    const AnalysisContext& context = run.context();
    bool analysed = false;
    // The X list is tried, then the Y list; a list of fewer than two variables is skipped, and
    // once the context is interrupted no further list is analysed.
    for (const std::vector<int>* list : {&context.x_positions, &context.y_positions}) {
        if (list->size() < 2 || run.context().interrupted) continue;
        AnalyseRelated(run, *list);
        analysed = true;
    }
    // Without a reading the frame closes the page with its no-valid-cases line.
    if (!analysed) AddCannotCalculate(run.listing(), catalogue::kOnlyOneVariable);
}

}  // namespace vorlant
