#pragma once

#include <QByteArray>
#include <QSize>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/ui/io_error.h"
#include "output/charts/chart_page.h"
#include "output/charts/chart_preferences.h"

namespace vorlant {

// The file types a chart page can be exported to: pictures (SVG in place of a metafile)
// and the data as tab-separated text, an HTML table, XML or a spreadsheet.
enum class ChartExportFormat { kPng, kSvg, kPdf, kJpeg, kBmp, kText, kHtml, kXml, kXlsx };

// The format named by a file extension or format word ("png", ".PNG", "txt", "xls"
// for the spreadsheet); nullopt when unknown.
std::optional<ChartExportFormat> ChartExportFormatNamed(std::string_view name);

// The extension the format's files get, with its dot.
std::string_view ChartExportExtension(ChartExportFormat format);

// The picture size of exports, in pixels of a 96 dpi screen.
inline constexpr QSize kDefaultChartExportSize{800, 600};

// The page in the given format, as the bytes of its file. Pictures are drawn at `size`;
// nullopt when the format's writer fails.
std::optional<QByteArray> RenderChartPage(const ChartPage& page,
                                          const ChartPreferences& preferences,
                                          ChartExportFormat format,
                                          QSize size = kDefaultChartExportSize);

// Writes the page to `path` through a temporary file, so a failed export leaves an
// existing file as it was.
IoResult ExportChartPage(const ChartPage& page, const ChartPreferences& preferences,
                         ChartExportFormat format, const std::filesystem::path& path,
                         QSize size = kDefaultChartExportSize);

// The file of page `number` when all pages are exported under one prefix: the prefix,
// the number and the format's extension ("sales" -> "sales3.png").
std::filesystem::path ChartExportPath(const std::filesystem::path& prefix, int number,
                                      ChartExportFormat format);

}  // namespace vorlant
