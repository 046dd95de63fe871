/*
 * Keeps the notebook's pages in one numbered list and its named tabs as ascending start pages. A
 * tab's range is never stored: it runs from its start to the page before the next tab's start.
 * Every insert or removal therefore shifts the later tabs' starts, and moving, deleting or
 * renaming tabs only edits starts. Finished listings arrive through AddNewPage, and every page's
 * lines are split at embedded breaks. Current page and current tab are kept in step; the tab value
 * TabCount() stands for the Index.
 */
#include "output/notebook/notebook.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr int kAnalysisTabText = 537;
constexpr int kIndexTabText = 1025;
constexpr int kCaptionText = 556;
constexpr int kUntitledCaptionText = 558;
constexpr int kPageText = 561;
constexpr int kEmptyText = 981;

// A line that itself holds line breaks becomes several lines, as it would on disk.
std::vector<std::string> SplitContent(std::vector<std::string> lines) {
    // When no line holds a break, the lines are returned untouched without being rebuilt.
    bool has_breaks = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find_first_of("\r\n") != std::string::npos;
    });
    if (!has_breaks) return lines;
    std::vector<std::string> split;
    for (const std::string& line : lines) {
        // The added CR LF closes the last piece, so a break at the end leaves an empty line.
        std::vector<std::string> pieces = SplitLines(line + "\r\n");
        std::move(pieces.begin(), pieces.end(), std::back_inserter(split));
    }
    return split;
}

// Cuts to kMaxPageNameLength characters with Utf8Substr, so a multi-byte character is never split.
std::string PageName(std::string_view name) {
    return std::string(Utf8Substr(name, 0, kMaxPageNameLength));
}

}  // namespace

std::string IndexTabName() {
    return CatalogueText(kIndexTabText);
}

std::string FirstTabName() {
    return CatalogueText(kAnalysisTabText);
}

// With no blank or colon the word is cut to 11 characters: "CROSSTABULATION" gives "C" plus
// "rosstabulat", which is "Crosstabulat".
std::string TabNameFromKind(std::string_view kind) {
    if (kind.empty()) return {};
    std::size_t first_length = Utf8Offset(kind, 1);
    std::string_view rest = kind.substr(first_length);
    std::size_t end = rest.find_first_of(" :");
    std::string_view word =
        end == std::string_view::npos ? Utf8Substr(rest, 0, 11) : rest.substr(0, end);
    return std::string(kind.substr(0, first_length)) + LowerCase(word);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A CR directly followed by LF counts as one break, but LF then CR counts as two: "a\n\rb"
        // gives "a", "" and "b".
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

Notebook::Notebook() {
    Clear();
}

Notebook::Notebook(std::vector<NBKPage> pages, std::vector<NotebookTab> tabs)
    : pages_(std::move(pages)), tabs_(std::move(tabs)) {
    // A book always has at least one named tab, and tab 0 must exist for the start-page rules.
    if (tabs_.empty()) tabs_.push_back({FirstTabName(), 1});
    if (tabs_.size() > static_cast<std::size_t>(kMaxNamedTabs)) tabs_.resize(kMaxNamedTabs);
    int previous = 1;
    for (NotebookTab& tab : tabs_) {
        // Forces the starts into non-decreasing order within 1 to PageCount()+1. For example, with
        // 4 pages, starts {3, 2, 9} become {3, 3, 5}, and then {1, 3, 5} once the first tab is set
        // to page 1.
        tab.start_page = std::clamp(tab.start_page, previous, PageCount() + 1);
        previous = tab.start_page;
    }
    tabs_.front().start_page = 1;
    for (NBKPage& page : pages_) {
        page.name = PageName(page.name);
        page.content = SplitContent(std::move(page.content));
    }
    current_tab_ = 0;
    current_page_ = pages_.empty() ? 0 : 1;
}

void Notebook::AddNewPage(FinishedListing listing) {
    NBKPage page{std::move(listing.title), PageName(listing.data_file_name), listing.created,
                 SplitContent(std::move(listing.lines))};
    // A cleared book has current tab -1. Its first listing goes to tab 0.
    if (current_tab_ < 0) current_tab_ = 0;
    std::string tab_name_from_kind = TabNameFromKind(page.kind);
    int number = PageCount() + 1;
    int owner = TabCount() - 1;
    // Only a named tab before the last gets the page after its own last page. The last named tab
    // and the Index (current_tab_ == TabCount()) both append at the end, which also lies within
    // the last tab.
    if (current_tab_ < TabCount() - 1) {
        owner = current_tab_;
        number = TabLastPage(owner) + 1;
    }
    InsertAt(number, owner, std::move(page));
    // The Index tab is excluded here because its index equals TabCount().
    if (current_tab_ < TabCount() && tabs_[static_cast<std::size_t>(current_tab_)].name.empty()) {
        tabs_[static_cast<std::size_t>(current_tab_)].name = std::move(tab_name_from_kind);
    }
    current_page_ = number;
}

void Notebook::InsertPage(bool before_current, std::string name, double created) {
    NBKPage page{std::string(kNoteKind), PageName(name), created, {}};
    int owner = 0;
    int number = 1;
    if (current_page_ > 0) {
        owner = TabOfPage(current_page_);
        number = before_current ? current_page_ : current_page_ + 1;
    } else {
        // Without a current page, an Index or out-of-range current tab falls back to the nearest
        // named tab, and the note goes to that tab's start page.
        owner = std::clamp(current_tab_, 0, TabCount() - 1);
        number = Tab(owner).start_page;
    }
    InsertAt(number, owner, std::move(page));
    current_page_ = number;
}

void Notebook::InsertAt(int number, int owner_tab, NBKPage page) {
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(Slot(number)), std::move(page));
    // The new page lies inside `owner_tab`, so only the tabs after it begin one page later.
    for (std::size_t i = static_cast<std::size_t>(owner_tab) + 1; i < tabs_.size(); ++i) {
        ++tabs_[i].start_page;
    }
    Touch();
}

