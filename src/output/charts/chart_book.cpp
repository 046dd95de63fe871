/*
 * Holds the session's chart book. AddGpage applies the new-page rules to the work area's record
 * and moves the page to the end. Navigation, erase, clear and reorder keep current_ a valid
 * 1-based page number, or 0 when the book is empty, and they set modified_ whenever the pages
 * change. Open and Append share ReadPages, which keeps whatever pages were read even when the
 * format is faulty. SaveAs hands the pages to WriteChartFile and reports failures on the
 * UserInterface.
 */
#include "output/charts/chart_book.h"

#include <algorithm>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/io_error.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_axis.h"
#include "output/charts/chart_file.h"

namespace vorlant {
namespace {

constexpr int kTooManyValuesText = 150;
constexpr int kOfText = 700;
constexpr int kUntitledCaptionText = 707;
constexpr int kCaptionText = 708;

// The legend offset for legends on the left or right; other locations get 0.
constexpr int kLegendOffsetAtSide = 30;
// The second line of a file error report: which operation failed.
// The last digit of the axis formats.

bool LegendFromPreferences(ChartType type) {
    // Only these types take the legend location from the preferences; other types keep the
    // record's own, apart from error-rate pages below.
    return type == ChartType::kPie || type == ChartType::kBarsWithLine ||
           type == ChartType::kCrosstabBars;
}

}  // namespace

void ApplyNewPageRules(ChartPageRecord& record, const ChartPreferences& preferences) {
    ChartType type = record.type();
    bool pie = type == ChartType::kPie;
    if (LegendFromPreferences(type)) record.set_legend_location(preferences.location);
    // Set after the preferences, so error-rate pages always put their legend at the bottom.
    if (type == ChartType::kErrorRate) record.set_legend_location(LegendLocation::kBottom);
    LegendLocation location = record.legend_location();
    bool at_side = location == LegendLocation::kLeft || location == LegendLocation::kRight;
    record.set_legend_offset(at_side ? kLegendOffsetAtSide : 0);
    record.set_colour_value(pie ? kPieColourValue : kOtherColourValue);
    record.set_byte84(pie ? 25 : 50);
    // A marker size of 0 or less keeps the record's own.
    if (preferences.marker_size > 0) record.set_marker_size(preferences.marker_size);
    record.set_byte89(1);
    record.set_word92(50);

    // Of the existing option bits only the orthogonal one survives; the rest are recomputed from
    // the record.
    auto orthogonal = static_cast<std::uint16_t>(record.option_bits() & kOptionBitOrthogonal);
    record.set_option_bits(static_cast<std::uint16_t>(orthogonal | DerivedOptionBits(record)));

    int horizontal = AxisDecimals(record.horizontal_minimum(), record.horizontal_maximum(),
                                  record.horizontal_increment());
    int vertical = AxisDecimals(record.vertical_minimum(), record.vertical_maximum(),
                                record.vertical_increment());
    // The decimals are packed as digits, hundreds for the horizontal axis and tens for the
    // vertical; horizontal 2 and vertical 1 give 210 plus the constant. AxisDecimals stays within
    // 0 to 6, so the digits cannot carry into each other.
    record.set_axis_formats(100 * horizontal + 10 * vertical + catalogue::kTooManyOpenFiles);
}

void ChartBook::AddGpage() {
    ChartPreferences preferences = preferences_ ? preferences_() : ChartPreferences();
    work_area_.record = work_area_.RecordWithSizes();
    ApplyNewPageRules(work_area_.record, preferences);
    pages_.push_back(std::move(work_area_));
    // The moved-from work area is reset so the next procedure starts from a blank page.
    work_area_ = ChartPage();
    current_ = page_count();
    modified_ = true;
}

void ChartBook::SetCurrentPage(int number) {
    // On three pages, 0 becomes 1 and 9 becomes 3.
    current_ = pages_.empty() ? 0 : std::clamp(number, 1, page_count());
}

void ChartBook::EraseCurrentPage() {
    if (current_ == 0) return;
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(Index(current_)));
    // The same number now names the following page. Erasing page 3 of 3 leaves page 2 current, and
    // erasing the only page leaves 0.
    SetCurrentPage(current_);
    modified_ = true;
}

