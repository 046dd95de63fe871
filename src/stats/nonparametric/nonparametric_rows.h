/*
 * Registers each nonparametric test as a constexpr ProcedureRow that the procedure registry reads.
 * A row gives the test's command word, menu entry and listing title, how its variables are
 * recorded, how the run loops and reads cases, and which option form and compute function it uses.
 * Two-list rows all carry catalogue::kBy, record Y by X, run once per pair and read the pair of
 * each case. One-list rows other than Friedman run once per variable and read one variable. Only
 * the binomial, runs and one-sample KS rows add read_options and write_options hooks, because
 * their cut-off or distribution choices carry numbers that the per-control words cannot hold.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/nonparametric/nonparametric_options.h"
#include "stats/nonparametric/nonparametric_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family. Two-sample, k-group and paired tests
// run once per Y-X pair (X the grouping or first variable); one-sample tests once per
// variable; Friedman once over the list.
inline constexpr ProcedureRow kBinomialRow{
    .command_word = "BINOMIAL",
    .lists = VariablePart::kOneList,
    .summary = "binomial test",
    .full_word = "BINOMIAL",
    .dispatcher = "Binomial1Click",
    .menu = {"StatNonparametrics", "&Binomial test...", "Binomial test of a proportion"},
    .title = 408,  // "BINOMIAL TEST:"
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kOneVariable,
    .make_form = MakeBinomialOptionsForm,
    .compute = ComputeBinomial,
    .read_options = ReadBinomialCutoffWords,
    .write_options = AddBinomialCutoffWords,
};

// Has no option hooks. ComputeChiSquareTest reads its category values and expected frequencies as
// free text from the form's Values and Freq fields, and takes each run of digits there as one
// number.
inline constexpr ProcedureRow kChiSquareRow{
    .command_word = "CHISQUARE",
    .lists = VariablePart::kOneList,
    .summary = "chi-square test",
    .full_word = "CHISQUARE",
    .dispatcher = "Chisquare1Click",
    .menu = {"StatNonparametrics", "One sample &chi-square...",
             "Chi-square test of observed against expected frequencies"},
    .title = 409,  // "ONE SAMPLE CHI-SQUARE TEST:"
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kOneVariable,
    .make_form = MakeChiSquareOptionsForm,
    .compute = ComputeChiSquareTest,
};

// The hooks carry the cut-off together with its value, as in VALUE=3. ComputeRuns takes that
// number through RunsCutoffValue and uses it only when the Cutoff choice is neither mean nor
// median.
inline constexpr ProcedureRow kRunsRow{
    .command_word = "RUNS",
    .lists = VariablePart::kOneList,
    .summary = "runs test",
    .full_word = "RUNS",
    .dispatcher = "Runstest1Click",
    .menu = {"StatNonparametrics", "R&uns test...", "Runs test of randomness"},
    .title = 410,  // "RUNS TEST:"
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kOneVariable,
    .make_form = MakeRunsOptionsForm,
    .compute = ComputeRuns,
    .read_options = ReadRunsCutoffWords,
    .write_options = AddRunsCutoffWords,
};

// Grouped with the two-list tests although its samples are related. Each case supplies a Y and an
// X value read as a pair, and the test runs once for every Y-X pair the two lists give.
inline constexpr ProcedureRow kMcNemarRow{
    .command_word = "MCNEMAR",
    .lists = VariablePart::kTwoLists,
    .summary = "McNemar test",
    .full_word = "MCNEMAR",
    .dispatcher = "McNemar1Click",
    .menu = {"StatNonparametrics", "&McNemar test...",
             "McNemar test of change in two related samples"},
    .title = 411,  // "McNEMAR TEST:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeMcNemarOptionsForm,
    .compute = ComputeMcNemar,
};

// X is the grouping variable. The run frame reads the Y and X of each case into columns 1 and 2
// before ComputeMannWhitney sees them.
inline constexpr ProcedureRow kMannWhitneyRow{
    .command_word = "MANN",
    .lists = VariablePart::kTwoLists,
    .summary = "Mann-Whitney test",
    .full_word = "MANN",
    .dispatcher = "MannWhithney1Click",
    .menu = {"StatNonparametrics", "Mann-&Whitney...",
             "Mann-Whitney test of two independent samples"},
    .title = 31,  // "MANN-WHITNEY U - WILCOXON RANK SUM W TEST:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeMannWhitneyOptionsForm,
    .compute = ComputeMannWhitney,
};

// Has the same row shape as the independent-sample tests. Whether X groups the cases or is the
// other member of a pair is settled only inside the compute function.
inline constexpr ProcedureRow kWilcoxonRow{
    .command_word = "WILCOXON",
    .lists = VariablePart::kTwoLists,
    .summary = "Wilcoxon test",
    .full_word = "WILCOXON",
    .dispatcher = "Wilcoxon1Click",
    .menu = {"StatNonparametrics", "W&ilcoxon test...",
             "Wilcoxon signed-rank test of two related samples"},
    .title = 32,  // "WILCOXON MATCHED-PAIRS SIGNED-RANKS TEST:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeWilcoxonOptionsForm,
    .compute = ComputeWilcoxon,
};

// Matches the Wilcoxon row field for field in lists, by_word, variables, loop, guard and reading.
// Only the words, menu, title, form and compute function differ.
inline constexpr ProcedureRow kSignRow{
    .command_word = "SIGN",
    .lists = VariablePart::kTwoLists,
    .summary = "sign test",
    .full_word = "SIGN",
    .dispatcher = "Signtest1Click",
    .menu = {"StatNonparametrics", "&Sign test...", "Sign test of two related samples"},
    .title = 33,  // "SIGN TEST:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeSignOptionsForm,
    .compute = ComputeSignTest,
};

// The distribution hooks carry parameters such as NORMAL(50,10). ComputeKs1 reads them from the
// Value1 and Value2 fields and, where those are blank, falls back to the sample's mean and
// deviation or to its minimum and maximum.
inline constexpr ProcedureRow kKs1Row{
    .command_word = "KS1",
    .lists = VariablePart::kOneList,
    .summary = "Kolmogorov-Smirnov test, one sample",
    .full_word = "KS1",
    .dispatcher = "KS1Click",
    .menu = {"StatNonparametrics", "Kolmogorov-Smirnov &one sample...",
             "Kolmogorov-Smirnov test of one sample against a distribution"},
    .title = 132,  // "KOLMOGOROV-SMIRNOV GOODNESS OF FIT TEST:"
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kOneVariable,
    .make_form = MakeKs1OptionsForm,
    .compute = ComputeKs1,
    .read_options = ReadDistributionWords,
    .write_options = AddDistributionWords,
};

// Two independent samples. Unlike KS1, this row sets no read_options or write_options hook.
inline constexpr ProcedureRow kKs2Row{
    .command_word = "KS2",
    .lists = VariablePart::kTwoLists,
    .summary = "Kolmogorov-Smirnov test, two samples",
    .full_word = "KS2",
    .dispatcher = "KS2Click",
    .menu = {"StatNonparametrics", "Kolmogorov-Smirnov &two samples...",
             "Kolmogorov-Smirnov test of two independent samples"},
    .title = 34,  // "KOLMOGOROV-SMIRNOV TWO SAMPLES TEST:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeKs2OptionsForm,
    .compute = ComputeKs2,
};

// The form's EXTENDED choice, read through ExtendedMedianTest, decides whether every group between
// the two codes enters the test.
inline constexpr ProcedureRow kMedianRow{
    .command_word = "MEDIAN",
    .lists = VariablePart::kTwoLists,
    .summary = "median test",
    .full_word = "MEDIAN",
    .dispatcher = "Mediantest1Click",
    .menu = {"StatNonparametrics", "M&edian test...", "Median test of independent samples"},
    .title = 37,  // "MEDIAN TEST:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeMedianOptionsForm,
    .compute = ComputeMedianTest,
};

// The form holds the number of outliers dropped at each end of the control group, read through
// OutliersToRemove.
inline constexpr ProcedureRow kMosesRow{
    .command_word = "MOSES",
    .lists = VariablePart::kTwoLists,
    .summary = "Moses test",
    .full_word = "MOSES",
    .dispatcher = "Mosestest1Click",
    .menu = {"StatNonparametrics", "M&oses test...", "Moses test of extreme reactions"},
    .title = 35,  // "MOSES TEST OF EXTREME REACTIONS:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeMosesOptionsForm,
    .compute = ComputeMoses,
};

// command_word and full_word are different strings in this row, unlike every other row that sets
// full_word, so anything matching either one must use the spelling written here.
inline constexpr ProcedureRow kKruskalWallisRow{
    .command_word = "KRUSKAL",
    .lists = VariablePart::kTwoLists,
    .summary = "Kruskal-Wallis test",
    .full_word = "KRUSKALL",
    .dispatcher = "KruskallWallis1Click",
    .menu = {"StatNonparametrics", "&Kruskal-Wallis...",
             "Kruskal-Wallis test of independent samples"},
    .title = 36,  // "KRUSKAL-WALLIS 1-WAY ANOVA:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .make_form = MakeKruskalWallisOptionsForm,
    .compute = ComputeKruskalWallis,
};

// The only row with no form, no full_word and no option hooks. It loops once over the whole list,
// records Y with X rather than Y by X, and leaves case reading to ComputeFriedman itself.
inline constexpr ProcedureRow kFriedmanRow{
    .command_word = "FRIEDMAN",
    .lists = VariablePart::kOneList,
    .summary = "Friedman test",
    .dispatcher = "Friedman1Click",
    .menu = {"StatNonparametrics", "&Friedman...", "Friedman test of related samples"},
    .title = 260,  // "FRIEDMAN ANOVA:"
    .variables = RecordedVariables::kYWithX,
    .loop = LoopShape::kOnce,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .compute = ComputeFriedman,
};

}  // namespace vorlant
