/*
 * Builds the fixed set of chart pages that the painter and export tests draw. Each builder fills a
 * ChartPage's type, titles and data matrices, sets axes and options on its record, and applies the
 * new-page rules last. Random-looking data comes from seeded generators, so every call yields
 * identical pages. SamplePages rebuilds all pages on each call in a fixed order under fixed names,
 * and ViewVariants copies some of them by name and changes their view settings. Tests look samples
 * up by these names, so renaming one breaks them.
 */
#include "sample_pages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "output/charts/chart_axis.h"
#include "output/charts/chart_book.h"
#include "platform/base/missing_values.h"

namespace vorlant::testing {
namespace {

// Reproducible normal deviates: the program's linear congruential generator feeding
// the Box-Muller transform.
class NormalSource {
public:
    explicit NormalSource(std::uint32_t seed) : seed_(seed) {}

    // The multiply-add wraps modulo 2^32 through unsigned overflow. Adding 0.5 before dividing by
    // 2^32 keeps the result strictly between 0 and 1, so log(u) in Next stays finite.
    double Uniform() {
        seed_ = seed_ * 134775813U + 1U;
        return (static_cast<double>(seed_) + 0.5) / 4294967296.0;
    }
    // Each call uses two uniform draws and returns one deviate, so the order of all draws fixes
    // every later value.
    double Next(double mean, double sd) {
        double u = Uniform();
        double v = Uniform();
        return mean + sd * std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
    }

private:
    // The whole generator state: two sources with the same seed give the same sequence.
    std::uint32_t seed_;
};

// Cells are addressed from 1. The column count comes from the first row, and an empty list gives a
// 0-by-0 matrix.
CaseMatrix Rows(const std::vector<std::vector<double>>& rows) {
    int columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    CaseMatrix matrix(static_cast<int>(rows.size()), columns);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            matrix.Set(static_cast<int>(r + 1), static_cast<int>(c + 1), rows[r][c]);
        }
    }
    return matrix;
}

CaseMatrix Column(const std::vector<double>& values) {
    CaseMatrix matrix(static_cast<int>(values.size()), 1);
    for (std::size_t i = 0; i < values.size(); ++i)
        matrix.Set(static_cast<int>(i + 1), 1, values[i]);
    return matrix;
}

struct Moments {
    double mean = 0;
    double variance = 0;
    double minimum = 0;
    double maximum = 0;
};

// Variance divides by n minus 1. It needs at least two values, because min_element is dereferenced
// and n minus 1 is a divisor.
Moments MomentsOf(const std::vector<double>& values) {
    Moments m;
    for (double v : values) m.mean += v;
    m.mean /= static_cast<double>(values.size());
    for (double v : values) m.variance += (v - m.mean) * (v - m.mean);
    m.variance /= static_cast<double>(values.size() - 1);
    m.minimum = *std::min_element(values.begin(), values.end());
    m.maximum = *std::max_element(values.begin(), values.end());
    return m;
}

// A page as AddGpage leaves it.
ChartPage Page(ChartType type, std::vector<std::string> titles, CaseMatrix data1,
               CaseMatrix data2 = CaseMatrix(0, 0)) {
    ChartPage page;
    page.record.set_type(type);
    page.titles = std::move(titles);
    // There is at least one series even for a matrix without columns. The point count is the row
    // count, which some builders override afterwards.
    page.record.set_series_count(std::max(1, data1.columns()));
    page.record.set_point_count(data1.rows());
    page.data1 = std::move(data1);
    page.data2 = std::move(data2);
    return page;
}

// Every builder calls this last, after its own record settings, so the rules see the final type
// and axes.
void Finish(ChartPage& page) {
    ApplyNewPageRules(page.record, ChartPreferences());
}

std::vector<double> Normals(std::uint32_t seed, int count, double mean, double sd) {
    NormalSource source(seed);
    std::vector<double> values;
    // Each value is rounded to two decimals; for example 171.2468 becomes 171.25.
    for (int i = 0; i < count; ++i) values.push_back(std::round(source.Next(mean, sd) * 100) / 100);
    return values;
}

