// A chart file (.chx) opened and written again.

#include "fuzz_support.h"
#include "output/charts/chart_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlant;
    using namespace vorlant::fuzzing;
    // ReadChartFile takes a path, so the input is written to the private folder first.
    ChartFileContents contents = ReadChartFile(WriteInputFile("C.CHX", InputText(data, size)));
    for (const ChartPage& page : contents.pages) (void)page.Name();
    // The decoder only runs on an image the encoder accepted.
    if (std::optional<std::string> image = EncodeChartFile(contents.pages)) {
        (void)DecodeChartFile(*image);
    }
    return 0;
}
