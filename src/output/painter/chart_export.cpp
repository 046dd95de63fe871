/*
 * Turns a chart page into the bytes of an export file and writes them to disk. RenderChartPage
 * builds the chart model once and then picks a route by format. Pictures are painted by
 * ChartPainter onto a QImage, an SVG generator or a PDF writer, each backed by an in-memory
 * buffer. Text, HTML and spreadsheet exports first turn the model into a ChartTable, while XML is
 * written straight from the model. The spreadsheet goes through a temporary file, since
 * libxlsxwriter writes only to a named file. ExportChartPage hands the bytes to WriteFileSafely,
 * and any writer failure surfaces as nullopt before that step.
 */
#include "output/painter/chart_export.h"

#include <xlsxwriter.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <string>

#include "core/ui/io_error.h"
#include "output/charts/chart_model.h"
#include "output/charts/chart_table.h"
#include "output/painter/chart_painter.h"
#include "output/painter/painter_support.h"
#include "platform/files/safe_file.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// Pixels per metre of a 96 dpi screen, the resolution charts are laid out for.
constexpr int kDotsPerMetre = 3780;
// Dots per inch of the PDF device; the painter's area is given in these device units rather than
// in screen pixels.
constexpr int kPdfResolution = 300;
// Passed to QImage::save only for JPEG; every other image format gets -1, Qt's default quality.
constexpr int kJpegQuality = 92;

struct FormatName {
    std::string_view name;
    ChartExportFormat format;
};

// Matching is case-insensitive and the first hit wins. WMF and EMF fall back to SVG, XLS to the
// XLSX writer and TSV to the tab-separated text. Several names therefore share one format, and
// ChartExportExtension gives back only one extension per format.
constexpr FormatName kFormatNames[] = {
    {"PNG", ChartExportFormat::kPng},   {"SVG", ChartExportFormat::kSvg},
    {"WMF", ChartExportFormat::kSvg},   {"EMF", ChartExportFormat::kSvg},
    {"PDF", ChartExportFormat::kPdf},   {"JPG", ChartExportFormat::kJpeg},
    {"JPEG", ChartExportFormat::kJpeg}, {"BMP", ChartExportFormat::kBmp},
    {"TXT", ChartExportFormat::kText},  {"TSV", ChartExportFormat::kText},
    {"HTML", ChartExportFormat::kHtml}, {"HTM", ChartExportFormat::kHtml},
    {"XML", ChartExportFormat::kXml},   {"XLS", ChartExportFormat::kXlsx},
    {"XLSX", ChartExportFormat::kXlsx},
};

// The copy is made with an explicit length, so embedded NUL characters are kept instead of ending
// the data.
QByteArray FromString(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<QByteArray> RenderImage(const ChartModel& model, const ChartPainter& painter,
                                      QSize size, const char* format) {
    // Only PNG keeps an alpha channel; JPEG and BMP get an RGB32 image. The white fill happens
    // before painting, so every image format, PNG included, has a white background.
    bool opaque = std::string_view(format) != "PNG";
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(kDotsPerMetre);
    image.setDotsPerMeterY(kDotsPerMetre);
    image.fill(Qt::white);
    QPainter qpainter(&image);
    painter.Paint(qpainter, QRectF(QPointF(0, 0), QSizeF(size)), model);
    // Painting is finished before the image is encoded into the buffer.
    qpainter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    int quality = opaque && std::string_view(format) == "JPEG" ? kJpegQuality : -1;
    // If Qt cannot encode the image in the requested format, the export yields nullopt.
    if (!image.save(&buffer, format, quality)) return std::nullopt;
    return bytes;
}

std::optional<QByteArray> RenderSvg(const ChartModel& model, const ChartPainter& painter,
                                    QSize size, const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, and the resolution matches the 96 dpi layout, so SVG user
    // units are the same pixel coordinates the painter draws in.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    // The generator writes the title as it stands, so markup in it (the "&" of "Box &
    // Whiskers") would break the document.
    generator.setTitle(painter::ToQString(title).toHtmlEscaped());
    QPainter qpainter;
    // If the generator cannot start, nothing is painted and the result is nullopt; the bytes are
    // complete only after end().
    if (!qpainter.begin(&generator)) return std::nullopt;
    painter.Paint(qpainter, QRectF(QPointF(0, 0), QSizeF(size)), model);
    qpainter.end();
    return bytes;
}

std::optional<QByteArray> RenderPdf(const ChartModel& model, const ChartPainter& painter,
                                    QSize size, const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolution);
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Vorlant"));
    // A page the size of the picture: 96 pixels make an inch, 72 points.
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point));
    // With zero margins, the paint rectangle (writer.width() by writer.height()) covers the whole
    // page. For example, 800×600 pixels give a 600×450 point page.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter qpainter;
    if (!qpainter.begin(&writer)) return std::nullopt;
    // The area is in 300 dpi device units: the default 800×600 export is painted into a 2500×1875
    // rectangle.
    painter.Paint(qpainter, QRectF(0, 0, writer.width(), writer.height()), model);
    qpainter.end();
    return bytes;
}

