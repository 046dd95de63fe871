#include "output/painter/chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "output/painter/chart_drawing.h"
#include "qt_test_support.h"
#include "sample_pages.h"

namespace vorlant {
namespace {

using testing::QtTestEnvironment;
using testing::SamplePage;

class ChartPainterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QtTestEnvironment::EnsureApplication(); }
    void SetUp() override { QtTestEnvironment::TakeWarnings(); }

    static QImage Render(const ChartPage& page, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        ChartPainter(ChartPreferences()).Paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), page);
        painter.end();
        return image;
    }

    static QImage RenderModel(const ChartModel& model, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        QPainter painter(&image);
        ChartPainter(ChartPreferences()).Paint(painter, QRectF(QPointF(0, 0), QSizeF(size)), model);
        painter.end();
        return image;
    }

    // Share of pixels that are not white.
    static double InkShare(const QImage& image) {
        long ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
        }
        return static_cast<double>(ink) / (image.width() * image.height());
    }

    // Nothing reaches the outer edge: the chart keeps its margins, so no text or line
    // runs off the picture.
    static bool EdgesAreBlank(const QImage& image) {
        for (int x = 0; x < image.width(); ++x) {
            for (int y : {0, 1, image.height() - 2, image.height() - 1}) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
            }
        }
        for (int y = 0; y < image.height(); ++y) {
            for (int x : {0, 1, image.width() - 2, image.width() - 1}) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
            }
        }
        return true;
    }

    static std::vector<SamplePage> AllSamples() {
        std::vector<SamplePage> pages = testing::SamplePages();
        for (SamplePage& variant : testing::ViewVariants()) pages.push_back(std::move(variant));
        return pages;
    }
};

TEST_F(ChartPainterTest, EveryChartTypeFillsThePictureWithinItsMargins) {
    for (const SamplePage& sample : AllSamples()) {
        QImage image = Render(sample.page, QSize(640, 480));
        EXPECT_EQ(image.size(), QSize(640, 480)) << sample.name;
        // On the white plot background a sparse scatter inks about 4 % of the picture.
        EXPECT_GT(InkShare(image), 0.03) << sample.name;
        EXPECT_TRUE(EdgesAreBlank(image)) << sample.name;
        EXPECT_TRUE(QtTestEnvironment::TakeWarnings().empty()) << sample.name;
    }
}

TEST_F(ChartPainterTest, SmallAndLargePicturesStayWithinTheirMargins) {
    for (const SamplePage& sample : testing::SamplePages()) {
        for (QSize size : {QSize(320, 240), QSize(1600, 1000)}) {
            QImage image = Render(sample.page, size);
            EXPECT_TRUE(EdgesAreBlank(image)) << sample.name << " " << size.width();
        }
    }
    EXPECT_TRUE(QtTestEnvironment::TakeWarnings().empty());
}

TEST_F(ChartPainterTest, EmptyAndDegeneratePagesDrawWithoutFault) {
    ChartPage empty;
    ChartPage no_data;
    no_data.record.set_type(ChartType::kHistogram);
    no_data.titles = {"", "", "Nothing to show", ""};
    ChartPage missing;
    missing.record.set_type(ChartType::kScatter);
    missing.data1 = CaseMatrix(3, 2, SYSMIS);
    ChartPage zero_pie;
    zero_pie.record.set_type(ChartType::kPie);
    zero_pie.data1 = CaseMatrix(2, 1, 0.0);
    ChartPage logarithmic;
    logarithmic.record.set_type(ChartType::kBars);
    logarithmic.data1 = CaseMatrix(2, 1, -5.0);
    logarithmic.view.left.logarithmic = true;
    for (const ChartPage* page : {&empty, &no_data, &missing, &zero_pie, &logarithmic}) {
        QImage image = Render(*page, QSize(400, 300));
        EXPECT_TRUE(EdgesAreBlank(image));
    }
    EXPECT_TRUE(QtTestEnvironment::TakeWarnings().empty());
}

