#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats/regression/least_squares.h"

namespace vorlant {
namespace {

// The NIST StRD linear least-squares sets against their certified values (NIST, multiple
// precision). Each value must reach at least the log relative error that R 4.2's lm()
// reaches on it (column r_lre of regression_certified.csv, copied from the NIST table of
// R's results; NA where lm() gave no value, e.g. the column it dropped from Filip).
struct NistModel {
    const char* name;
    int degree;  // polynomial in X of this degree; 0: the columns as they stand
    bool with_intercept;
};

const NistModel kModels[] = {
    {"Norris", 1, true},   {"Pontius", 2, true},  {"NoInt1", 1, false},  {"NoInt2", 1, false},
    {"Filip", 10, true},   {"Longley", 0, true},  {"Wampler1", 5, true}, {"Wampler2", 5, true},
    {"Wampler3", 5, true}, {"Wampler4", 5, true}, {"Wampler5", 5, true},
};

// What lm() may miss by and we may not: where R gave no value we still ask for six digits.
constexpr double kFloorWithoutR = 6;

std::string Fixture(const std::string& name) {
    return std::string(VORLANT_TEST_FIXTURES) + "/nist/" + name;
}

std::vector<std::vector<long double>> ReadRows(const std::string& name) {
    std::ifstream file(Fixture(name + ".csv"));
    std::string line;
    std::getline(file, line);  // names
    std::vector<std::vector<long double>> rows;
    while (std::getline(file, line)) {
        std::stringstream fields(line);
        std::string field;
        std::vector<long double> row;
        while (std::getline(fields, field, ',')) row.push_back(std::stold(field));
        rows.push_back(row);
    }
    return rows;
}

// Y first in the files; the data keep the predictors first and the response last.
RegressionData ReadData(const NistModel& model) {
    const auto rows = ReadRows(model.name);
    const int predictors =
        model.degree > 0 ? model.degree : static_cast<int>(rows.front().size()) - 1;
    RegressionData data(predictors);
    std::vector<long double> values(static_cast<std::size_t>(predictors + 1));
    for (const auto& row : rows) {
        for (int c = 0; c < predictors; ++c) {
            values[static_cast<std::size_t>(c)] =
                model.degree > 0 ? std::pow(row[1], c + 1) : row[static_cast<std::size_t>(c + 1)];
        }
        values.back() = row[0];
        data.AddCase(values, 1);
    }
    return data;
}

struct Certified {
    std::string value;
    std::string r_lre;
};

std::map<std::string, Certified> ReadCertified(const std::string& dataset) {
    std::ifstream file(Fixture("regression_certified.csv"));
    std::string line;
    std::getline(file, line);
    std::map<std::string, Certified> values;
    while (std::getline(file, line)) {
        std::stringstream fields(line);
        std::string set, statistic, value, lre;
        std::getline(fields, set, ',');
        std::getline(fields, statistic, ',');
        std::getline(fields, value, ',');
        std::getline(fields, lre, ',');
        if (set == dataset) values[statistic] = {value, lre};
    }
    return values;
}

// The significant digits a certified value is written with (15, sometimes 16).
int SignificantDigits(const std::string& certified) {
    int digits = 0;
    bool leading = true;
    for (char c : certified) {
        if (c == 'E' || c == 'e') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return std::max(digits, 1);
}

// The computed value is compared at the precision the certified value is written with:
// the true value's digits beyond it are no error.
long double ToDigits(long double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*Le", digits - 1, value);
    return std::strtold(text, nullptr);
}

double LogRelativeError(long double computed, long double certified) {
    if (computed == certified) return 15;
    const long double error = certified == 0
                                  ? std::fabs(computed)
                                  : std::fabs(computed - certified) / std::fabs(certified);
    return std::min(15.0, static_cast<double>(-std::log10(error)));
}

// The fit by reflections, or as the procedures fit (from the cross products where they
// keep the digits).
enum class Path { kReflections, kProcedures };

std::map<std::string, long double> Computed(const NistModel& model, Path path) {
    const RegressionData data = ReadData(model);
    std::vector<int> columns;
    for (int c = 1; c <= data.predictors(); ++c) columns.push_back(c);
    const LeastSquaresFit fit = path == Path::kProcedures
                                    ? FitRegression(data, ComputeCrossProducts(data), columns)
                                    : FitLeastSquares(data, columns, model.with_intercept);
    std::map<std::string, long double> values;
    if (model.with_intercept) {
        values["b0"] = fit.intercept;
        values["sd_b0"] = fit.intercept_error;
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string index = std::to_string(i + 1);
        values["b" + index] = fit.coefficients[i];
        values["sd_b" + index] = fit.standard_errors[i];
    }
    const auto k = static_cast<long double>(columns.size());
    values["residual_sd"] = std::sqrt(fit.ResidualMeanSquare());
    values["r_squared"] = fit.RSquare();
    values["df_regression"] = k;
    values["ss_regression"] = fit.RegressionSs();
    values["ms_regression"] = fit.RegressionSs() / k;
    values["f_statistic"] = fit.RegressionSs() / k / fit.ResidualMeanSquare();
    values["df_residual"] = static_cast<long double>(fit.residual_df);
    values["ss_residual"] = fit.residual_ss;
    values["ms_residual"] = fit.ResidualMeanSquare();
    return values;
}

void ExpectCertifiedDigits(const NistModel& model,
                           const std::map<std::string, Certified>& certified,
                           const std::map<std::string, long double>& computed, const char* path) {
    double lowest = 15;
    for (const auto& [statistic, entry] : certified) {
        ASSERT_TRUE(computed.contains(statistic)) << model.name << " " << statistic;
        const long double value = computed.at(statistic);
        if (entry.value == "Infinity") {
            // An exact fit: nothing is left over, so F has no finite value.
            EXPECT_TRUE(!std::isfinite(value) || value > 1e25L) << model.name << " F " << value;
            continue;
        }
        const double floor = entry.r_lre == "NA" ? kFloorWithoutR : std::stod(entry.r_lre);
        const double lre = LogRelativeError(ToDigits(value, SignificantDigits(entry.value)),
                                            std::stold(entry.value));
        EXPECT_GE(lre, floor) << model.name << " " << path << " " << statistic << " computed "
                              << static_cast<double>(value) << " certified " << entry.value;
        lowest = std::min(lowest, lre);
    }
    ::testing::Test::RecordProperty(std::string("lowest_lre_") + path, std::to_string(lowest));
}

class NistRegressionTest : public ::testing::TestWithParam<NistModel> {};

TEST_P(NistRegressionTest, ReachesAtLeastRsDigitsOnEveryCertifiedValue) {
    const NistModel& model = GetParam();
    const auto certified = ReadCertified(model.name);
    ASSERT_FALSE(certified.empty()) << model.name;
    for (Path path : {Path::kReflections, Path::kProcedures}) {
        // The procedures always fit an intercept.
        if (path == Path::kProcedures && !model.with_intercept) continue;
        ExpectCertifiedDigits(model, certified, Computed(model, path),
                              path == Path::kProcedures ? "procedures" : "reflections");
    }
}

std::string SetName(const ::testing::TestParamInfo<NistModel>& set) {
    return set.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sets, NistRegressionTest, ::testing::ValuesIn(kModels), SetName);

}  // namespace
}  // namespace vorlant