SamplePage Pie() {
    ChartPage page =
        Page(ChartType::kPie,
             {"", "", "Piechart of Satisfaction with the service", "", "Very satisfied",
              "Satisfied", "Neutral", "Dissatisfied", "Very dissatisfied"},
             Column({41, 67, 30, 14, 6}));
    Finish(page);
    return {"01-pie", std::move(page)};
}

SamplePage Histogram() {
    // 240 heights with mean 172 and standard deviation 9, from seed 7.
    std::vector<double> values = Normals(7, 240, 172, 9);
    Moments m = MomentsOf(values);
    // data2 holds one row of figures computed from the raw values: mean, sample variance, the
    // count 240, minimum and maximum.
    ChartPage page = Page(ChartType::kHistogram,
                          {"Frequency", "", "Frequency distribution of HEIGHT", "Body height (cm)"},
                          Column(values), Rows({{m.mean, m.variance, 240, m.minimum, m.maximum}}));
    // Replaces the 240 that Page took from the row count.
    page.record.set_point_count(14);
    page.record.set_option_b(1);
    page.record.set_flags(2);
    // 145 to 201 in steps of 4 spans 14 steps, matching the point count set above.
    page.record.SetHorizontalAxis(145, 201, 4);
    Finish(page);
    return {"02-histogram-normal", std::move(page)};
}

SamplePage Bars(ChartType type, std::string name) {
    ChartPage page = Page(type,
                          {"Frequency", "", "Bar chart of REGION", "Region of residence", "North",
                           "North-East", "East", "South-East", "South", "West", "Capital district"},
                          Column({38, 21, 45, 17, 29, 33, 12}));
    // The largest count, 45, stays under the axis top of 50.
    page.record.SetVerticalAxis(0, 50, 5);
    Finish(page);
    return {std::move(name), std::move(page)};
}

SamplePage Pareto() {
    std::vector<double> counts = {48, 31, 22, 14, 9, 6};
    // The sum of the counts: 48 + 31 + 22 + 14 + 9 + 6 = 130.
    double total = 130;
    std::vector<std::vector<double>> rows;
    double cumulative = 0;
    for (double count : counts) {
        cumulative += count;
        // Each row holds the count and the cumulative percentage, from 48 and 36.9 in the first
        // row to 6 and 100 in the last.
        rows.push_back({count, 100 * cumulative / total});
    }
    ChartPage page =
        Page(ChartType::kBarsWithLine,
             {"Frequency", "Percentage", "Pareto chart of COMPLAINT", "Kind of complaint",
              "Late delivery", "Damaged", "Wrong item", "Billing", "Rude staff", "Other"},
             Rows(rows));
    // The axis top equals the total, so the bars and the percentage line share one scale.
    page.record.SetVerticalAxis(0, 130, 13);
    Finish(page);
    return {"04-pareto", std::move(page)};
}

SamplePage Cumulative() {
    std::vector<double> values = Normals(11, 60, 50, 12);
    std::sort(values.begin(), values.end());
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Equal values keep only their last rank; for sorted 3, 5, 5, 7 the rows are (3, 1), (5,
        // 3) and (7, 4).
        if (i + 1 < values.size() && values[i + 1] == values[i]) continue;
        rows.push_back({values[i], static_cast<double>(i + 1)});
    }
    ChartPage page =
        Page(ChartType::kLine, {"Frequency", "", "Cumulative distribution of SCORE", "Test score"},
             Rows(rows));
    // With 60 values, the cumulative count ends at the axis top of 60.
    page.record.SetVerticalAxis(0, 60, 6);
    Finish(page);
    return {"05-cumulative", std::move(page)};
}