void Notebook::RemoveAt(int number) {
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(Slot(number)));
    // Tab 0 is skipped so that it keeps page 1 even when page 1 is removed.
    for (std::size_t i = 1; i < tabs_.size(); ++i) {
        if (tabs_[i].start_page > number) --tabs_[i].start_page;
    }
    Touch();
}

bool Notebook::DeletePages(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, PageCount());
    if (first > last) return false;
    // Removes from the last page down, so the numbers still to be removed stay valid.
    for (int number = last; number >= first; --number) RemoveAt(number);
    // A current page after the range moves down by the range's length. One inside the range
    // becomes the first page after it, or the new last page when nothing follows.
    if (current_page_ > last) {
        current_page_ -= last - first + 1;
    } else if (current_page_ >= first) {
        current_page_ = std::min(first, PageCount());
    }
    return true;
}

void Notebook::MovePage(int from, int tab, int slot) {
    if (from < 1 || from > PageCount() || tab < 0 || tab >= TabCount()) return;
    // `before` is the page number in front of which the page lands. A slot past the tab's end goes
    // to TabLastPage+1, the end of the tab.
    int before = std::min(Tab(tab).start_page + std::max(slot, 0), TabLastPage(tab) + 1);
    if (before == from || before == from + 1) {
        if (TabOfPage(from) == tab) return;  // dropped onto its own place
    }
    NBKPage page = std::move(pages_[Slot(from)]);
    RemoveAt(from);
    // Removing `from` shifts every later page down by one. With pages 1 to 5 in one tab and from
    // 2, slot 3: before is 4, which becomes 3, so the page lands after old page 3.
    if (before > from) --before;
    InsertAt(before, tab, std::move(page));
    current_page_ = before;
}

void Notebook::SetPageContent(int number, std::vector<std::string> content) {
    pages_.at(Slot(number)).content = SplitContent(std::move(content));
    Touch();
}

int Notebook::TabOfPage(int number) const {
    int owner = 0;
    // Takes the last tab whose start is at or before the page. When several empty tabs share a
    // start, the later one owns the page.
    for (int i = 1; i < TabCount(); ++i) {
        if (Tab(i).start_page <= number) owner = i;
    }
    return owner;
}

int Notebook::TabLastPage(int index) const {
    // For an empty tab the next tab's start equals this start, so the result is start-1.
    return index + 1 < TabCount() ? Tab(index + 1).start_page - 1 : PageCount();
}

