/*
 * Checks ChartBook, a list of chart pages numbered from 1 with a work area that a chart request
 * fills and AddGpage moves into the book as a new page. ApplyNewPageRules sets record fields of a
 * page from its chart type and the ChartPreferences, and AddGpage applies the preferences read
 * from SetPreferencesSource at the time of each call. current_page is 0 while the book is empty
 * and otherwise stays within 1..page_count; erasing, reordering, clearing and adding set modified,
 * while New leaves it false.
 */
#include "output/charts/chart_book.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

// Four title slots; the third, index 2, is the one PageNames reads, first line only, as the
// AddGpage test shows.
ChartPage TitledPage(ChartType type, const std::string& title) {
    ChartPage page;
    page.record.set_type(type);
    page.titles = {"", "", title, ""};
    return page;
}

// The fields AddGpage fills, one case per row: the legend place comes from the
// preferences for pies, bars with a line and crosstab charts, is always the bottom for
// error-rate charts, and is left alone for the others.
TEST(ChartBookTest, NewPageRulesFollowTypeAndPreferences) {
    struct Case {
        ChartType type;
        LegendLocation preferred;
        LegendLocation work_area;
        LegendLocation expected;
        int legend_offset;
        std::uint32_t colour;
        int byte84;
    };
    // work_area is the legend place already in the record: the time-series row keeps it with
    // offset 30, and only the pie row gets 330360 and 25 in place of 330350 and 50.
    const Case cases[] = {
        {ChartType::kPie, LegendLocation::kBottom, LegendLocation::kLeft, LegendLocation::kBottom,
         0, 330360, 25},
        {ChartType::kBarsWithLine, LegendLocation::kTop, LegendLocation::kLeft,
         LegendLocation::kTop, 0, 330350, 50},
        {ChartType::kCrosstabBars, LegendLocation::kRight, LegendLocation::kLeft,
         LegendLocation::kRight, 30, 330350, 50},
        {ChartType::kErrorRate, LegendLocation::kRight, LegendLocation::kLeft,
         LegendLocation::kBottom, 0, 330350, 50},
        {ChartType::kTimeSeries, LegendLocation::kBottom, LegendLocation::kLeft,
         LegendLocation::kLeft, 30, 330350, 50},
        {ChartType::kScatter, LegendLocation::kBottom, LegendLocation::kTop, LegendLocation::kTop,
         0, 330350, 50},
    };
    for (const Case& c : cases) {
        ChartPreferences preferences;
        preferences.location = c.preferred;
        ChartPageRecord record;
        record.set_type(c.type);
        record.set_legend_location(c.work_area);
        ApplyNewPageRules(record, preferences);
        int code = static_cast<int>(c.type);
        EXPECT_EQ(record.legend_location(), c.expected) << code;
        EXPECT_EQ(record.legend_offset(), c.legend_offset) << code;
        EXPECT_EQ(record.colour_value(), c.colour) << code;
        EXPECT_EQ(record.byte84(), c.byte84) << code;
        // byte89 and word92 come out the same for every type.
        EXPECT_EQ(record.byte89(), 1) << code;
        EXPECT_EQ(record.word92(), 50) << code;
    }
}

TEST(ChartBookTest, NewPageRulesSetOptionBitsMarkerAndAxisFormats) {
    ChartPreferences preferences;
    preferences.marker_size = 12;
    ChartPageRecord record;
    record.set_type(ChartType::kScatter);
    record.set_flags(0x1008);
    // Before the rules: orthogonal, always-clear and bit 1; afterwards orthogonal stays, the other
    // two are gone, and bits for the 0x1000 in flags, the large marker of size 12 and the
    // always-set bit are added.
    record.set_option_bits(kOptionBitOrthogonal | kOptionBitAlwaysClear | 1U);
    // Increments 0.25 and 10: two horizontal decimals, none vertical.
    record.SetHorizontalAxis(0, 1, 0.25);
    record.SetVerticalAxis(0, 100, 10);
    ApplyNewPageRules(record, preferences);
    EXPECT_EQ(record.marker_size(), 12);
    EXPECT_EQ(record.option_bits(), kOptionBitOrthogonal | kOptionBitFlag1000 |
                                        kOptionBitLargeMarker | kOptionBitAlwaysSet);
    // Read digit by digit, as the decimals in the file test are: hundreds 2 for the horizontal
    // axis, tens 0 for the vertical one, units 2.
    EXPECT_EQ(record.axis_formats(), 202);

    ChartPageRecord automatic;
    automatic.SetVerticalAxis(0, 1, 0);
    automatic.set_marker_size(1);
    ApplyNewPageRules(automatic, ChartPreferences());
    // Without an increment the decimals show a tenth of the range.
    EXPECT_EQ(automatic.axis_formats(), 12);
    EXPECT_EQ(automatic.marker_size(), 1);
    // Marker size 1 gets the small-marker bit where 12 got the large one.
    EXPECT_EQ(automatic.option_bits(), kOptionBitSmallMarker | kOptionBitAlwaysSet);
}

