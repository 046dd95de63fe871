#pragma once

#include "analysis/frame/procedure.h"
#include "stats/correlation/correlation_options.h"
#include "stats/correlation/correlation_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family. The matrices record "Y by X" so that a
// replay keeps rows and columns apart.

inline constexpr ProcedureRow kCorrelationRow{
    .command_word = "CORRELATION",
    .lists = VariablePart::kOneList,
    .summary = "correlation matrix",
    .full_word = "CORRELATION",
    .dispatcher = "Correlation1Click",
    .menu = {"StatRegression", "&Correlation matrix...",
             "Pearson correlation matrix with significance"},
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeCorrelationOptionsForm,
    .compute = ComputeCorrelation,
    .read_options = SettleTailAndDeletionWords,
};

inline constexpr ProcedureRow kNparMatrixRow{
    .command_word = "NPAR",
    .lists = VariablePart::kOneList,
    .summary = "nonparametric association matrix",
    .dispatcher = "Nparmatrix1Click",
    .menu = {"StatNonparametrics", "&Association matrix...",
             "Matrix of rank correlations and other association measures"},
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeNparOptionsForm,
    .compute = ComputeNparMatrix,
    .read_options = SettleTailAndDeletionWords,
};

inline constexpr ProcedureRow kReliabilityRow{
    .command_word = "RELIABILITY",
    .lists = VariablePart::kOneList,
    .summary = "reliability analysis",
    .full_word = "RELIABILITY",
    .dispatcher = "Reliability1Click",
    .menu = {"StatScales", "&Reliability...",
             "Scale reliability, item-total statistics and split halves"},
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeReliabilityOptionsForm,
    .compute = ComputeReliability,
};

}  // namespace vorlant
