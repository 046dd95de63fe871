/*
 * Reads and writes the notebook file: CR LF text in Windows-1252. Each page starts with a marker
 * line made of a form feed, then the kind, day number and name separated by tab characters,
 * followed by its content lines. A tab's marker line, a form feed plus "TAB:" and the tab name,
 * stands just before the first page the tab covers. Parsing collects pages and tabs and hands them
 * to the Notebook constructor, which puts the tab starts back in order. Saving renames the old
 * file to a .BAK backup.
 */
#include "output/notebook/notebook_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/ui/io_error.h"
#include "output/notebook/page_text.h"
#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"
#include "platform/text/date_time.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr char kMarker = '\f';
constexpr std::string_view kTabMarker = "TAB:";

// Kinds, names and tab names live on one line of the file, between tab characters.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return line;
}

std::string DayNumberText(double day_number) {
    // Fifteen significant digits, with the locale's decimal separator replacing the point, so that
    // the locale's number parser in PageFromHeader can read the value back.
    std::string text = fmt::format("{:.15G}", day_number);
    std::replace(text.begin(), text.end(), '.', ProgramLocale().decimal_separator);
    return text;
}

// A date, a time, or a date and a time separated by a blank, in the locale's formats.
std::optional<double> ParseDateTimeText(std::string_view text) {
    const Locale& locale = ProgramLocale();
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    // The first blank after trimming splits a date from a time. Both must parse, and the result is
    // their sum; otherwise nothing is returned.
    std::size_t blank = text.find(' ');
    if (blank != std::string_view::npos) {
        std::optional<double> date = locale.ParseDate(text.substr(0, blank));
        std::optional<double> time = locale.ParseTime(text.substr(blank + 1));
        if (date && time) return *date + *time;
        return std::nullopt;
    }
    if (std::optional<double> date = locale.ParseDate(text)) return date;
    return locale.ParseTime(text);
}

bool NeedsRichStorage(const NBKPage& page) {
    // A content line starting with a form feed would read back as a marker, and a line outside
    // Windows-1252 would not survive the conversion. Such plain pages are saved as RTF source
    // instead, while pages that are already rich are written as they are.
    if (IsRichTextPage(page)) return false;
    return std::any_of(page.content.begin(), page.content.end(), [](const std::string& line) {
        return (!line.empty() && line.front() == kMarker) || !FitsWindows1252(line);
    });
}

NBKPage PageFromHeader(std::string_view header, double now) {
    NBKPage page;
    std::size_t first_tab = header.find('\t');
    // A header with no tab character is only a kind, and the page takes the reading time as its
    // creation time.
    if (first_tab == std::string_view::npos) {
        page.kind = header;
        page.created = now;
        return page;
    }
    page.kind = header.substr(0, first_tab);
    std::string_view rest = header.substr(first_tab + 1);
    std::size_t second_tab = rest.find('\t');
    if (second_tab == std::string_view::npos) {
        page.created = ParseDateTimeText(rest).value_or(0);
        return page;
    }
    std::string_view field = rest.substr(0, second_tab);
    // The field is tried as date and time text first, then as a plain number in the locale's
    // format such as DayNumberText writes; 0 if neither reads.
    page.created =
        ParseDateTimeText(field).value_or(ProgramLocale().ParseNumber(field).value_or(0));
    page.name = Utf8Substr(rest.substr(second_tab + 1), 0, kMaxPageNameLength);
    return page;
}

}  // namespace

std::string FormatNotebookText(const Notebook& book, const SaveProgress& progress) {
    std::string text;
    auto line = [&text](std::string_view content) {
        text.append(content);
        text.append("\r\n");
    };
    auto marker_line = [&text](std::string_view marker) {
        text.push_back(kMarker);
        text.append(marker);
        text.append("\r\n");
    };
    const std::vector<NotebookTab>& tabs = book.Tabs();
    std::size_t next_tab = 0;
    auto tabs_up_to = [&](int page_number) {
        // Writes every tab that has not yet been written and starts at or before this page, so
        // empty tabs that share a start come out one after another and read back with the same
        // start.
        for (; next_tab < tabs.size() && tabs[next_tab].start_page <= page_number; ++next_tab) {
            marker_line(std::string(kTabMarker) + OneLine(tabs[next_tab].name));
        }
    };
    for (int number = 1; number <= book.PageCount(); ++number) {
        const NBKPage& page = book.Page(number);
        tabs_up_to(number);
        marker_line(OneLine(page.kind) + '\t' + DayNumberText(page.created) + '\t' +
                    OneLine(page.name));
        if (NeedsRichStorage(page)) {
            for (const std::string& source : RichTextContent(PageRichDocument(page))) {
                line(source);
            }
        } else {
            for (const std::string& content : page.content) line(content);
        }
        // Percent done after each page: page 1 of 3 gives 33. The loop never runs for an empty
        // book, so the division never sees zero pages.
        if (progress) progress(number * 100 / book.PageCount());
    }
    // Tabs that start after the last page still hold their place.
    tabs_up_to(book.PageCount() + 1);
    return text;
}

Notebook ParseNotebookText(std::string_view text, double now) {
    std::vector<NBKPage> pages;
    std::vector<NotebookTab> tabs;
    for (std::string& line : SplitLines(text)) {
        if (!line.empty() && line.front() == kMarker) {
            std::string_view marker = std::string_view(line).substr(1);
            if (marker.substr(0, kTabMarker.size()) == kTabMarker) {
                // Before any page the marker names the first tab; later ones add tabs.
                if (tabs.empty() && !pages.empty()) tabs.push_back({FirstTabName(), 1});
                // A tab marker starts at the number of the next page to be read.
                tabs.push_back({std::string(marker.substr(kTabMarker.size())),
                                static_cast<int>(pages.size()) + 1});
            } else {
                pages.push_back(PageFromHeader(marker, now));
            }
        } else if (!pages.empty()) {
            pages.back().content.push_back(std::move(line));
        } else if (!line.empty()) {
            // Text in front of the first page is kept on a page of its own.
            pages.push_back({std::string(kNoteKind), {}, now, {std::move(line)}});
        }
    }
    return Notebook(std::move(pages), std::move(tabs));
}

IoResult ReadNotebookFile(const std::filesystem::path& path, Notebook& book) {
    std::string bytes;
    if (IoResult result = IoResultOfFile(ReadWholeFile(path, bytes), path);
        result != IoResult::kOk) {
        return result;
    }
    // The book is replaced only after a successful read. Open then names it after the file and
    // leaves it unmodified.
    book = ParseNotebookText(Windows1252ToUtf8(bytes), NowAsDayNumber());
    book.Open(path.string());
    return IoResult::kOk;
}

IoResult SaveNotebookFile(Notebook& book, const std::filesystem::path& path,
                          const SaveProgress& progress) {
    std::string bytes = Utf8ToWindows1252(FormatNotebookText(book, progress));
    IoResult result =
        IoResultOfFile(WriteFileSafely(path, bytes, {.backup = BackupPathOf(path)}), path);
    // After a failed save, the book keeps its old file name and its modified flag.
    if (result == IoResult::kOk) book.Open(path.string());
    return result;
}

std::filesystem::path BackupPathOf(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    // Swaps the extension, or adds one if there is none: "BOOK.NBK" becomes "BOOK.BAK".
    return backup.replace_extension(".BAK");
}

std::string OpenNotebookCommand(std::string_view file_name) {
    return fmt::format("OPEN \"{}\";", file_name);
}

}  // namespace vorlant