SamplePage ProbabilityPlot() {
    std::vector<double> values = Normals(19, 150, 0, 1);
    for (double& v : values) v = v + 0.25 * v * v;  // skewed, so the plot bends
    std::sort(values.begin(), values.end());
    Moments m = MomentsOf(values);
    std::vector<std::vector<double>> rows;
    for (std::size_t i = 0; i < values.size(); ++i) {
        double z = (values[i] - m.mean) / std::sqrt(m.variance);
        // Each row pairs the fraction rank/n with the normal distribution function of the
        // standardized value, since 0.5·erfc(−z/√2) is Φ(z). For example, z = 0 gives 0.5.
        rows.push_back({static_cast<double>(i + 1) / values.size(),
                        0.5 * std::erfc(-z / std::numbers::sqrt2)});
    }
    ChartPage page =
        Page(ChartType::kProbabilityPlot,
             {"Expected value", "", "Normal probability plot of REACTION TIME", "Observed value"},
             Rows(rows));
    page.record.SetHorizontalAxis(0, 1, 0.1);
    page.record.SetVerticalAxis(0, 1, 0.1);
    Finish(page);
    return {"06-probability-plot", std::move(page)};
}

// The style goes to option A and the 3-D choice to option B. SamplePages pairs styles 0 to 4 with
// the names clustered, overlap, stacked, percent and lines. Rows are the four age groups and
// columns the three opinions, while the titles list the opinions before the age groups.
SamplePage Crosstab(int style, bool three_d, std::string name) {
    ChartPage page =
        Page(ChartType::kCrosstabBars,
             {"Frequency", "", "Bar chart of OPINION by AGEGROUP", "Opinion", "Agree", "Undecided",
              "Disagree", "Under 30", "30 to 49", "50 to 64", "65 and over"},
             Rows({{34, 12, 9}, {41, 18, 22}, {25, 15, 31}, {14, 11, 27}}));
    page.record.set_option_a(style);
    page.record.set_option_b(three_d ? 1 : 0);
    page.record.SetVerticalAxis(0, 50, 5);
    Finish(page);
    return {std::move(name), std::move(page)};
}

SamplePage DualHistogram(ChartType type, std::string name) {
    std::vector<double> men = Normals(23, 90, 78, 11);
    std::vector<double> women = Normals(29, 70, 66, 10);
    // Every cell starts missing. The second group has 20 fewer values, so rows 71 to 90 of column
    // 2 stay SYSMIS.
    CaseMatrix data(90, 2, SYSMIS);
    for (int i = 0; i < 90; ++i) data.Set(i + 1, 1, men[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 70; ++i) data.Set(i + 1, 2, women[static_cast<std::size_t>(i)]);
    Moments a = MomentsOf(men);
    Moments b = MomentsOf(women);
    ChartPage page =
        Page(type, {"Frequency", "SEX", "Dual histogram of WEIGHT by SEX", "", "Men", "Women"},
             std::move(data),
             Rows({{a.mean, a.variance, 90, a.minimum, a.maximum},
                   {b.mean, b.variance, 70, b.minimum, b.maximum}}));
    // Replaces the 90 rows Page counted. 40 to 112 in steps of 6 spans 12 steps, matching it.
    page.record.set_point_count(12);
    page.record.set_option_b(1);
    page.record.SetHorizontalAxis(40, 112, 6);
    Finish(page);
    return {std::move(name), std::move(page)};
}

SamplePage Means(ChartType type, bool linked, std::string name) {
    // Each row holds a group's mean and standard error. Bars get an axis from zero, and points a
    // narrower one from 45 to 70.
    ChartPage page = Page(type,
                          {"", "", "Mean and standard error of SCORE", "TREATMENT", "Placebo",
                           "Low dose", "Medium dose", "High dose"},
                          Rows({{52.3, 2.1}, {55.8, 2.4}, {61.2, 1.9}, {63.9, 2.6}}));
    page.record.set_option_b(linked ? 1 : 0);
    if (type == ChartType::kMeansBars) {
        page.record.SetVerticalAxis(0, 70, 7);
    } else {
        page.record.SetVerticalAxis(45, 70, 2.5);
    }
    Finish(page);
    return {std::move(name), std::move(page)};
}

SamplePage Deviation() {
    ChartPage page = Page(ChartType::kGroupBars,
                          {"Deviation from the mean", "", "Deviation chart of INCOME", "REGION",
                           "North", "East", "South", "West", "Centre"},
                          Column({-4.2, 2.8, -1.1, 5.6, -3.1}));
    // The symmetric axis covers values from -4.2 to 5.6 on both sides of zero.
    page.record.SetVerticalAxis(-7, 7, 1);
    Finish(page);
    return {"11-deviation", std::move(page)};
}

SamplePage Scatter(int curve_type, std::string name) {
    NormalSource noise(31);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 80; ++i) {
        // x is uniform on 1 to 10. The uniform and normal draws share one source in a fixed order
        // per point, so reordering them changes every point.
        double x = 1 + 9 * noise.Uniform();
        double y = curve_type == 0 ? 12 + 3.1 * x + noise.Next(0, 3)
                                   : 40 - 9 * x + 0.9 * x * x + noise.Next(0, 2.5);
        rows.push_back({std::round(x * 100) / 100, std::round(y * 100) / 100});
    }
    // The first three entries repeat the coefficients used to generate y: 12 and 3.1, or 40, -9
    // and 0.9.
    std::vector<double> fit = curve_type == 0 ? std::vector<double>{12, 3.1, 0, 0, 0, 0, 0}
                                              : std::vector<double>{40, -9, 0.9, 0, 0, 0, 1};
    ChartPage page = Page(ChartType::kScatter,
                          {"SALES", "",
                           curve_type == 0 ? "SALES = 12.00 + (3.10 * ADVERTS)"
                                           : "YIELD = 40.0 + (-9.0 * DOSE) + (0.9 * DOSE^2)",
                           curve_type == 0 ? "ADVERTS" : "DOSE"},
                          Rows(rows), Rows({fit}));
    // Page received SALES in slot 0 for both curves, and the quadratic one gets YIELD here.
    page.titles[0] = curve_type == 0 ? "SALES" : "YIELD";
    page.record.set_option_b(1);
    Finish(page);
    return {std::move(name), std::move(page)};
}