// A bar from 0 to 10 on an axis from 0 to 10 fills its column of the plot: the pixel
// halfway up the bar has the series colour, the one beside the bar the background.
TEST_F(ChartPainterTest, BarsAreDrawnWhereTheAxesPutThem) {
    ChartPage page;
    page.record.set_type(ChartType::kBars);
    page.record.SetVerticalAxis(0, 10, 2);
    page.titles = {"Count", "", "Bars", "Group", "one", "two"};
    page.data1 = CaseMatrix(2, 1);
    page.data1.Set(1, 1, 10);
    page.data1.Set(2, 1, 5);
    ChartPreferences preferences;
    ChartModel model = BuildChartModel(page, preferences);
    QSize size(600, 400);
    QImage image = RenderModel(model, size);

    painter::Layout layout = painter::ComputeLayout(model, painter::MakeFonts(preferences),
                                                    QRectF(QPointF(0, 0), QSizeF(size)));
    const painter::Frame& frame = layout.frame;
    QPoint middle_of_first = frame.Point(1, 5).toPoint();
    QPoint above_second = frame.Point(2, 7.5).toPoint();
    QPoint between = frame.Point(1.5, 5).toPoint();
    QRgb bar = painter::ToQColor(preferences.series[0]).rgb();
    QRgb background = painter::ToQColor(preferences.background).rgb();
    EXPECT_EQ(image.pixel(middle_of_first), bar);
    EXPECT_EQ(image.pixel(frame.Point(2, 2.5).toPoint()), bar);
    EXPECT_EQ(image.pixel(above_second), background);
    EXPECT_EQ(image.pixel(between), background);
    EXPECT_TRUE(frame.plot.contains(middle_of_first));
}

// The mouse position over a chart reads back the values the axes put there, on a
// screen of 96 dpi and on one of 192 dpi, where the same chart is drawn twice as large;
// outside the plot and on a pie there is no value.
TEST_F(ChartPainterTest, ValueAtReadsTheAxesBack) {
    ChartPage page;
    page.record.set_type(ChartType::kScatter);
    page.record.SetHorizontalAxis(0, 100, 20);
    page.record.SetVerticalAxis(-3, 3, 1);
    page.titles = {"Residual", "", "Scatter", "Predicted"};
    page.data1 = CaseMatrix(2, 2);
    page.data1.Set(1, 1, 10);
    page.data1.Set(1, 2, -1);
    page.data1.Set(2, 1, 90);
    page.data1.Set(2, 2, 2);
    ChartPreferences preferences;
    ChartModel model = BuildChartModel(page, preferences);
    ChartPainter painter(preferences);
    QRectF target(QPointF(0, 0), QSizeF(600, 400));
    painter::Layout layout = painter::ComputeLayout(model, painter::MakeFonts(preferences), target);
    for (double dpi : {96.0, 192.0}) {
        double scale = dpi / 96.0;
        QRectF device_target(QPointF(10, 20), target.size() * scale);
        QPointF pixel = device_target.topLeft() + layout.frame.Point(25, 1.5) * scale;
        std::optional<QPointF> value = painter.ValueAt(device_target, model, pixel, dpi);
        ASSERT_TRUE(value.has_value()) << dpi;
        EXPECT_NEAR(value->x(), 25, 1e-9) << dpi;
        EXPECT_NEAR(value->y(), 1.5, 1e-9) << dpi;
        EXPECT_FALSE(painter.ValueAt(device_target, model, device_target.topLeft(), dpi));
    }
    page.record.set_type(ChartType::kPie);
    ChartModel pie = BuildChartModel(page, preferences);
    EXPECT_FALSE(painter.ValueAt(target, pie, target.center()));
}

// Slices start at twelve o'clock and run clockwise: a quarter slice fills the upper
// right quadrant.
TEST_F(ChartPainterTest, PieSlicesRunClockwiseFromTwelve) {
    ChartPage page;
    page.record.set_type(ChartType::kPie);
    page.view.legend_visible = false;
    page.view.labels = DataLabels::kNone;
    page.data1 = CaseMatrix(2, 1);
    page.data1.Set(1, 1, 1);
    page.data1.Set(2, 1, 3);
    ChartPreferences preferences;
    QImage image = Render(page, QSize(400, 400));
    QPoint centre(200, 200);
    QRgb first = painter::ToQColor(preferences.series[0]).rgb();
    QRgb second = painter::ToQColor(preferences.series[1]).rgb();
    EXPECT_EQ(image.pixel(centre + QPoint(60, -60)), first);
    EXPECT_EQ(image.pixel(centre + QPoint(-60, -60)), second);
    EXPECT_EQ(image.pixel(centre + QPoint(60, 60)), second);
}