// The header is written in bold on row 0, and the data rows start at row 1. Numeric cells become
// numbers, non-empty text cells become strings, and empty text cells stay blank. Returns false
// when the workbook cannot be created or closing it fails.
bool WriteWorkbook(const ChartTable& table, const std::string& path) {
    lxw_workbook* workbook = workbook_new(path.c_str());
    if (workbook == nullptr) return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Chart");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (std::size_t column = 0; column < table.header.size(); ++column) {
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                               table.header[column].c_str(), bold);
    }
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const std::vector<ChartTableCell>& cells = table.rows[row];
        auto sheet_row = static_cast<lxw_row_t>(row + 1);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const ChartTableCell& cell = cells[column];
            auto sheet_column = static_cast<lxw_col_t>(column);
            if (cell.numeric) {
                worksheet_write_number(sheet, sheet_row, sheet_column, cell.number, nullptr);
            } else if (!cell.text.empty()) {
                worksheet_write_string(sheet, sheet_row, sheet_column, cell.text.c_str(), nullptr);
            }
        }
    }
    // libxlsxwriter writes the file and frees the workbook on close, so write errors show up here.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// libxlsxwriter writes only to a named file: a private temporary folder holds it.
std::optional<QByteArray> RenderWorkbook(const ChartTable& table) {
    // QTemporaryDir deletes the folder and the workbook when it goes out of scope, which is after
    // the file has been read back.
    QTemporaryDir folder;
    if (!folder.isValid()) return std::nullopt;
    QString path = folder.filePath(QStringLiteral("chart.xlsx"));
    if (!WriteWorkbook(table, path.toStdString())) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

}  // namespace

std::optional<ChartExportFormat> ChartExportFormatNamed(std::string_view name) {
    // One leading dot is removed, so ".PNG" and "png" both match; an empty name matches no entry.
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    for (const FormatName& entry : kFormatNames) {
        if (EqualsIgnoringCase(entry.name, name)) return entry.format;
    }
    return std::nullopt;
}

std::string_view ChartExportExtension(ChartExportFormat format) {
    switch (format) {
        case ChartExportFormat::kPng: return ".png";
        case ChartExportFormat::kSvg: return ".svg";
        case ChartExportFormat::kPdf: return ".pdf";
        case ChartExportFormat::kJpeg: return ".jpg";
        case ChartExportFormat::kBmp: return ".bmp";
        case ChartExportFormat::kText: return ".txt";
        case ChartExportFormat::kHtml: return ".html";
        case ChartExportFormat::kXml: return ".xml";
        case ChartExportFormat::kXlsx: return ".xlsx";
    }
    // Reached only for a value outside the enumerators, which gets an empty extension.
    return "";
}

std::optional<QByteArray> RenderChartPage(const ChartPage& page,
                                          const ChartPreferences& preferences,
                                          ChartExportFormat format, QSize size) {
    // The model is built once and shared by whichever writer the format picks.
    ChartModel model = BuildChartModel(page, preferences);
    ChartPainter painter(preferences);
    // The page name becomes the SVG and PDF document title and the HTML table's title.
    std::string title = page.Name();
    switch (format) {
        case ChartExportFormat::kPng: return RenderImage(model, painter, size, "PNG");
        case ChartExportFormat::kJpeg: return RenderImage(model, painter, size, "JPEG");
        case ChartExportFormat::kBmp: return RenderImage(model, painter, size, "BMP");
        case ChartExportFormat::kSvg: return RenderSvg(model, painter, size, title);
        case ChartExportFormat::kPdf: return RenderPdf(model, painter, size, title);
        // Text, HTML and XLSX build a fresh ChartTable from the model; XML serialises the model
        // itself.
        case ChartExportFormat::kText: return FromString(ChartTableToText(BuildChartTable(model)));
        case ChartExportFormat::kHtml:
            return FromString(ChartTableToHtml(BuildChartTable(model), title));
        case ChartExportFormat::kXml: return FromString(ChartModelToXml(model));
        case ChartExportFormat::kXlsx: return RenderWorkbook(BuildChartTable(model));
    }
    return std::nullopt;
}

IoResult ExportChartPage(const ChartPage& page, const ChartPreferences& preferences,
                         ChartExportFormat format, const std::filesystem::path& path, QSize size) {
    std::optional<QByteArray> bytes = RenderChartPage(page, preferences, format, size);
    // The renderers give no error code, so a failed render is reported as EIO, and the target file
    // is not touched.
    if (!bytes) return IoResultFromErrno(EIO);
    // The bytes are passed as a view over the buffer; the write result is tied to the path in the
    // returned IoResult.
    return IoResultOfFile(
        WriteFileSafely(
            path, std::string_view(bytes->constData(), static_cast<std::size_t>(bytes->size()))),
        path);
}

std::filesystem::path ChartExportPath(const std::filesystem::path& prefix, int number,
                                      ChartExportFormat format) {
    std::filesystem::path path = prefix;
    // Using += appends the number to the last path component with no separator or padding: prefix
    // "out/chart", number 12 and PNG give "out/chart12.png".
    path += std::to_string(number);
    path += std::string(ChartExportExtension(format));
    return path;
}

}  // namespace vorlant