SamplePage Residuals() {
    NormalSource noise(37);
    std::vector<std::vector<double>> rows;
    for (int i = 0; i < 60; ++i) {
        // Residuals are clamped to -1.2 to 2.4, the same limits passed to
        // StandardizedResidualRange below, so that axis is derived from the data's exact extremes.
        rows.push_back({20 + 30 * noise.Uniform(), std::clamp(noise.Next(0, 1), -1.2, 2.4)});
    }
    ChartPage page = Page(ChartType::kScatter,
                          {"STANDARDIZED RESIDUALS", "", "Residual plot", "PREDICTED"}, Rows(rows));
    auto [low, high] = StandardizedResidualRange(-1.2, 2.4);
    page.record.SetVerticalAxis(low, high, 1);
    Finish(page);
    return {"12c-residuals", std::move(page)};
}

SamplePage Roc() {
    std::vector<std::vector<double>> rows = {{0, 0}};
    double fpf = 0;
    double sensitivity = 0;
    for (int i = 1; i <= 24; ++i) {
        // Each step adds 0.9/24 = 0.0375, plus 0.012 on every third step. After 24 steps the
        // fraction reaches 0.9 + 8·0.012 = 0.996, and min caps it at 1.
        fpf = std::min(1.0, fpf + 0.9 / 24 + (i % 3 == 0 ? 0.012 : 0));
        // For example, fpf = 0.5 gives 1 − 0.5^3.2, about 0.89, so the curve lies above the
        // diagonal.
        sensitivity = std::min(1.0, 1 - std::pow(1 - fpf, 3.2));
        rows.push_back({fpf, sensitivity});
    }
    // Closes the curve at (1, 1), as the first row opened it at (0, 0).
    rows.push_back({1, 1});
    ChartPage page = Page(
        ChartType::kRoc, {"Sensitivity", "", "ROC Curve of MARKER", "1 - Specificity"}, Rows(rows));
    page.record.set_flags(8);
    page.record.set_series_count(2);
    page.record.SetHorizontalAxis(0, 1, 0.1);
    page.record.SetVerticalAxis(0, 1, 0.1);
    Finish(page);
    return {"14-roc", std::move(page)};
}