// A crosstab of 60 column categories once got a legend of 60 entries that pushed the
// plot off the chart. Wherever it stands, the legend keeps to its share of the chart,
// its last place counts the entries left out, and the plot keeps most of the room.
TEST_F(ChartPainterTest, CrowdedLegendKeepsToItsShare) {
    ChartPage page;
    page.record.set_type(ChartType::kCrosstabBars);
    const int columns = 60;
    page.titles = {"Frequency", "", "Sixty categories", "Group"};
    for (int column = 1; column <= columns; ++column) {
        page.titles.push_back("Category number " + std::to_string(column));
    }
    page.titles.insert(page.titles.end(), {"young", "old"});
    page.data1 = CaseMatrix(2, columns, 3.0);
    const struct {
        LegendLocation location;
        QSize size;
    } cases[] = {
        {LegendLocation::kRight, QSize(800, 600)},
        {LegendLocation::kLeft, QSize(400, 300)},
        {LegendLocation::kTop, QSize(800, 600)},
        {LegendLocation::kBottom, QSize(400, 300)},
    };
    for (const auto& c : cases) {
        page.record.set_legend_location(c.location);
        ChartModel model = BuildChartModel(page, ChartPreferences());
        ASSERT_TRUE(model.legend.visible);
        QRectF area(QPointF(0, 0), QSizeF(c.size));
        painter::Layout layout =
            painter::ComputeLayout(model, painter::MakeFonts(ChartPreferences()), area);
        SCOPED_TRACE(static_cast<int>(c.location));
        ASSERT_GE(layout.legend_entries.size(), 2U);
        ASSERT_LT(layout.legend_entries.size(), static_cast<std::size_t>(columns));
        const painter::LegendEntry& last = layout.legend_entries.back();
        std::size_t shown = layout.legend_entries.size() - 1;
        EXPECT_EQ(last.text, QStringLiteral("\u2026 +%1").arg(columns - shown));
        EXPECT_FALSE(last.swatch);
        EXPECT_TRUE(layout.legend_entries.front().text.startsWith(QStringLiteral("Category")));
        EXPECT_TRUE(area.contains(layout.legend_rect));
        bool side = c.location == LegendLocation::kLeft || c.location == LegendLocation::kRight;
        if (side) {
            // Texts are elided to 28 % of the width; swatch and padding come on top.
            EXPECT_LE(layout.legend_rect.width(), 0.4 * c.size.width());
        } else {
            EXPECT_LE(layout.legend_rect.height(), 0.3 * c.size.height());
        }
        EXPECT_GE(layout.frame.plot.width(), 0.35 * c.size.width());
        EXPECT_GE(layout.frame.plot.height(), 0.3 * c.size.height());
        EXPECT_TRUE(EdgesAreBlank(Render(page, c.size)));
    }
    EXPECT_TRUE(QtTestEnvironment::TakeWarnings().empty());
}

// A pie of more slices than can be read says so in place of the pie (catalogue text
// 163), under its title, with no legend.
TEST_F(ChartPainterTest, PieOfTooManySlicesShowsTheRefusal) {
    ChartPage page;
    page.record.set_type(ChartType::kPie);
    page.titles = {"", "", "Piechart of CITY", ""};
    page.data1 = CaseMatrix(kMaximumPieSlices + 1, 1, 2.0);
    ChartModel model = BuildChartModel(page, ChartPreferences());
    ASSERT_EQ(model.refusal, "Too many slices");
    QImage image = RenderModel(model, QSize(500, 400));
    // The middle of the picture, where the pie would be, holds the text: some ink, but
    // none of the slice colours.
    QRgb first_slice = painter::ToQColor(ChartPreferences().series[0]).rgb();
    bool slice_colour = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) slice_colour |= image.pixel(x, y) == first_slice;
    }
    EXPECT_FALSE(slice_colour);
    EXPECT_GT(InkShare(image), 0.001);
    EXPECT_TRUE(EdgesAreBlank(image));
}

TEST_F(ChartPainterTest, TextsComeInTheChosenFonts) {
    ChartPreferences preferences;
    preferences.fonts[static_cast<int>(ChartText::kTitle)] =
        Font{.name = "DejaVu Serif", .size = 20};
    painter::Fonts fonts = painter::MakeFonts(preferences);
    EXPECT_EQ(fonts.title.family(), "DejaVu Serif");
    // 20 points at 96 pixels per inch.
    EXPECT_EQ(fonts.title.pixelSize(), 27);
    EXPECT_FALSE(fonts.subtitle.bold());
}

}  // namespace
}  // namespace vorlant
