#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "analysis/context/listing.h"
#include "core/options/option_form.h"

namespace vorlant {

// "Partial correlation" (`TOpPartCorr`), saved under "PARTIAL CORRELATION". The control
// variables are an edit here, so that the desktop's dialog and a script set them alike.
OptionForm MakePartialCorrelationOptionsForm();

// A symmetric matrix of correlations, row-major.
struct CorrelationGrid {
    std::size_t size = 0;
    std::vector<double> values;

    double At(std::size_t i, std::size_t j) const { return values[i * size + j]; }
    double& At(std::size_t i, std::size_t j) { return values[i * size + j]; }
};

// `ComputePartial`: from the zero-order matrix, each control in turn (indexes into the
// matrix) partialled out of every cell that involves neither it nor the diagonal. A
// cell whose variable is perfectly correlated with a control becomes SYSMIS, and stays
// so under later controls.
CorrelationGrid ComputePartial(const CorrelationGrid& zero_order,
                               const std::vector<std::size_t>& controls);

// What the partial listing shows.
struct PartialDisplay {
    bool probability = false;
    int tails = 1;
    bool confidence = false;
    int level = 95;
    int precision = 4;
    bool empty_line = true;
};

PartialDisplay PartialDisplayFromForm(const OptionForm& form);

// The control names of the CONTROL text: names parted by blanks or commas, quotes
// dropped, upper case.
std::vector<std::string> ControlNames(const std::string& text);

// The lines OK writes: the controls, the grid rows (the names, then per variable its
// coefficients, probabilities, interval and an empty row as asked) and the legend.
// `cases` is the number of listwise cases N.
void AddPartialListing(Listing& listing, const CorrelationGrid& partial,
                       const std::vector<std::string>& names,
                       const std::vector<std::string>& control_names, double cases,
                       const PartialDisplay& display);

}  // namespace vorlant
