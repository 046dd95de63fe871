#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "output/notebook/listing_sink.h"

namespace vorlant {

// One page of the notebook.
struct NBKPage {
    std::string kind;                  // the analysis title line that made it, or "NOTE"
    std::string name;                  // at most 80 characters: at first the data file's name
    double created = 0;                // day number
    std::vector<std::string> content;  // listing lines, or RTF source lines once edited
    friend bool operator==(const NBKPage&, const NBKPage&) = default;
};

// A named tab: it covers the pages from its start page up to the page before the next
// tab's start page (the last tab: up to the end of the book).
struct NotebookTab {
    std::string name;
    int start_page = 1;
    friend bool operator==(const NotebookTab&, const NotebookTab&) = default;
};

inline constexpr int kMaxNamedTabs = 100;
inline constexpr std::size_t kMaxPageNameLength = 80;
inline constexpr std::string_view kNoteKind = "NOTE";

// The Index outline: one entry per named tab with its pages.
struct OutlineTab {
    std::string name;
    std::vector<int> pages;
    friend bool operator==(const OutlineTab&, const OutlineTab&) = default;
};

// The book of listing pages grouped under tabs. Pages are numbered from 1, named tabs
// from 0; the Index tab always follows the named tabs (index TabCount()). Every change
// of pages or tabs sets the modified flag.
class Notebook : public ListingSink {
public:
    // A new untitled book: tabs "Analysis" (page 1) and Index, no page.
    Notebook();

    // A book made of read pages and tabs (the file reader's result). Tabs are kept in
    // order with the first at page 1; beyond the hundredth they are dropped. The book
    // is unmodified, untitled and shows page 1 on the first tab.
    Notebook(std::vector<NBKPage> pages, std::vector<NotebookTab> tabs);

    // ---- Pages
    int PageCount() const { return static_cast<int>(pages_.size()); }
    const NBKPage& Page(int number) const { return pages_.at(Slot(number)); }
    const std::vector<NBKPage>& Pages() const { return pages_; }

    // Appends a finished listing: kind = title, name = data file name (cut to 80
    // characters), content = its lines. Placed after the last page of the current
    // named tab, or at the end from the last named tab or the Index; an unnamed
    // current tab is named after the kind. The new page becomes the current page.
    void AddNewPage(FinishedListing listing) override;

    // Inserts an empty page of kind "NOTE" before or after the current page, in the
    // current page's tab; it becomes the current page.
    void InsertPage(bool before_current, std::string name, double created);

    // Removes pages `first` to `last` (clamped to the book); tab start pages after them
    // move down. False when nothing was removed.
    bool DeletePages(int first, int last);
    bool DeletePage(int number) { return DeletePages(number, number); }

    // Moves page `from` into tab `tab`, before the page shown at place `slot` of that
    // tab's outline (counted from 0 as it stood before the move); past its last place
    // the page goes to the end of the tab. This is the Index outline's drag and drop.
    void MovePage(int from, int tab, int slot);

    // Replaces a page's content (the editor storing its text back: `SavePage`). Lines
    // holding line breaks are split.
    void SetPageContent(int number, std::vector<std::string> content);

    // ---- Tabs
    int TabCount() const { return static_cast<int>(tabs_.size()); }
    int IndexTab() const { return TabCount(); }
    const NotebookTab& Tab(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }
    const std::vector<NotebookTab>& Tabs() const { return tabs_; }

    // The named tab that holds page `number`.
    int TabOfPage(int number) const;
    // Last page a tab covers; smaller than its start page when the tab is empty.
    int TabLastPage(int index) const;

    // New Tab: a tab starting after page `after_page`. False (the caller beeps) when
    // 100 named tabs exist.
    bool NewTab(std::string name, int after_page);

    // Edit Tab: renames a tab and moves its start to after page `after_page`, kept
    // between its neighbours' starts; the first tab always starts at page 1.
    void EditTab(int index, std::string name, int after_page);

    // Delete Tab: its pages join the previous tab. False (the caller beeps) for the
    // first tab and for indexes that are no named tab.
    bool RemoveTab(int index);

    // ---- Where the reader is
    int CurrentPage() const { return current_page_; }  // 0: none
    int CurrentTab() const { return current_tab_; }    // -1: none yet
    bool IndexTabCurrent() const { return current_tab_ == IndexTab(); }

    // Chooses a tab: a named tab shows its start page (none when it is empty), the
    // Index keeps the current page.
    void SelectTab(int index);

    // Shows page `number` (clamped to the book); the tab follows unless the Index is
    // current.
    void GoToPage(int number);

    // ---- Document state
    const std::string& FileName() const { return file_name_; }
    bool Modified() const { return modified_; }

    // Names the book after its file and clears the modified flag (after reading and
    // after Save or Save As).
    void Open(std::string file_name);

    // The editor's text of the current page was edited.
    void SetModified() { modified_ = true; }

    // New notebook: no pages, tabs "Analysis" and Index, untitled and unmodified.
    void Clear();

    // "Notebook - " and the file name, or "Notebook - UNTITLED".
    std::string Caption() const;

    // "Page n of m"; "empty" without a current page; "Index" on the Index tab.
    std::string PageIndicator() const;

    // The status bar text of a page: its name, the creation date and time.
    std::string PageStatus(int number) const;

    std::vector<OutlineTab> Outline() const;

private:
    std::size_t Slot(int number) const { return static_cast<std::size_t>(number - 1); }
    void InsertAt(int number, int owner_tab, NBKPage page);
    void RemoveAt(int number);
    void Touch() { modified_ = true; }

    std::vector<NBKPage> pages_;
    std::vector<NotebookTab> tabs_;
    int current_page_ = 0;
    int current_tab_ = -1;
    std::string file_name_;
    bool modified_ = false;
};

// The name of the Index tab.
std::string IndexTabName();

// The name of the first tab of a new book.
std::string FirstTabName();

// The name an unnamed tab takes from the kind of its first appended page: the first
// character, then the rest of the first word (up to a blank or ":") in lower case;
// characters 2 to 12 when the kind has no such end ("FREQUENCIES: AGE" -> "Frequencies").
std::string TabNameFromKind(std::string_view kind);

// Lines of `text` split at CR LF, LF or CR; a line break at the very end closes the last
// line and starts none.
std::vector<std::string> SplitLines(std::string_view text);

// `lines` each followed by "\n": the inverse of SplitLines.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace vorlant
