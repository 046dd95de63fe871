#include "stats/regression/text_scatterplot.h"

#include <cmath>

#include "analysis/context/listing.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

constexpr int kLines = 23;
constexpr int kWidth = 63;
constexpr int kLevels = 20;
constexpr std::string_view kDash = "\u2014";    // character 151 of Windows-1252
constexpr std::string_view kBullet = "\u2022";  // character 149
constexpr std::string_view kBlank = " ";

struct Axis {
    double start = 0;
    double step = 1;
};

// The smallest step of 1, 2 or 5 times a power of ten whose 20 intervals, from the
// multiple of the step at or below `lo`, reach beyond `hi`.
Axis RoundAxis(double lo, double hi) {
    // A zero or reversed range is widened by 1 so the logarithm below stays defined.
    if (hi <= lo) hi = lo + 1;
    // Example: lo = 3, hi = 47 gives power 1; steps 1 and 2 reach only 23 and 42, while step 5
    // from start 0 reaches 100, so the result is {0, 5}.
    double power = std::pow(10.0, std::floor(std::log10((hi - lo) / kLevels)));
    for (int tries = 0; tries < 8; ++tries, power *= 10) {
        for (double unit : {1.0, 2.0, 5.0}) {
            const double step = unit * power;
            const double start = std::floor(lo / step) * step;
            if (start + kLevels * step > hi) return {start, step};
        }
    }
    // Fallback when eight decades of steps all fall short: an unrounded step from lo.
    return {lo, (hi - lo) / kLevels};
}

bool LabelLine(int line) {
    // Every fifth line from 2 to 22 gets a value label and a '+' tick on the left border.
    return line == 2 || line == 7 || line == 12 || line == 17 || line == 22;
}

// The grid's cells, line by line (1..23), position by position (1..63).
using Grid = std::vector<std::vector<std::string_view>>;

Grid EmptyGrid() {
    Grid grid(kLines + 1, std::vector<std::string_view>(kWidth + 1, kBlank));
    for (int p = 2; p < kWidth; ++p) grid[1][static_cast<std::size_t>(p)] = kDash;
    grid[1][1] = grid[1][kWidth] = "+";
    for (int line = 2; line <= 22; ++line) {
        grid[static_cast<std::size_t>(line)][1] = LabelLine(line) ? "+" : "|";
        grid[static_cast<std::size_t>(line)][kWidth] = "|";
    }
    std::vector<std::string_view>& bottom = grid[kLines];
    bottom[1] = bottom[2] = "+";
    for (int p = 3; p < kWidth; ++p)
        bottom[static_cast<std::size_t>(p)] = (p - 2) % 10 == 0 ? "+" : kDash;
    bottom[kWidth] = "+";
    return grid;
}

bool Exact(double value, int decimals) {
    // True when the value, rounded to `decimals` places, ends in a zero digit, so one decimal
    // fewer shows it fully; e.g. 0.25 at 3 places is 250 (true), at 2 places 25 (false).
    const double scaled = std::round(value * std::pow(10.0, decimals));
    return std::fmod(scaled, 10.0) == 0;
}

}  // namespace

std::string_view CountSymbol(long long count) {
    struct Range {
        long long upper;
        const char* symbol;
    };
    static constexpr Range kRanges[] = {
        {20, "A"},   {30, "B"},   {40, "C"},   {50, "D"},    {75, "E"},    {100, "F"},
        {200, "G"},  {300, "H"},  {400, "I"},  {500, "J"},   {1000, "K"},  {2000, "L"},
        {3000, "M"}, {4000, "O"}, {5000, "P"}, {10000, "Q"}, {30000, "R"},
    };
    static constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    if (count <= 0) return kBlank;
    // Counts 1 to 9 are shown as digits; larger counts take the letter of the first range whose
    // upper bound they do not exceed, e.g. 35 gives "C".
    if (count <= 9) return kDigits[count - 1];
    for (const Range& range : kRanges) {
        if (count <= range.upper) return range.symbol;
    }
    return kBlank;
}