TEST(ChartBookTest, AddGpageMovesTheWorkAreaIntoANewPage) {
    ChartBook book;
    EXPECT_EQ(book.PageIndicator(), "No chart");
    EXPECT_EQ(book.current_page(), 0);
    // A two-line title: only the first line becomes the page name.
    book.work_area() = TitledPage(ChartType::kBars, "Bar chart of REGION\r\nsecond line");
    book.work_area().data1 = CaseMatrix(3, 1, 7.0);
    book.AddGpage();
    EXPECT_TRUE(book.modified());
    EXPECT_EQ(book.page_count(), 1);
    EXPECT_EQ(book.current_page(), 1);
    EXPECT_EQ(book.page(1).data1.rows(), 3);
    // The work area starts afresh for the next request.
    EXPECT_TRUE(book.work_area().titles.empty());
    EXPECT_EQ(book.work_area().data1.rows(), 0);
    // The record goes back to its default bytes, so no field of one chart reaches the next.
    EXPECT_EQ(book.work_area().record.bytes(), ChartPageRecord().bytes());
    EXPECT_EQ(book.PageNames(), std::vector<std::string>{"Bar chart of REGION"});
    EXPECT_EQ(book.PageIndicator(), "1 of 1");
}

TEST(ChartBookTest, AddGpageReadsThePreferencesWhenItRuns) {
    ChartBook book;
    LegendLocation wanted = LegendLocation::kTop;
    // The source is a callback read on each AddGpage, so changing wanted between the two calls
    // changes the second page only.
    book.SetPreferencesSource([&wanted] {
        ChartPreferences preferences;
        preferences.location = wanted;
        return preferences;
    });
    book.work_area() = TitledPage(ChartType::kPie, "one");
    book.AddGpage();
    wanted = LegendLocation::kLeft;
    book.work_area() = TitledPage(ChartType::kPie, "two");
    book.AddGpage();
    EXPECT_EQ(book.page(1).record.legend_location(), LegendLocation::kTop);
    EXPECT_EQ(book.page(2).record.legend_location(), LegendLocation::kLeft);
}

class FilledBookTest : public ::testing::Test {
protected:
    // Four pages a to d; modified is reset so each test sees only its own changes.
    void SetUp() override {
        for (const char* name : {"a", "b", "c", "d"}) {
            book_.work_area() = TitledPage(ChartType::kBars, name);
            book_.AddGpage();
        }
        book_.set_modified(false);
    }

    ChartBook book_;
};

TEST_F(FilledBookTest, ErasingTheCurrentPageShowsTheNextOne) {
    // Erasing page 2 (b) makes c the new page 2; erasing the last page then moves to the new last
    // page, giving "2 of 2".
    book_.SetCurrentPage(2);
    book_.EraseCurrentPage();
    EXPECT_EQ(book_.PageNames(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(book_.current_page(), 2);
    EXPECT_TRUE(book_.modified());
    book_.SetCurrentPage(3);
    book_.EraseCurrentPage();
    EXPECT_EQ(book_.current_page(), 2);
    EXPECT_EQ(book_.PageIndicator(), "2 of 2");
}

TEST_F(FilledBookTest, CurrentPageStaysWithinTheBook) {
    // Numbers outside 1..4 are brought to the nearest end.
    book_.SetCurrentPage(9);
    EXPECT_EQ(book_.current_page(), 4);
    book_.SetCurrentPage(-1);
    EXPECT_EQ(book_.current_page(), 1);
}

TEST_F(FilledBookTest, ReorderingKeepsTheCurrentPage) {
    book_.SetCurrentPage(1);
    // The list gives old page numbers in their new order, old page 4 first; the current page a,
    // old page 1, is now page 2.
    EXPECT_TRUE(book_.Reorder({4, 1, 3, 2}));
    EXPECT_EQ(book_.PageNames(), (std::vector<std::string>{"d", "a", "c", "b"}));
    EXPECT_EQ(book_.current_page(), 2);
    EXPECT_TRUE(book_.modified());
}

TEST_F(FilledBookTest, ReorderingRefusesWhatIsNotAPermutation) {
    for (const std::vector<int>& order :
         std::vector<std::vector<int>>{{1, 2, 3}, {1, 2, 3, 3}, {0, 1, 2, 3}, {2, 3, 4, 5}}) {
        EXPECT_FALSE(book_.Reorder(order));
    }
    EXPECT_EQ(book_.PageNames(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(book_.modified());
}

TEST_F(FilledBookTest, ClearAndNewEmptyTheBook) {
    // Clear empties the book but marks it modified and shows an UNTITLED caption; New then clears
    // the flag.
    book_.Clear();
    EXPECT_EQ(book_.page_count(), 0);
    EXPECT_EQ(book_.current_page(), 0);
    EXPECT_TRUE(book_.modified());
    EXPECT_EQ(book_.Caption(), "Chart - UNTITLED");
    book_.New();
    EXPECT_FALSE(book_.modified());
}

}  // namespace
}  // namespace vorlant
