#include <benchmark/benchmark.h>

#include "core/text/listing_text.h"

namespace {

// Listings format every cell through FormatNumber, so its cost bounds how fast a
// large frequency table or data listing can be written.
void BM_FormatNumber(benchmark::State& state) {
    double value = 1234.56789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vorlant::FormatNumber(value, 10, 3));
        value += 0.001;
    }
}
BENCHMARK(BM_FormatNumber);

}  // namespace