SamplePage ErrorRate() {
    std::vector<std::vector<double>> rows;
    // x runs from 10 to 90 in steps of 5, giving 17 rows.
    for (int x = 10; x <= 90; x += 5) {
        // Two logistic curves: the first rises through 50 at x = 55 and the second falls through
        // 50 at x = 40. The fourth column is always 0.
        double negatives = 100 / (1 + std::exp(-(x - 55) / 8.0));
        double positives = 100 - 100 / (1 + std::exp(-(x - 40) / 9.0));
        rows.push_back({static_cast<double>(x), negatives, positives, 0});
    }
    ChartPage page =
        Page(ChartType::kErrorRate,
             {"Percentage of error", "", "Error rate curves of MARKER", "MARKER"}, Rows(rows));
    page.record.set_flags(8);
    // Replaces the four series Page counted from the columns.
    page.record.set_series_count(3);
    page.record.SetHorizontalAxis(10, 90, 10);
    page.record.SetVerticalAxis(0, 100, 10);
    Finish(page);
    return {"15-error-rate", std::move(page)};
}

SamplePage BoxPlot() {
    // Q1, median, Q3 and whisker ends per group, as middle and half-width pairs.
    auto row = [](double w1, double q1, double median, double q3, double w2) {
        // For example, row(900, 1400, 1650, 1900, 2500) gives 1650, 250, 1650, 1700 and 800.
        return std::vector<double>{(q1 + q3) / 2, (q3 - q1) / 2, median, (w1 + w2) / 2,
                                   (w2 - w1) / 2};
    };
    // Each data2 row starts with a group number from 1 to 4 and a value beyond that group's
    // whiskers, such as 8800 in group 4 above its 5000, or 600 in group 3 below its 1300.
    ChartPage page = Page(
        ChartType::kBoxPlot,
        {"Monthly income", "", "Box-&-Whiskers plot of Monthly income", "Education", "Primary",
         "Secondary", "College", "University"},
        Rows({row(900, 1400, 1650, 1900, 2500), row(1100, 1700, 2050, 2400, 3300),
              row(1300, 2100, 2500, 2900, 3900), row(1500, 2600, 3100, 3700, 5000)}),
        Rows({{1, 3100, 1}, {1, 4200, 2}, {2, 4100, 1}, {4, 6900, 1}, {4, 8800, 2}, {3, 600, 1}}));
    // The top of 9000 holds the highest listed value, 8800. The horizontal axis from 0 to 4.5
    // leaves room around groups 1 to 4.
    page.record.SetVerticalAxis(0, 9000, 1000);
    page.record.SetHorizontalAxis(0, 4.5, 1);
    Finish(page);
    return {"17-box-plot", std::move(page)};
}

SamplePage TimeSeries() {
    NormalSource noise(41);
    int n = 48;
    std::vector<double> series;
    for (int i = 1; i <= n; ++i) {
        // A sine wave around 100, a rise of 0.3 per step and normal noise with a standard
        // deviation of 3.5.
        series.push_back(100 + 8 * std::sin(i / 4.0) + 0.3 * i + noise.Next(0, 3.5));
    }
    CaseMatrix data(n, 2);
    for (int i = 1; i <= n; ++i) {
        double sum = 0;
        int count = 0;
        // A centred window of up to five points, cut at both ends: i = 1 averages points 1 to 3,
        // and i = 24 averages points 22 to 26.
        for (int j = std::max(1, i - 2); j <= std::min(n, i + 2); ++j) {
            sum += series[static_cast<std::size_t>(j - 1)];
            ++count;
        }
        data.Set(i, 1, series[static_cast<std::size_t>(i - 1)]);
        data.Set(i, 2, sum / count);
    }
    Moments m = MomentsOf(series);
    double sd = std::sqrt(m.variance);
    ChartPage page = Page(ChartType::kTimeSeries,
                          {"DEMAND", "", "Time series of DEMAND\r\n(moving average = 5)", "Time"},
                          std::move(data), Column({m.mean, 3 * sd, 99.7, sd}));
    page.record.set_flags(8);
    page.record.set_series_count(2);
    page.record.set_option_a(3);
    page.record.set_option_b(1);
    page.record.set_byte80(1);
    page.record.set_float_setting(99.7f);
    // n / 10 is integer division, so the axis from 0 to 49 steps by 4.
    page.record.SetHorizontalAxis(0, n + 1, n / 10);
    page.record.SetVerticalAxis(70, 140, 7);
    Finish(page);
    return {"18-time-series", std::move(page)};
}

