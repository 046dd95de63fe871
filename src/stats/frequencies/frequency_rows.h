#pragma once

#include "analysis/frame/procedure.h"
#include "stats/frequencies/frequency_options.h"
#include "stats/frequencies/frequency_procedures.h"

namespace vorlant {

// The procedure table's rows of this family.

inline constexpr int kFrequencyTitle = 962;          // "FREQUENCIES:"
inline constexpr int kDescriptivesTitle = 49;        // "DESCRIPTIVES"
inline constexpr int kResponseFrequencyTitle = 548;  // "MULTIPLE RESPONSE FREQUENCIES:"

inline constexpr ProcedureRow kFrequencyRow{
    .number = 0,
    .command_word = "FREQUENCY",
    .dispatcher = "Frequency1click",
    .title = kFrequencyTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeFrequencyOptionsForm,
    .compute = ComputeFrequency,
    .read_options = ReadFrequencyTableWords,
    .write_options = AddFrequencyTableWords,
    .prepare = CollectStrings,
};

inline constexpr ProcedureRow kDescriptivesRow{
    .command_word = "DESC",
    .dispatcher = "Descriptives2Click",
    .title = kDescriptivesTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kOnce,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .compute = ComputeDescriptives,
};

inline constexpr ProcedureRow kResponseFrequencyRow{
    .number = 45,
    .command_word = "MRESPONSE FREQUENCY",
    .dispatcher = "MultFreq1Click",
    .title = kResponseFrequencyTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeResponseFrequencyOptionsForm,
    .compute = ComputeResponseFrequencies,
    .read_options = ReadFrequencyTableWords,
    .write_options = AddFrequencyTableWords,
    .prepare = CollectStrings,
};

}  // namespace vorlant