bool Notebook::NewTab(std::string name, int after_page) {
    if (TabCount() >= kMaxNamedTabs) return false;
    // `after_page` 0 makes a tab that starts at page 1, but upper_bound begins after tab 0, so tab
    // 0 always stays first.
    int start = std::clamp(after_page, 0, PageCount()) + 1;
    // After every tab that starts on or before the new start.
    auto index =
        std::upper_bound(tabs_.begin() + 1, tabs_.end(), start,
                         [](int page, const NotebookTab& tab) { return page < tab.start_page; }) -
        tabs_.begin();
    tabs_.insert(tabs_.begin() + index, {std::move(name), start});
    // A current Index keeps pointing at the Index, because the Index's number grows with the tab
    // count.
    if (current_tab_ >= index) ++current_tab_;
    Touch();
    return true;
}

void Notebook::EditTab(int index, std::string name, int after_page) {
    if (index < 0 || index >= TabCount()) return;
    NotebookTab& tab = tabs_[static_cast<std::size_t>(index)];
    tab.name = std::move(name);
    if (index > 0) {
        // The start stays between the previous tab's start and the next tab's start (or one past
        // the last page), so the order of the starts holds. Tab 0 is only renamed.
        int highest = index + 1 < TabCount() ? Tab(index + 1).start_page : PageCount() + 1;
        tab.start_page = std::clamp(after_page + 1, Tab(index - 1).start_page, highest);
    }
    Touch();
}

bool Notebook::RemoveTab(int index) {
    if (index <= 0 || index >= TabCount()) return false;
    // No pages move: since ranges come from the starts, the removed tab's pages fall to the tab
    // before it.
    tabs_.erase(tabs_.begin() + index);
    if (current_tab_ == index) {
        current_tab_ = index - 1;
    } else if (current_tab_ > index) {
        --current_tab_;
    }
    Touch();
    return true;
}

void Notebook::SelectTab(int index) {
    if (index < 0 || index > IndexTab()) return;
    current_tab_ = index;
    if (index == IndexTab()) return;
    int start = Tab(index).start_page;
    // An empty tab leaves no current page (0).
    current_page_ = start <= TabLastPage(index) ? start : 0;
}

void Notebook::GoToPage(int number) {
    if (pages_.empty()) return;
    current_page_ = std::clamp(number, 1, PageCount());
    // With the Index current, the current tab stays on the Index.
    if (!IndexTabCurrent()) current_tab_ = TabOfPage(current_page_);
}

void Notebook::Open(std::string file_name) {
    file_name_ = std::move(file_name);
    modified_ = false;
}

void Notebook::Clear() {
    pages_.clear();
    tabs_ = {{FirstTabName(), 1}};
    current_page_ = 0;
    // -1 marks that no tab has been chosen yet, which AddNewPage raises to 0.
    current_tab_ = -1;
    file_name_.clear();
    modified_ = false;
}

std::string Notebook::Caption() const {
    if (file_name_.empty()) return CatalogueText(kUntitledCaptionText);
    return CatalogueText(kCaptionText) + file_name_;
}

std::string Notebook::PageIndicator() const {
    if (IndexTabCurrent()) return IndexTabName();
    if (current_page_ == 0) return CatalogueText(kEmptyText);
    return CatalogueText(kPageText) + std::to_string(current_page_) +
           CatalogueText(catalogue::kOf) + std::to_string(PageCount());
}

std::string Notebook::PageStatus(int number) const {
    const NBKPage& page = Page(number);
    const Locale& locale = ProgramLocale();
    return " " + page.name + " - " + locale.ShortDate(page.created) + "  " +
           locale.Time(page.created);
}

std::vector<OutlineTab> Notebook::Outline() const {
    std::vector<OutlineTab> outline;
    for (int i = 0; i < TabCount(); ++i) {
        OutlineTab entry{Tab(i).name, {}};
        // An empty tab yields an empty page list, because its last page is below its start.
        for (int page = Tab(i).start_page; page <= TabLastPage(i); ++page) {
            entry.pages.push_back(page);
        }
        outline.push_back(std::move(entry));
    }
    return outline;
}

}  // namespace vorlant
