#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "output/charts/chart_page.h"
#include "output/charts/chart_preferences.h"

namespace vorlant {

class UserInterface;

// The chart document of a session: an ordered book of chart pages, the page being shown,
// the file it belongs to and whether it changed since. Procedures fill the work area and
// call AddGpage; the chart window, printing, export and scripts work on the pages.
// Pages are numbered from 1.
class ChartBook {
public:
    // The page procedures fill before asking for a new page.
    ChartPage& work_area() { return work_area_; }

    // Where AddGpage reads "Location" and "MarkerSize" at the time it runs; the
    // preferences' defaults until a source is set.
    void SetPreferencesSource(std::function<ChartPreferences()> source) {
        preferences_ = std::move(source);
    }

    // Turns the work area into a new last page, which becomes the current one: sets the
    // legend location, colour value, marker and axis-format fields of a new page, then
    // clears the work area. Axis ranges are kept as the procedure gave them.
    void AddGpage();

    int page_count() const { return static_cast<int>(pages_.size()); }
    const ChartPage& page(int number) const { return pages_.at(Index(number)); }
    ChartPage& page(int number) { return pages_.at(Index(number)); }
    const std::vector<ChartPage>& pages() const { return pages_; }

    // The page shown, 0 when the book is empty.
    int current_page() const { return current_; }
    // Shows page `number`, kept within 1..page_count().
    void SetCurrentPage(int number);

    // Deletes the current page; the page after it (or the new last one) becomes current.
    void EraseCurrentPage();
    // Deletes every page.
    void Clear();
    // Puts the pages in a new order: order[i] is the number of the page that goes to
    // place i + 1. False, changing nothing, unless order is a permutation of 1..count.
    // The current page stays the same page.
    bool Reorder(const std::vector<int>& order);

    // The first line of every page's title, in page order.
    std::vector<std::string> PageNames() const;
    // "n of count", or "No chart" for an empty book.
    std::string PageIndicator() const;
    // "Chart - UNTITLED" or "Chart - " and the file name.
    std::string Caption() const;

    bool modified() const { return modified_; }
    void set_modified(bool modified) { modified_ = modified; }
    // Empty while the book is untitled.
    const std::filesystem::path& file_name() const { return file_name_; }

    // An empty, untitled, unchanged book.
    void New();

    // Appends the pages of a chart file and shows the first page. A file that is not
    // a chart file, or ends inside a page, shows "Invalid file format" and keeps the
    // pages read before the fault; the book adopts the file's name only when every page
    // was read.
    bool Open(const std::filesystem::path& path, UserInterface& ui);

    // Append from: as Open, but the book keeps its own file name, so saving never
    // writes the pages into the file they were appended from.
    bool Append(const std::filesystem::path& path, UserInterface& ui);

    // Writes every page to `path`, keeping the previous file as "._HX"; the book then
    // belongs to that file and counts as unchanged. Errors are reported on `ui`.
    bool SaveAs(const std::filesystem::path& path, UserInterface& ui);

private:
    std::size_t Index(int number) const { return static_cast<std::size_t>(number - 1); }
    bool ReadPages(const std::filesystem::path& path, UserInterface& ui, bool adopt_name);

    std::vector<ChartPage> pages_;
    ChartPage work_area_;
    int current_ = 0;
    bool modified_ = false;
    std::filesystem::path file_name_;
    std::function<ChartPreferences()> preferences_;
};

// The fields AddGpage sets on a new page record, from the page's type and the
// preferences: legend location and offset, colour value, marker size and bits, and the
// axis number formats.
void ApplyNewPageRules(ChartPageRecord& record, const ChartPreferences& preferences);

// A procedure's chart request: `page` goes into the work area of `book` and becomes its
// next page (AddGpage). Without a book (a run that draws no charts) nothing happens.
void AddChartPage(ChartBook* book, ChartPage page);

}  // namespace vorlant