void ChartBook::Clear() {
    if (pages_.empty()) return;
    pages_.clear();
    current_ = 0;
    modified_ = true;
}

bool ChartBook::Reorder(const std::vector<int>& order) {
    if (order.size() != pages_.size()) return false;
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // Once sorted, a permutation reads 1..n, so a duplicate such as {1, 1, 3} fails at the
        // second place before anything moves.
        if (sorted[i] != static_cast<int>(i) + 1) return false;
    }
    std::vector<ChartPage> reordered;
    reordered.reserve(pages_.size());
    // The old number is kept because current_ is rewritten inside the loop. With order {3, 1, 2}
    // and page 1 current, page 1 goes to place 2, which becomes current.
    int current = current_;
    for (std::size_t place = 0; place < order.size(); ++place) {
        reordered.push_back(std::move(pages_[Index(order[place])]));
        if (order[place] == current) current_ = static_cast<int>(place) + 1;
    }
    pages_ = std::move(reordered);
    modified_ = true;
    return true;
}

std::vector<std::string> ChartBook::PageNames() const {
    std::vector<std::string> names;
    names.reserve(pages_.size());
    for (const ChartPage& page : pages_) names.push_back(page.Name());
    return names;
}

std::string ChartBook::PageIndicator() const {
    if (pages_.empty()) return CatalogueText(catalogue::kNoChart);
    return std::to_string(current_) + CatalogueText(kOfText) + std::to_string(page_count());
}

std::string ChartBook::Caption() const {
    if (file_name_.empty()) return CatalogueText(kUntitledCaptionText);
    return CatalogueText(kCaptionText) + file_name_.string();
}

void ChartBook::New() {
    pages_.clear();
    work_area_ = ChartPage();
    current_ = 0;
    modified_ = false;
    file_name_.clear();
}

bool ChartBook::Open(const std::filesystem::path& path, UserInterface& ui) {
    return ReadPages(path, ui, true);
}

bool ChartBook::Append(const std::filesystem::path& path, UserInterface& ui) {
    return ReadPages(path, ui, false);
}

bool ChartBook::ReadPages(const std::filesystem::path& path, UserInterface& ui, bool adopt_name) {
    ChartFileContents contents = ReadChartFile(path);
    // An I/O failure returns before any page is added.
    if (contents.status == ChartFileStatus::kIoError) {
        ReportIOError(ui, contents.io_result, catalogue::kPathNotFound);
        return false;
    }
    bool had_pages = !pages_.empty();
    bool read_any = !contents.pages.empty();
    for (ChartPage& page : contents.pages) pages_.push_back(std::move(page));
    // Page 1 of the whole book becomes current, even when pages were appended after existing ones.
    if (read_any) current_ = 1;
    if (contents.status == ChartFileStatus::kInvalidFormat) {
        ui.ShowError(CatalogueText(catalogue::kInvalidFileFormat));
        // Partly read pages count as a change, and the file name is not adopted.
        modified_ = modified_ || read_any;
        return false;
    }
    if (adopt_name) {
        file_name_ = path;
        // Opening into a book that already held pages marks it changed; opening into an empty book
        // leaves the flag as it was.
        modified_ = modified_ || had_pages;
    } else {
        modified_ = modified_ || read_any;
    }
    return true;
}

bool ChartBook::SaveAs(const std::filesystem::path& path, UserInterface& ui) {
    ChartFileWrite written = WriteChartFile(path, pages_);
    switch (written.status) {
        case ChartFileStatus::kOk:
            file_name_ = path;
            modified_ = false;
            return true;
        // Both remaining failure kinds go through ReportIOError with the same catalogue number; on
        // any failure the file name and the modified flag stay as they were.
        case ChartFileStatus::kTooLarge: ui.ShowError(CatalogueText(kTooManyValuesText)); break;
        case ChartFileStatus::kIoError:
        case ChartFileStatus::kInvalidFormat:
            ReportIOError(ui, written.io_result, catalogue::kTooManyOpenFiles);
            break;
    }
    return false;
}

void AddChartPage(ChartBook* book, ChartPage page) {
    if (book == nullptr) return;
    book->work_area() = std::move(page);
    book->AddGpage();
}

}  // namespace vorlant
