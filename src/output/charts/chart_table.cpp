/*
 * Turns a ChartModel into a table of cells, then into tab-separated text or HTML, and writes the
 * model itself as XML. BuildChartTable picks one of three layouts: label, value and percent for a
 * pie; one row per shared x position with columns per series; or one row per point when the
 * series' x positions differ. Values that Drawable rejects become default cells, so missing
 * numbers show as blanks. ShownValue and PointLabel decide what every output shows, so the table
 * and the XML agree on bar heights and labels.
 */
#include "output/charts/chart_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "output/charts/chart_curves.h"

namespace vorlant {
namespace {

// A value Drawable rejects, such as SYSMIS, yields a default-constructed cell instead of a number.
ChartTableCell Number(double value) {
    if (!Drawable(value)) return {};
    return {true, value, {}};
}

ChartTableCell Text(std::string text) {
    return {false, 0, std::move(text)};
}

// One drawable low or high anywhere gives the whole series low and high columns, so points without
// them get blank cells.
bool HasErrors(const ChartSeries& series) {
    return std::any_of(series.points.begin(), series.points.end(), [](const SeriesPoint& point) {
        return Drawable(point.low) || Drawable(point.high);
    });
}

// The value a point shows: the height of a bar, the point itself otherwise.
double ShownValue(const ChartModel& model, const ChartSeries& series, const SeriesPoint& point) {
    // Bars show their height above their base: y 7 on base 2 shows 5. With absolute labels on, -5
    // shows as 5.
    if (!Drawable(point.y)) return SYSMIS;
    double value = series.style == SeriesStyle::kBars ? point.y - point.base : point.y;
    return model.y_axis.absolute_labels ? std::abs(value) : value;
}

// The point's own label wins. Otherwise a whole x from 1 to the category count picks a category: x
// 2 gives categories[1], while x 2.5 or 0 gives an empty label.
std::string PointLabel(const ChartModel& model, const SeriesPoint& point) {
    if (!point.label.empty()) return point.label;
    const std::vector<std::string>& categories = model.x_axis.categories;
    double index = std::round(point.x);
    if (!categories.empty() && index == point.x && index >= 1 &&
        index <= static_cast<double>(categories.size())) {
        return categories[static_cast<std::size_t>(index) - 1];
    }
    return {};
}

std::string SeriesName(const ChartSeries& series, std::size_t index) {
    // An unnamed series gets a name from its position, so index 0 becomes "Y1".
    return series.name.empty() ? fmt::format("Y{}", index + 1) : series.name;
}

// Series whose points sit at the same positions, in the same order, as the first one.
bool SharePositions(const std::vector<const ChartSeries*>& series) {
    // Every series, the first included, must match the first in point count and in each exact x.
    // The caller must pass a non-empty vector because front() is read.
    for (const ChartSeries* other : series) {
        if (other->points.size() != series.front()->points.size()) return false;
        for (std::size_t i = 0; i < other->points.size(); ++i) {
            if (other->points[i].x != series.front()->points[i].x) return false;
        }
    }
    return true;
}

void AddSeriesHeader(const ChartSeries& series, std::size_t index,
                     std::vector<std::string>& header) {
    std::string name = SeriesName(series, index);
    // A box series takes five columns, for example "Sales low", "Sales Q1", "Sales median", "Sales
    // Q3", "Sales high". This must match AddSeriesCells column for column.
    if (series.style == SeriesStyle::kBoxes) {
        for (const char* part : {" low", " Q1", " median", " Q3", " high"})
            header.push_back(name + part);
        return;
    }
    header.push_back(name);
    if (HasErrors(series)) {
        header.push_back(name + " low");
        header.push_back(name + " high");
    }
}

void AddSeriesCells(const ChartModel& model, const ChartSeries& series, const SeriesPoint& point,
                    std::vector<ChartTableCell>& row) {
    if (series.style == SeriesStyle::kBoxes) {
        // Same order as the box headers, with the median taken from y.
        for (double value : {point.low, point.box_low, point.y, point.box_high, point.high}) {
            row.push_back(Number(value));
        }
        return;
    }
    row.push_back(Number(ShownValue(model, series, point)));
    if (HasErrors(series)) {
        row.push_back(Number(point.low));
        row.push_back(Number(point.high));
    }
}

ChartTable PieTable(const ChartModel& model) {
    ChartTable table;
    table.header = {"Label", "Value", "Percent"};
    // Only the first series is used, and labels come from the points alone, not from categories.
    // Values 1 and 3 give percents 25 and 75. A total of 0 or less leaves every percent blank.
    if (model.series.empty()) return table;
    double total = 0;
    for (const SeriesPoint& point : model.series[0].points) total += point.y;
    for (const SeriesPoint& point : model.series[0].points) {
        table.rows.push_back({Text(point.label), Number(point.y),
                              Number(total > 0 ? 100 * point.y / total : SYSMIS)});
    }
    return table;
}

std::string Escaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            // A carriage return is dropped, while line feeds and tabs become character references
            // so they survive inside attribute values. Bytes 0x80 and above pass through
            // unchanged.
            case '\r': break;
            case '\n': escaped += "&#10;"; break;
            case '\t': escaped += "&#9;"; break;
            default:
                // XML 1.0 has no way to write the other control characters.
                if (static_cast<unsigned char>(c) >= 0x20) escaped += c;
        }
    }
    return escaped;
}

std::string CellText(const ChartTableCell& cell) {
    return cell.numeric ? TableNumberText(cell.number) : cell.text;
}

