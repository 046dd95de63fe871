#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

struct Listing;

// One point of the plot: horizontal value, vertical value.
struct PlotPoint {
    double x = 0;
    double y = 0;
};

// The scatterplot written into the listing: 61 columns by 21 levels, each cell showing
// how many cases fall into it (1-9, then letters by ranges), the fitted curve `curve`
// marked with bullets in the cells left blank, the titles centred along both axes.
void AddTextScatterplot(Listing& listing, const std::vector<PlotPoint>& points,
                        const std::function<double(double)>& curve,
                        const std::string& horizontal_title, const std::string& vertical_title);

// The symbol of a cell holding `count` cases; blank above 30000.
std::string_view CountSymbol(long long count);

// The decimals of an axis's labels for its `step` and `start`.
int LabelDecimals(double step, double start);

}  // namespace vorlant
