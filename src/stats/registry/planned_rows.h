/*
 * Defines the compile-time ProcedureRow constants that procedure_registry.cpp places into
 * kRegistry. Each row can give a script command word, the shape of its variable lists, a help
 * summary, the word FULL accepts, a dispatcher name, a menu entry and which variables are
 * recorded. The menu entry holds a submenu, a caption whose & marks the access key, and a hint.
 * Designated initializers must follow ProcedureRow's member order, so any field a row leaves out
 * takes that type's default.
 */
#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The rows of the procedures still to be built: what scripts, help and the menu need to
// name them. A family that is built replaces its rows here by complete ones in its own
// folder.

inline constexpr ProcedureRow kBannerRow{
    .command_word = "BANNER",
    .lists = VariablePart::kTwoLists,
    .summary = "banner tables",
    .dispatcher = "Banner1Click",
    .menu = {"StatTables", "&Banner tables...",
             "Several variables tabulated against several break variables"},
    .variables = RecordedVariables::kYByX,
};
// This row sits in the StatBootstrap submenu. MenuRows orders that submenu by each row's position
// in kRegistry, not by the order of this file.
inline constexpr ProcedureRow kFullAnalysisRow{
    .command_word = "FULL",
    .lists = VariablePart::kByProcedure,
    .summary = "a procedure with full resampling",
    .dispatcher = "Fullanalysis1Click",
    .menu = {"StatBootstrap", "&Full analysis...",
             "A whole procedure rerun on bootstrap resamples"},
    .variables = RecordedVariables::kNone,
};
// Only the rows here that set full_word (LOGISTIC, FACTOR, PCA, PCO, CORRES, DIVERSITY) give FULL
// a word of their own. FullAnalysisRows keeps only the rows whose full_word is non-empty.
inline constexpr ProcedureRow kLogisticRow{
    .command_word = "LOGISTIC",
    .lists = VariablePart::kTwoLists,
    .summary = "logistic regression",
    .full_word = "LOGISTIC",
    .dispatcher = "Logistic1Click",
    .menu = {"StatOther", "&Logistic regression...", "Logistic regression by the external module"},
    .variables = RecordedVariables::kYByX,
};
inline constexpr ProcedureRow kFactorRow{
    .command_word = "FACTOR",
    .lists = VariablePart::kOneList,
    .summary = "factor analysis",
    .full_word = "FACTOR",
    .dispatcher = "EFA1Click",
    .menu = {"StatOther", "&Factor analysis...",
             "Exploratory factor analysis by the external module"},
};
// Only the dispatcher, menu entry and recorded variables are set here. No command word, summary or
// full word is given, so only FindDispatcher and MenuRows have a value of this row's own to find
// it by.
inline constexpr ProcedureRow kNonlinearRow{
    .dispatcher = "NonLin1Click",
    .menu = {"StatOther", "&Nonlinear regression...",
             "Nonlinear regression by the external module"},
    .variables = RecordedVariables::kNone,
};
// Item analysis is the only row in this file placed in StatScales. The other external-module rows
// share StatOther.
inline constexpr ProcedureRow kItemAnalysisRow{
    .command_word = "ITEM",
    .lists = VariablePart::kOneList,
    .summary = "item analysis",
    .dispatcher = "Item1Click",
    .menu = {"StatScales", "&Item analysis...", "Item analysis by the external module"},
};
inline constexpr ProcedureRow kPrincipalComponentsRow{
    .command_word = "PCA",
    .lists = VariablePart::kOneList,
    .summary = "principal components",
    .full_word = "PCA",
    .dispatcher = "PCA1Click",
    .menu = {"StatOther", "&Principal components...",
             "Principal components by the external module"},
};
inline constexpr ProcedureRow kPrincipalCoordinatesRow{
    .command_word = "PCO",
    .lists = VariablePart::kOneList,
    .summary = "principal coordinates",
    .full_word = "PCO",
    .dispatcher = "PCO1Click",
    .menu = {"StatOther", "Principal &coordinates...",
             "Principal coordinates by the external module"},
};
// The command word CORANAL differs from the word FULL uses, CORRES. Every other row here that sets
// full_word repeats its command word.
inline constexpr ProcedureRow kCorrespondenceRow{
    .command_word = "CORANAL",
    .lists = VariablePart::kOneList,
    .summary = "correspondence analysis",
    .full_word = "CORRES",
    .dispatcher = "Corresp1Click",
    .menu = {"StatOther", "C&orrespondence analysis...",
             "Correspondence analysis by the external module"},
};
// This is the only row here with VariablePart::kNone, so its command takes no variable list.
inline constexpr ProcedureRow kDiversityRow{
    .command_word = "DIVERSITY",
    .lists = VariablePart::kNone,
    .summary = "diversity analysis",
    .full_word = "DIVERSITY",
    .dispatcher = "Diversity1Click",
    .menu = {"StatOther", "&Diversity index...", "Diversity indices by the external module"},
    .variables = RecordedVariables::kNone,
};
inline constexpr ProcedureRow kClusterRow{
    .command_word = "CLUSTER",
    .lists = VariablePart::kOneList,
    .summary = "cluster analysis",
    .dispatcher = "Cluster1Click",
    .menu = {"StatOther", "&Cluster analysis...", "Cluster analysis by the external module"},
};

}  // namespace vorlant