void AppendAttribute(std::string& xml, std::string_view name, double value) {
    // A missing value leaves the attribute out entirely, rather than writing an empty one.
    if (Drawable(value)) xml += fmt::format(" {}=\"{}\"", name, TableNumberText(value));
}

}  // namespace

ChartTable BuildChartTable(const ChartModel& model) {
    if (model.pie) return PieTable(model);
    std::vector<const ChartSeries*> series;
    // Series without points are left out of the table, though the XML still lists them.
    for (const ChartSeries& one : model.series) {
        if (!one.points.empty()) series.push_back(&one);
    }
    ChartTable table;
    if (series.empty()) return table;
    // The label column appears only if some point of the first series has a label; rows also take
    // their label and x from that series.
    bool labelled =
        std::any_of(series.front()->points.begin(), series.front()->points.end(),
                    [&](const SeriesPoint& p) { return !PointLabel(model, p).empty(); });
    if (SharePositions(series)) {
        if (labelled) table.header.push_back("Label");
        table.header.push_back("X");
        for (std::size_t s = 0; s < series.size(); ++s) {
            AddSeriesHeader(*series[s], s, table.header);
        }
        for (std::size_t i = 0; i < series.front()->points.size(); ++i) {
            const SeriesPoint& first = series.front()->points[i];
            std::vector<ChartTableCell> row;
            if (labelled) row.push_back(Text(PointLabel(model, first)));
            row.push_back(Number(first.x));
            for (const ChartSeries* one : series) AddSeriesCells(model, *one, one->points[i], row);
            table.rows.push_back(std::move(row));
        }
        return table;
    }
    // The long form has one row per point, and the series name is repeated on each row.
    table.header = {"Series", "Label", "X", "Y", "Low", "High"};
    for (std::size_t s = 0; s < series.size(); ++s) {
        for (const SeriesPoint& point : series[s]->points) {
            table.rows.push_back({Text(SeriesName(*series[s], s)), Text(PointLabel(model, point)),
                                  Number(point.x), Number(ShownValue(model, *series[s], point)),
                                  Number(point.low), Number(point.high)});
        }
    }
    return table;
}

std::string TableNumberText(double value) {
    // fmt's default is the shortest text that reads back to the same double, so 0.1 prints as
    // "0.1".
    return fmt::format("{}", value);
}

std::string ChartTableToText(const ChartTable& table) {
    std::string text;
    auto add_line = [&text](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) text += '\t';
            text += cells[i];
        }
        text += "\r\n";
    };
    // The header line is written even when empty, and every line ends in CRLF with tabs between
    // cells.
    add_line(table.header);
    for (const std::vector<ChartTableCell>& row : table.rows) {
        std::vector<std::string> cells;
        for (const ChartTableCell& cell : row) cells.push_back(CellText(cell));
        add_line(cells);
    }
    return text;
}

// The page declares UTF-8 and the strings are written as they are. Numeric cells are
// right-aligned.
std::string ChartTableToHtml(const ChartTable& table, const std::string& title) {
    std::string html = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\"/>\r\n";
    html += "<title>" + Escaped(title) + "</title>\r\n</head>\r\n<body>\r\n";
    html += "<h1>" + Escaped(title) + "</h1>\r\n<table border=\"1\">\r\n<tr>";
    for (const std::string& name : table.header) html += "<th>" + Escaped(name) + "</th>";
    html += "</tr>\r\n";
    for (const std::vector<ChartTableCell>& row : table.rows) {
        html += "<tr>";
        for (const ChartTableCell& cell : row) {
            html += cell.numeric ? "<td align=\"right\">" : "<td>";
            html += Escaped(CellText(cell)) + "</td>";
        }
        html += "</tr>\r\n";
    }
    html += "</table>\r\n</body>\r\n</html>\r\n";
    return html;
}

std::string ChartModelToXml(const ChartModel& model) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    std::string title;
    // The title lines are joined with line feeds, which Escaped turns into character references so
    // the breaks survive in the attribute.
    for (const std::string& line : model.title_lines) title += (title.empty() ? "" : "\n") + line;
    xml += fmt::format("<chart type=\"{}\" title=\"{}\">\r\n", static_cast<int>(model.type),
                       Escaped(title));
    xml += fmt::format("  <axis side=\"category\" title=\"{}\"/>\r\n", Escaped(model.x_axis.title));
    xml += fmt::format("  <axis side=\"value\" title=\"{}\"/>\r\n", Escaped(model.y_axis.title));
    for (const ChartSeries& series : model.series) {
        // The raw name is written, so an unnamed series gets name="" here rather than the "Y1"
        // used in the table.
        xml += fmt::format("  <series name=\"{}\">\r\n", Escaped(series.name));
        for (const SeriesPoint& point : series.points) {
            xml += "    <point";
            std::string label = PointLabel(model, point);
            if (!label.empty()) xml += fmt::format(" label=\"{}\"", Escaped(label));
            AppendAttribute(xml, "x", point.x);
            AppendAttribute(xml, "y", ShownValue(model, series, point));
            AppendAttribute(xml, "low", point.low);
            AppendAttribute(xml, "high", point.high);
            if (series.style == SeriesStyle::kBoxes) {
                AppendAttribute(xml, "q1", point.box_low);
                AppendAttribute(xml, "q3", point.box_high);
            }
            xml += "/>\r\n";
        }
        xml += "  </series>\r\n";
    }
    xml += "</chart>\r\n";
    return xml;
}

}  // namespace vorlant
