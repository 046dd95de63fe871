/*
 * Declares the procedure registry's rows for the correlation family: correlation, rank association
 * matrix, partial correlation, repeated measure ANOVA and reliability. Each row ties a command
 * word, menu place, listing title, recorded variable layout, options form and compute function
 * together. All five rows share the same loop shape (kOwn), type guard (kBothLists) and case
 * reading (kByProcedure), so each compute function reads its own cases. The rows differ in what
 * they leave out. The repeated measure row has no command word, form or title, and only the
 * correlation and association rows name an option reader.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "stats/correlation/correlation_options.h"
#include "stats/correlation/correlation_procedures.h"
#include "stats/correlation/partial_correlation.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kCorrelationTitle = 360;  // "CORRELATION MATRIX: Pearson"
inline constexpr int kNparTitle = 355;         // "ASSOCIATION MATRIX: "
inline constexpr int kReliabilityTitle =
    414;  // "RELIABILITY ANALYSIS" The matrices record "Y by X" so that a
// replay keeps rows and columns apart.

inline constexpr ProcedureRow kCorrelationRow{
    .command_word = "CORRELATION",
    .lists = VariablePart::kOneList,
    .summary = "correlation matrix",
    .full_word = "CORRELATION",
    .dispatcher = "Correlation1Click",
    .menu = {"StatRegression", "&Correlation matrix...",
             "Pearson correlation matrix with significance"},
    .title = kCorrelationTitle,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeCorrelationOptionsForm,
    .compute = ComputeCorrelation,
    .read_options = SettleTailAndDeletionWords,
};

// Unlike the correlation row, this row sets no full word. It reuses the same option reader,
// SettleTailAndDeletionWords, so the two share their tail and deletion words.
inline constexpr ProcedureRow kNparMatrixRow{
    .command_word = "NPAR",
    .lists = VariablePart::kOneList,
    .summary = "nonparametric association matrix",
    .dispatcher = "Nparmatrix1Click",
    .menu = {"StatNonparametrics", "&Association matrix...",
             "Matrix of rank correlations and other association measures"},
    .title = kNparTitle,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeNparOptionsForm,
    .compute = ComputeNparMatrix,
    .read_options = SettleTailAndDeletionWords,
};

// The desktop's window of this procedure is the generic options dialog, with the
// controls typed into its "Controlling for:" field.
inline constexpr ProcedureRow kPartialCorrelationRow{
    .number = 55,
    .command_word = "PARTCORR",
    .lists = VariablePart::kOneList,
    .summary = "partial correlation matrix",
    .dispatcher = "PartCorrelation",
    .menu = {"StatRegression", "&Partial correlations...",
             "Correlations with control variables partialled out"},
    .variables = RecordedVariables::kOwnChoice,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakePartialCorrelationOptionsForm,
    .compute = ComputePartialCorrelation,
};

// Shown in the menu only through the custom menu file; it has no script command.
inline constexpr ProcedureRow kRepeatedMeasureRow{
    .dispatcher = "RepeatedMeasure1Click",
    .menu = {"StatComparison", "&Repeated measure ANOVA...",
             "Repeated measure analysis of variance of two raters", true},
    .variables = RecordedVariables::kNone,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .compute = ComputeRepeatedMeasure,
};

// The reliability row sets no read_options, so only the correlation and association rows go
// through SettleTailAndDeletionWords.
inline constexpr ProcedureRow kReliabilityRow{
    .command_word = "RELIABILITY",
    .lists = VariablePart::kOneList,
    .summary = "reliability analysis",
    .full_word = "RELIABILITY",
    .dispatcher = "Reliability1Click",
    .menu = {"StatScales", "&Reliability...",
             "Scale reliability, item-total statistics and split halves"},
    .title = kReliabilityTitle,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeReliabilityOptionsForm,
    .compute = ComputeReliability,
};

}  // namespace vorlant
