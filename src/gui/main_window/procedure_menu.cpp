/*
 * Lists the items of the Statistics submenus. Each item has the key of the submenu it belongs to,
 * a caption, and the name of the procedure dispatcher that runs it. AvailableProcedureItems picks
 * out one submenu's items, keeping the table order and leaving out any whose dispatcher
 * FindDispatcher does not find. As a result, a procedure with no registered dispatcher never
 * appears in the menu.
 */
#include "gui/main_window/procedure_menu.h"

#include "shell/procedures/procedure_table.h"

namespace vorlant {
namespace {

// The first field is compared with == against the submenu key, so it must match the kProcedures
// entry names of the main menu exactly, case included. The third field is passed unchanged to
// FindDispatcher. Within a submenu, items appear in table order.
constexpr ProcedureMenuItem kItems[] = {
    {"StatDescriptives", "&Frequencies...", "Frequency1click"},
    {"StatDescriptives", "&Descriptives...", "Descriptives2Click"},
    {"StatDescriptives", "&List data...", "List2Click"},
    {"StatTables", "&Contingency table...", "Contigency1Click"},
    {"StatTables", "&Inter-raters agreement...", "Interraters1Click"},
    {"StatTables", "&Banner tables...", "Banner1Click"},
    {"StatComparison", "&Breakdown...", "Breakdown2Click"},
    {"StatComparison", "&T-test...", "Ttest1Click"},
    {"StatComparison", "&Oneway ANOVA...", "Oneway1Click"},
    {"StatComparison", "&GLM ANOVA/ANCOVA...", "GLMAnova1Click"},
    {"StatComparison", "&Repeated measure ANOVA...", "RepeatedMeasure1Click"},
    {"StatRegression", "&Correlation matrix...", "Correlation1Click"},
    {"StatRegression", "&Simple regression...", "Regression1Click"},
    {"StatRegression", "&Multiple regression...", "Multipleregression1Click"},
    {"StatTimeSeries", "&Time-series...", "Timeseries1Click"},
    {"StatTimeSeries", "&Single-case design...", "Singlecasedesign1Click"},
    {"StatTimeSeries", "Sensitivity (&ROC)...", "Sensitivity1Click"},
    {"StatScales", "&Reliability...", "Reliability1Click"},
    {"StatScales", "&Item analysis...", "Item1Click"},
    {"StatNonparametrics", "&Binomial test...", "Binomial1Click"},
    {"StatNonparametrics", "One sample &chi-square...", "Chisquare1Click"},
    {"StatNonparametrics", "R&uns test...", "Runstest1Click"},
    {"StatNonparametrics", "&McNemar test...", "McNemar1Click"},
    {"StatNonparametrics", "Mann-&Whitney...", "MannWhithney1Click"},
    {"StatNonparametrics", "W&ilcoxon test...", "Wilcoxon1Click"},
    {"StatNonparametrics", "&Sign test...", "Signtest1Click"},
    {"StatNonparametrics", "Kolmogorov-Smirnov &one sample...", "KS1Click"},
    {"StatNonparametrics", "Kolmogorov-Smirnov &two samples...", "KS2Click"},
    {"StatNonparametrics", "M&oses test...", "Mosestest1Click"},
    {"StatNonparametrics", "&Kruskal-Wallis...", "KruskallWallis1Click"},
    {"StatNonparametrics", "M&edian test...", "Mediantest1Click"},
    {"StatNonparametrics", "&Friedman...", "Friedman1Click"},
    {"StatNonparametrics", "&Association matrix...", "Nparmatrix1Click"},
    {"StatMultipleResponses", "&Frequencies...", "MultFreq1Click"},
    {"StatMultipleResponses", "&Crosstab...", "MultContingency1Click"},
    {"StatMultipleResponses", "&Inter-raters...", "MultInterRaters1Click"},
    {"StatBootstrap", "&One variable...", "Bootstrap1Click"},
    {"StatBootstrap", "&Two variables...", "Bootstrap2Click"},
    {"StatBootstrap", "&Full analysis...", "Fullanalysis1Click"},
    {"StatBootstrap", "&Extraction...", "Extract1Click"},
    {"StatOther", "&Factor analysis...", "EFA1Click"},
    {"StatOther", "&Logistic regression...", "Logistic1Click"},
    {"StatOther", "&Nonlinear regression...", "NonLin1Click"},
    {"StatOther", "&Cluster analysis...", "Cluster1Click"},
    {"StatOther", "C&orrespondence analysis...", "Corresp1Click"},
    {"StatOther", "Principal &coordinates...", "PCO1Click"},
    {"StatOther", "&Principal components...", "PCA1Click"},
    {"StatOther", "&Diversity index...", "Diversity1Click"},
};

}  // namespace

// Returns every item, including those whose dispatcher is not registered.
std::span<const ProcedureMenuItem> ProcedureMenuItems() {
    return kItems;
}

// Example: for "StatBootstrap" the four items are checked in table order, and if FindDispatcher
// returned nullptr for "Extract1Click" only the first three would be returned. An unknown submenu
// key gives an empty vector.
std::vector<ProcedureMenuItem> AvailableProcedureItems(std::string_view submenu) {
    std::vector<ProcedureMenuItem> items;
    for (const ProcedureMenuItem& item : kItems) {
        if (item.submenu == submenu && FindDispatcher(item.dispatcher) != nullptr) {
            // The copies hold string_views into the static literals of kItems, so they stay valid
            // after the vector is returned.
            items.push_back(item);
        }
    }
    return items;
}

}  // namespace vorlant