int LabelDecimals(double step, double start) {
    auto exponent = [](double value) {
        return value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    };
    // Three decimals by default, more for tiny steps (step 0.0005 has exponent -4, giving 6), and
    // none when the step or start exceeds 10^6. Trailing zeros are then dropped: step 5 from 0
    // ends at 0 decimals, step 0.25 at 2.
    int decimals = 3;
    if (exponent(step) < -2) decimals = -exponent(step) + 2;
    if (exponent(step) > 6 || exponent(start) > 6) decimals = 0;
    while (decimals > 0 && Exact(step, decimals) && Exact(start, decimals)) --decimals;
    return decimals;
}

void AddTextScatterplot(Listing& listing, const std::vector<PlotPoint>& points,
                        const std::function<double(double)>& curve,
                        const std::string& horizontal_title, const std::string& vertical_title) {
    // An empty point list writes nothing, not even the titles.
    if (points.empty()) return;
    double x_lo = points.front().x, x_hi = x_lo, y_lo = points.front().y, y_hi = y_lo;
    for (const PlotPoint& point : points) {
        x_lo = std::min(x_lo, point.x);
        x_hi = std::max(x_hi, point.x);
        y_lo = std::min(y_lo, point.y);
        y_hi = std::max(y_hi, point.y);
    }
    const Axis horizontal = RoundAxis(x_lo, x_hi);
    const Axis vertical = RoundAxis(y_lo, y_hi);
    // Three positions per axis step, so 20 steps span the 60 positions from 2 to 62.
    const double column_step = horizontal.step / 3;
    Grid grid = EmptyGrid();
    std::vector<std::vector<long long>> counts(kLines + 1, std::vector<long long>(kWidth + 1, 0));
    for (const PlotPoint& point : points) {
        const long r = std::lround((point.y - vertical.start) / vertical.step);
        const long c = std::lround((point.x - horizontal.start) / column_step);
        const long line = 22 - r;
        const long position = c + 2;
        if (line < 2 || line > 22 || position < 2 || position >= kWidth) continue;
        ++counts[static_cast<std::size_t>(line)][static_cast<std::size_t>(position)];
    }
    for (int line = 2; line <= 22; ++line) {
        for (int p = 2; p < kWidth; ++p) {
            const long long count =
                counts[static_cast<std::size_t>(line)][static_cast<std::size_t>(p)];
            if (count > 0)
                grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(p)] =
                    CountSymbol(count);
        }
    }
    for (int p = 1; p <= kWidth; ++p) {
        // Only blank cells take a bullet, so frame characters and case symbols are never
        // overwritten; non-finite curve values are skipped.
        const double y = curve(horizontal.start + (p - 1) * column_step);
        if (!std::isfinite(y)) continue;
        const long line = 22 - std::lround((y - vertical.start) / vertical.step);
        if (line < 2 || line > 22) continue;
        std::string_view& cell = grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(p)];
        if (cell == kBlank) cell = kBullet;
    }

    LeadingZeroKept zeros;
    const int x_decimals = LabelDecimals(horizontal.step, horizontal.start);
    const int y_decimals = LabelDecimals(vertical.step, vertical.start);
    listing.Add("");
    listing.Add(std::string(11, ' ') + PadCentre(horizontal_title, kWidth));
    // One character of the centred vertical title is written at the start of each of the 23 lines.
    const std::string side = PadCentre(vertical_title, kLines);
    for (int line = 1; line <= kLines; ++line) {
        std::string text(1, ' ');
        text += side[static_cast<std::size_t>(line - 1)];
        text +=
            LabelLine(line)
                ? FormatNumber(vertical.start + (22 - line) * vertical.step, 11, y_decimals) + " "
                : std::string(12, ' ');
        for (int p = 1; p <= kWidth; ++p)
            text += grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(p)];
        listing.Add(text);
    }
    std::string labels(9, ' ');
    for (int m = 0; m <= 6; ++m) {
        labels += ' ';
        // Label m sits at position 2 + 10m, i.e. start + 10m column steps.
        labels += FormatNumber(horizontal.start + 10 * m * column_step, 9, x_decimals);
    }
    listing.Add(labels);
}

}  // namespace vorlant
