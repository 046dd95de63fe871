#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stats/glm/glm_design.h"
#include "stats/glm/glm_model.h"
#include "stats/regression/least_squares.h"

namespace vorlant {
namespace {

// The NIST StRD one-way analysis of variance sets through the GLM engine (one factor,
// effect-coded), against NIST's certified values (multiple precision, in
// anova_certified.csv beside the log relative error R 4.2's lm() reaches on each). The
// data are read as doubles, as the program reads a table, and that reading sets the
// limit: SmLs04-06 and AtmWtAg store values such as 1000000.4 and 107.8681568, whose
// deviations keep about ten digits, SmLs07-09 values near 1e12 + .4 only four. The
// floors are the digits of NIST's difficulty classes that the doubles allow; R's own
// figures fall within .25 of ours either way.
std::string Fixture(const std::string& name) {
    return std::string(VORLANT_TEST_FIXTURES) + "/nist/" + name;
}

struct Certified {
    double value = 0;
    double r_lre = 0;
};

std::map<std::string, std::map<std::string, Certified>> ReadCertified() {
    std::ifstream file(Fixture("anova_certified.csv"));
    std::string line;
    std::getline(file, line);
    std::map<std::string, std::map<std::string, Certified>> sets;
    while (std::getline(file, line)) {
        std::stringstream fields(line);
        std::string dataset, statistic, value, r_lre;
        std::getline(fields, dataset, ',');
        std::getline(fields, statistic, ',');
        std::getline(fields, value, ',');
        std::getline(fields, r_lre, ',');
        sets[dataset][statistic] = {std::stod(value), std::stod(r_lre)};
    }
    return sets;
}

// -log10 of the relative error, capped at 15 as NIST's table is.
double LogRelativeError(double value, double certified) {
    if (value == certified) return 15;
    const double error =
        certified == 0 ? std::fabs(value) : std::fabs(value - certified) / std::fabs(certified);
    return std::min(15.0, -std::log10(error));
}

// The results of one set, by NIST's names.
std::map<std::string, double> Analyse(const std::string& dataset) {
    std::ifstream file(Fixture(dataset + ".csv"));
    std::string line;
    std::getline(file, line);  // GROUP,Y
    std::vector<std::vector<double>> cases;
    GlmVariable group;
    group.name = "GROUP";
    while (std::getline(file, line)) {
        const std::size_t comma = line.find(',');
        // Read as doubles, as the program reads a table.
        const double g = std::stod(line.substr(0, comma));
        const double y = std::stod(line.substr(comma + 1));
        cases.push_back({g, y});
        if (LevelIndex(group.levels, g) < 0) {
            group.levels.insert(std::lower_bound(group.levels.begin(), group.levels.end(), g), g);
        }
    }
    const GlmDesign design({group}, {});
    RegressionData data(design.columns());
    std::vector<long double> row(static_cast<std::size_t>(design.response()));
    for (const auto& values : cases) {
        design.FillRow(values, row);
        row.back() = values.back();
        data.AddCase(row, 1);
    }
    const CrossProducts products = ComputeCrossProducts(data);
    const GlmFit fit = FitGlm(design, products, data.cases(), false);
    const GlmStep& factor = fit.steps.at(kFinalOrder - 1);
    const GlmStep& final_step = fit.steps.back();
    const double between = factor.block.ss;
    const double within = final_step.residual_ss;
    const double ms_between = between / factor.block.df;
    const double ms_within = within / static_cast<double>(final_step.error_df);
    return {{"ss_between", between},
            {"ms_between", ms_between},
            {"f_statistic", ms_between / ms_within},
            {"ss_within", within},
            {"ms_within", ms_within},
            {"r_squared", between / fit.total_ss},
            {"residual_sd", std::sqrt(ms_within)}};
}

class NistAnova : public ::testing::TestWithParam<const char*> {};

TEST_P(NistAnova, ReachesTheCertifiedDigits) {
    const auto certified = ReadCertified();
    const std::string dataset = GetParam();
    const auto& values = certified.at(dataset);
    ASSERT_EQ(values.size(), 7u);
    const auto results = Analyse(dataset);
    const bool lower =
        dataset == "SiRstv" || dataset == "SmLs01" || dataset == "SmLs02" || dataset == "SmLs03";
    const bool higher = dataset == "SmLs07" || dataset == "SmLs08" || dataset == "SmLs09";
    const double floor = lower ? 12.5 : higher ? 3.5 : 9.5;
    for (const auto& [statistic, expected] : values) {
        const double lre = LogRelativeError(results.at(statistic), expected.value);
        EXPECT_GE(lre, floor) << dataset << " " << statistic << ": " << results.at(statistic)
                              << " against " << expected.value << " (R reaches " << expected.r_lre
                              << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, NistAnova,
                         ::testing::Values("SiRstv", "SmLs01", "SmLs02", "SmLs03", "SmLs04",
                                           "SmLs05", "SmLs06", "SmLs07", "SmLs08", "SmLs09",
                                           "AtmWtAg"));

}  // namespace
}  // namespace vorlant
