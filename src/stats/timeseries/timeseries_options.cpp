#include "stats/timeseries/timeseries_options.h"

namespace vorlant {

OptionForm MakeTimeSeriesOptionsForm() {
    OptionForm form("Time series options", "TIME-SERIES");
    form.AddPage("Analysis");
    form.AddDropDownList("OnWhat", "&Unit:", "",
                         {"Observed data", "Fixed samples", "Moving samples"}, 0);
    form.AddSpinEdit("BinSize", "S&ize:", "", 2, 1, 1000);
    form.AddDropDownList("BinStat", "Statisti&c:", "", {"Mean", "Median"}, 0);
    form.AddCheckBox("TakeLog", "&Log transformation", "LOG", false);
    form.AddCheckBox("RemoveMean", "&Remove mean", "MEAN", false);
    form.AddCheckBox("TakeDifference", "&Difference", "DIFF", false);
    form.AddSpinEdit("NbDifferences", "&Number:", "@DIFF,=", 1, 1, 100);
    form.AddCheckBox("Seasonality", "&Seasonality", "SEASON", false);
    form.AddSpinEdit("NbSeasons", "Num&ber:", "@SEASON,=", 12, 1, 10000);
    form.AddCheckBox("ACF", "&ACF", "ACF", true);
    form.AddCheckBox("PACF", "&PACF plot", "PACF", true);
    form.AddSpinEdit("NBLag", "&Number of lags:", "LAG", 10, 1, 30);
    form.AddCheckBox("DescStat", "D&escriptive statistics", "", false);
    return form;
}

OptionForm MakeSingleCaseOptionsForm() {
    OptionForm form("Single case options", "SINGLE-CASE DESIGN");
    form.AddRadioGroup("Statistics", "Statistics:", ",BRIEF,DETAIL",
                       {"&None", "&Brief", "&Detailed"}, 0);
    form.AddCheckBox("CumulFrequency", "C&umulative frequency", "CUMUL", false);
    form.AddCheckBox("LogTransform", "&Log transformation", "LOG", false);
    return form;
}

OptionForm MakeSensitivityOptionsForm() {
    OptionForm form("Sensitivity analysis options", "SENSITIVITY");
    form.AddEdit("Value", "&Value:", "VALUE", "1", ControlKind::kNumberEdit);
    form.AddGroup("Scale orientation:");
    form.AddRadioButton("Orientation_Higher", "&Higher", "HIGH", true);
    form.AddRadioButton("Orientation_Lower", "&Lower", "LOW", false);
    form.EndGroup();
    form.AddCheckBox("SensitivityStats", "&Sensitivity statistics", "SSTAT", true);
    form.AddCheckBox("ErrorRateStats", "&Error rate statistics", "ESTAT", true);
    form.AddCheckBox("ROCCurve", "&ROC curve", "ROC", true);
    form.AddCheckBox("ErrorRateCurve", "Error rate &graph", "ERROR", false);
    return form;
}

}  // namespace vorlant
