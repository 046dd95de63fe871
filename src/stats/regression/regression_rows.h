#pragma once

#include "analysis/frame/procedure.h"
#include "stats/regression/regression_options.h"
#include "stats/regression/regression_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kMultipleRegressionTitle = 406;  // "MULTIPLE REGRESSION: "

inline constexpr ProcedureRow kMultipleRegressionRow{
    .command_word = "MULTREG",
    .lists = VariablePart::kTwoLists,
    .summary = "multiple regression",
    .full_word = "MULTREG",
    .dispatcher = "Multipleregression1Click",
    .menu = {"StatRegression", "&Multiple regression...",
             "Multiple, hierarchical and stepwise regression"},
    .title = kMultipleRegressionTitle,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerY,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeMultipleRegressionOptionsForm,
    .compute = ComputeMultipleRegression,
};

}  // namespace vorlant