SamplePage SingleCase() {
    NormalSource noise(43);
    std::vector<std::vector<double>> rows;
    double previous_smooth = 0;
    for (int i = 1; i <= 30; ++i) {
        // The phase code is 1 for cases 1 to 8, 2 for cases 9 to 20, and 1 again for cases 21 to
        // 30.
        double code = i <= 8 ? 1 : i <= 20 ? 2 : 1;
        // In phase 2 the level climbs 0.25 per case from 9. In phase 1 it grows 0.05 per case from
        // 4.
        double level = code == 1 ? 4 + 0.05 * i : 9 + 0.25 * (i - 8);
        double y = std::round((level + noise.Next(0, 1.1)) * 10) / 10;
        // Exponential smoothing that starts at the first value; each later value keeps 0.6 of the
        // previous smooth and takes 0.4 of the new value.
        previous_smooth = i == 1 ? y : 0.6 * previous_smooth + 0.4 * y;
        rows.push_back({code, y, previous_smooth});
    }
    ChartPage page =
        Page(ChartType::kSingleCase,
             {"Correct answers", "", "Single-case experimental design (regression slope)", "PHASE"},
             Rows(rows), Column({8.1, 4.2, 95, 2.1}));
    page.record.set_flags(1);
    page.record.set_option_a(1);
    page.record.set_option_b(3);
    page.record.set_byte80(1);
    page.record.set_byte81(1);
    // 0 to 16 in steps of 1.6 gives ten steps.
    page.record.SetVerticalAxis(0, 16, 1.6);
    Finish(page);
    return {"19-single-case", std::move(page)};
}

SamplePage ExchangeSeries() {
    NormalSource noise(47);
    int n = 36;
    // All six columns start missing, and columns 4 to 6 are filled only in the loop's last
    // periods.
    CaseMatrix data(n, 6, SYSMIS);
    for (int i = 1; i <= n; ++i) {
        double observed = 50 + 10 * std::sin(i * std::numbers::pi / 6) + 0.4 * i;
        data.Set(i, 1, observed + noise.Next(0, 1.5));
        data.Set(i, 2, observed);
        // The noisy value is read back with Get, so the noise is drawn once and column 3 is
        // exactly column 1 minus column 2.
        data.Set(i, 3, data.Get(i, 1) - observed);
        // Periods 25 to 36 get a value 0.5 above the curve and two more 6 below and 6 above it.
        if (i > 24) {
            data.Set(i, 4, observed + 0.5);
            data.Set(i, 5, observed - 6);
            data.Set(i, 6, observed + 6);
        }
    }
    ChartPage page = Page(ChartType::kExchangeSeries,
                          {"", "", "Univariate time series", "Period", "Observed", "Fitted",
                           "Residual", "Forecast", "Lower limit", "Upper limit"},
                          std::move(data));
    page.record.set_secondary_type(3);
    page.record.set_series_count(6);
    page.record.set_byte81(12);
    Finish(page);
    return {"20-exchange-series", std::move(page)};
}

}  // namespace

