#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/io_error.h"
#include "output/charts/chart_page.h"

namespace vorlant {

enum class ChartFileStatus {
    kOk,
    // A marker other than "S2" or "SX", the file ends inside a page, or a page holds a
    // number no chart can be drawn from (AxisSettingsUsable, kLargestChartValue).
    kInvalidFormat,
    // The file could not be read or written; io_result says why.
    kIoError,
    // A page holds more titles or data rows or columns than a 16-bit field can count.
    kTooLarge,
};

// What reading a chart file gave: the pages decoded before any fault, and the fault.
struct ChartFileContents {
    std::vector<ChartPage> pages;
    ChartFileStatus status = ChartFileStatus::kOk;
    // Set when status is kIoError.
    IoResult io_result = IoResult::kOk;
};

// Decodes the pages of a chart file: "S2" pages as they are, "SX" pages of the older
// format converted. Every declared size is checked against the bytes that remain before
// anything is allocated, and every axis setting and plotted value before it is kept.
ChartFileContents DecodeChartFile(std::string_view bytes);

// The file image of the pages, or nullopt when a page does not fit the format's counts.
// Titles are written in Windows-1252, each cut to 255 bytes.
std::optional<std::string> EncodeChartFile(const std::vector<ChartPage>& pages);

// Brings the record of a page of the older format to the current one.
void ConvertOlderPage(ChartPageRecord& record);

// Reads and decodes a chart file.
ChartFileContents ReadChartFile(const std::filesystem::path& path);

// The result of writing a chart file; io_result is set when status is kIoError.
struct ChartFileWrite {
    ChartFileStatus status = ChartFileStatus::kOk;
    IoResult io_result = IoResult::kOk;
};

// Writes the pages to `path` through a temporary file in the same folder. An existing
// file first takes the extension "._HX" (replacing an older backup); a failed write
// leaves it where it was.
ChartFileWrite WriteChartFile(const std::filesystem::path& path,
                              const std::vector<ChartPage>& pages);

// The backup name of a chart file: its extension replaced by "._HX".
std::filesystem::path ChartBackupPath(const std::filesystem::path& path);

}  // namespace vorlant
