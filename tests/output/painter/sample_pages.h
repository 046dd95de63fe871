#pragma once

#include <string>
#include <vector>

#include "output/charts/chart_page.h"

namespace vorlant::testing {

// A chart page of every kind the procedures request, filled the way they fill the work
// area, with realistic data. Each has a short name for file names.
struct SamplePage {
    std::string name;
    ChartPage page;
};

std::vector<SamplePage> SamplePages();

// Pages shown with the view settings of the chart window's dialogs: 3-D, shadows, data
// labels, legend places, logarithmic axes, grid styles, crowded category labels.
std::vector<SamplePage> ViewVariants();

}  // namespace vorlant::testing
