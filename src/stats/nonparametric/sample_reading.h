#pragma once

#include <string>
#include <vector>

#include "analysis/frame/procedure.h"

namespace vorlant {

class CaseMatrix;

// What the nonparametric tests take from the case matrix the reading filled, and the
// few texts every one of their listings shares.

// The Y values of the kept cases with the group each belongs to.
struct GroupedValues {
    std::vector<double> codes;   // the groups' codes
    std::vector<double> values;  // the test values
    std::vector<int> groups;     // index into `codes`, one per value

    // The values of one group, in reading order.
    std::vector<double> Group(int group) const;
};

// The cases whose group value (column 1) equals `first` (group 0) or `second` (group 1).
GroupedValues TwoGroups(const CaseMatrix& cases, int rows, double first, double second);

// The cases whose group value lies between the two codes, both included, one group per
// distinct code in ascending order. nullopt-like: `codes` empty when none is kept.
GroupedValues GroupRange(const CaseMatrix& cases, int rows, double first, double second);

// Columns 1 and 2 of the rows, X and Y apart.
struct PairedValues {
    std::vector<double> x;
    std::vector<double> y;
};
PairedValues ReadPairs(const CaseMatrix& cases, int rows);

// Column 1 of the rows.
std::vector<double> ReadColumn(const CaseMatrix& cases, int rows);

// The grouping variable's name, " = " and the value text of the code.
std::string GroupLabel(const ProcedureRun& run, double code);

// "1-tailed" or "2-tailed".
std::string TailText(int tails);

// A run of em dashes.
std::string Dashes(int count);

// "*** Vorlant cannot calculate this statistic because " and the reason's text.
void AddCannotCalculate(Listing& listing, int reason);

}  // namespace vorlant
