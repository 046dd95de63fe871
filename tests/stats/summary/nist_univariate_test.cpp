/*
 * Checks provisional-means accumulation against the certified NIST univariate sets: each column is
 * read from a fixture file and fed through Accumulate and FinishVariance, and LogRelativeError
 * scores the resulting mean and standard deviation in agreeing digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "stats/summary/statistics_record.h"

namespace vorlant {
namespace {

// The NIST StRD univariate sets with their certified mean and standard deviation
// (computed by NIST in multiple precision). Accuracy is the log relative error.
struct CertifiedSet {
    const char* name;
    double mean;
    double sd;
    // The fewest digits the standard deviation must reach; the mean is held to 14.
    double least_sd_digits;  // what provisional means in double storage reach
};

const CertifiedSet kSets[] = {
    {"PiDigits", 4.53480000000000, 2.86733906028871, 13},
    {"Lottery", 518.958715596330, 291.699727470969, 13},
    {"Lew", -177.435000000000, 277.332168044316, 13},
    {"Mavro", 2.00185600000000, 0.000429123454003053, 11},
    {"Michelso", 299.852400000000, 0.0790105478190518, 11},
    {"NumAcc1", 10000002, 1, 13},
    {"NumAcc2", 1.2, 0.1, 13},
    {"NumAcc3", 1000000.2, 0.1, 9},
    {"NumAcc4", 10000000.2, 0.1, 8},
};

double LogRelativeError(double computed, double certified) {
    // An exact match returns the cap at once, since log10 of a zero error is infinite.
    if (computed == certified) return 15;
    // Computed 1.0001 against 1 gives a relative error of 1e-4, so 4 digits.
    return std::min(15.0, -std::log10(std::fabs(computed - certified) / std::fabs(certified)));
}

std::vector<double> ReadColumn(const std::string& name) {
    std::ifstream file(std::string(VORLANT_TEST_FIXTURES) + "/nist/" + name + ".csv");
    std::vector<double> values;
    std::string line;
    std::getline(file, line);  // the name line
    while (std::getline(file, line)) {
        // A missing file reads nothing and leaves the vector empty, which the test's assertion
        // reports.
        if (!line.empty()) values.push_back(std::stod(line));
    }
    return values;
}

TEST(NistUnivariateTest, MeanAndStandardDeviationByProvisionalMeans) {
    for (const CertifiedSet& set : kSets) {
        const std::vector<double> values = ReadColumn(set.name);
        ASSERT_FALSE(values.empty()) << set.name;
        StatisticsRecord record;
        for (double x : values) Accumulate(record, x);
        // Turns the sum of squared deviations into the variance, so its root is the standard
        // deviation.
        FinishVariance(record);
        EXPECT_GE(LogRelativeError(record.mean, set.mean), 14) << set.name;
        EXPECT_GE(LogRelativeError(std::sqrt(record.deviations), set.sd), set.least_sd_digits)
            << set.name << " sd " << std::sqrt(record.deviations);
    }
}

}  // namespace
}  // namespace vorlant