// Rebuilds every page on each call, and the fixed seeds make repeated calls identical. Tests
// iterate this order and look pages up by these names.
std::vector<SamplePage> SamplePages() {
    std::vector<SamplePage> pages;
    pages.push_back(Pie());
    pages.push_back(Histogram());
    pages.push_back(Bars(ChartType::kBars, "03-bars"));
    pages.push_back(Pareto());
    pages.push_back(Cumulative());
    pages.push_back(ProbabilityPlot());
    pages.push_back(Crosstab(0, false, "07a-crosstab-clustered"));
    pages.push_back(Crosstab(1, false, "07b-crosstab-overlap"));
    pages.push_back(Crosstab(2, false, "07c-crosstab-stacked"));
    pages.push_back(Crosstab(3, false, "07d-crosstab-percent"));
    pages.push_back(Crosstab(4, false, "07e-crosstab-lines"));
    pages.push_back(Crosstab(0, true, "07f-crosstab-3d"));
    pages.push_back(DualHistogram(ChartType::kDualHistogram, "08-dual-histogram"));
    pages.push_back(Means(ChartType::kMeansBars, false, "09-means-bars"));
    pages.push_back(Means(ChartType::kMeansPoints, true, "10-means-points"));
    pages.push_back(Deviation());
    pages.push_back(Scatter(0, "12a-scatter-linear"));
    pages.push_back(Scatter(1, "12b-scatter-quadratic"));
    pages.push_back(Residuals());
    pages.push_back(Roc());
    pages.push_back(ErrorRate());
    pages.push_back(BoxPlot());
    pages.push_back(TimeSeries());
    pages.push_back(SingleCase());
    pages.push_back(ExchangeSeries());
    pages.push_back(
        DualHistogram(ChartType::kDualHistogramHorizontal, "21-dual-histogram-horizontal"));
    pages.push_back(Bars(ChartType::kHorizontalBars, "22-horizontal-bars"));
    return pages;
}

}  // namespace vorlant::testing

namespace vorlant::testing {

std::vector<SamplePage> ViewVariants() {
    std::vector<SamplePage> pages;
    std::vector<SamplePage> all = SamplePages();
    // Returns a copy of the named sample, or a default SamplePage when no sample has that name.
    auto find = [&](const std::string& name) {
        for (const SamplePage& sample : all) {
            if (sample.name == name) return sample;
        }
        return SamplePage{};
    };

    SamplePage pie = find("01-pie");
    pie.name = "v1-pie-3d-labels";
    pie.page.view.three_d = true;
    pie.page.view.shadow = true;
    pie.page.view.labels = DataLabels::kLabelAndPercent;
    pie.page.record.set_legend_location(LegendLocation::kBottom);
    pages.push_back(pie);

    SamplePage bars = find("03-bars");
    bars.name = "v2-bars-3d-values";
    bars.page.view.three_d = true;
    bars.page.view.shadow = true;
    bars.page.view.labels = DataLabels::kValue;
    pages.push_back(bars);

    SamplePage crowded = find("03-bars");
    crowded.name = "v3-bars-crowded-labels";
    std::vector<double> counts;
    // Keeps the first four titles and drops the seven region labels, which the loop replaces with
    // 24 long labels.
    crowded.page.titles.resize(4);
    for (int i = 1; i <= 24; ++i) {
        // Counts are 5 + (7i mod 23), so they lie between 5 and 27: i = 1 gives 12 and i = 3 gives
        // 26.
        counts.push_back(5 + (i * 7) % 23);
        crowded.page.titles.push_back("Municipality of district number " + std::to_string(i));
    }
    CaseMatrix data(24, 1);
    for (int i = 1; i <= 24; ++i) data.Set(i, 1, counts[static_cast<std::size_t>(i - 1)]);
    crowded.page.data1 = data;
    pages.push_back(crowded);

    SamplePage logarithmic = find("12a-scatter-linear");
    logarithmic.name = "v4-scatter-log-dashed-grid";
    logarithmic.page.view.left.logarithmic = true;
    logarithmic.page.view.left.grid = GridStyle::kDashed;
    logarithmic.page.view.bottom.grid = GridStyle::kDotted;
    logarithmic.page.record.set_option_b(0);
    pages.push_back(logarithmic);

    SamplePage series = find("20-exchange-series");
    series.name = "v5-series-legend-top-inverted";
    series.page.record.set_legend_location(LegendLocation::kTop);
    series.page.view.legend_inverted = true;
    series.page.record.set_option_b(1);
    pages.push_back(series);

    SamplePage orthogonal = find("07c-crosstab-stacked");
    orthogonal.name = "v6-stacked-orthogonal-3d";
    orthogonal.page.view.three_d = true;
    // ORs in the orthogonal bit, so the option bits already set stay set.
    orthogonal.page.record.set_option_bits(orthogonal.page.record.option_bits() |
                                           kOptionBitOrthogonal);
    pages.push_back(orthogonal);
    return pages;
}

}  // namespace vorlant::testing
