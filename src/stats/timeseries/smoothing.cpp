/*
 * Smooths sequence values. A space-separated span list is read into integers. Each span that
 * passes the checks becomes one moving-average or running-median pass over the values in place,
 * and each span that fails adds a catalogue message instead. SmoothBySpans drives this, using
 * Spans and SpanValue to read the list and SmoothingPass for each pass. Exponential smoothing is
 * separate and returns a new vector.
 */
#include "stats/timeseries/smoothing.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "core/text/catalogue.h"
#include "stats/summary/moments.h"

namespace vorlant {
namespace {

constexpr int kIllegalValue = 798;    // "Illegal value: "
constexpr int kSpanLimits = 810;      // " - Must be between 0 and 50"
constexpr int kNotEnoughCases = 811;  // "Not enough cases: "
constexpr int kWidestSpan = 50;

// Only a word that parses in full as an int counts. "3x", an overflowing number or any other parse
// failure gives 0, which SmoothBySpans reports as an illegal value; "-2" parses and is reported
// the same way.
int SpanValue(std::string_view word) {
    int span = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), span);
    return error == std::errc{} && end == word.data() + word.size() ? span : 0;
}

// Splits on spaces only, so runs of spaces are skipped. An empty or all-space list yields no
// spans, and therefore no passes and no messages.
std::vector<int> Spans(std::string_view list) {
    std::vector<int> spans;
    std::size_t position = 0;
    while (position < list.size()) {
        const std::size_t start = list.find_first_not_of(' ', position);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(list.find(' ', start), list.size());
        spans.push_back(SpanValue(list.substr(start, end - start)));
        position = end;
    }
    return spans;
}

// Every value replaced by the mean or median of the w values centred on it (one more
// after it than before it for an even w), the window cut at both ends.
void SmoothingPass(std::span<double> values, int span, SmoothingKind kind) {
    // Windows read this copy, so every value comes from the pass's input rather than from
    // neighbours already smoothed earlier in the loop.
    const std::vector<double> before(values.begin(), values.end());
    const auto last = static_cast<std::ptrdiff_t>(before.size()) - 1;
    // For w = 4, half = 1 and the window runs j-1 .. j+2; for w = 3 it runs j-1 .. j+1. Both are
    // then cut to 0 .. last.
    const std::ptrdiff_t half = (span - 1) / 2;
    for (std::ptrdiff_t j = 0; j <= last; ++j) {
        const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, j - half);
        const std::ptrdiff_t to = std::min(last, j - half + span - 1);
        std::vector<double> window(before.begin() + from, before.begin() + to + 1);
        values[static_cast<std::size_t>(j)] =
            kind == SmoothingKind::kRunningMedian
                ? Median(window)
                : std::accumulate(window.begin(), window.end(), 0.0) /
                      static_cast<double>(window.size());
    }
}

}  // namespace

std::vector<std::string> SmoothBySpans(std::string_view spans, SmoothingKind kind, int cases,
                                       std::span<double> values) {
    std::vector<std::string> messages;
    for (const int span : Spans(spans)) {
        if (span >= 2 && span <= kWidestSpan && span < cases) {
            SmoothingPass(values, span, kind);
        } else if (span < 1 || span > kWidestSpan) {
            messages.push_back(CatalogueText(kIllegalValue) + std::to_string(span) +
                               CatalogueText(kSpanLimits));
        } else {
            messages.push_back(CatalogueText(kNotEnoughCases) + std::to_string(cases));
        }
    }
    return messages;
}

// Empty input gives an empty result. With alpha = 0.5, values 2, 4 become 2, 3.
std::vector<double> ExponentialSmooth(std::span<const double> values, double alpha) {
    std::vector<double> smoothed(values.begin(), values.end());
    for (std::size_t i = 1; i < smoothed.size(); ++i) {
        smoothed[i] = alpha * values[i] + (1 - alpha) * smoothed[i - 1];
    }
    return smoothed;
}

}  // namespace vorlant
