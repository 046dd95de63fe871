/*
 * Finds and replaces text in notebook pages using decoded code points, so offsets count
 * characters, not UTF-8 bytes. SearchNotebook walks pages from a start page and character,
 * starting again at character 0 on each later page. ReplaceInNotebook loads each page into
 * StyledCharacters, which keeps one style index per character, and replaces hits in place as the
 * confirmation allows. It writes a changed page back as RTF when it held RTF, or as plain lines
 * otherwise. Matching is a direct scan, with case folding from LowerCaseOf and word edges from
 * IsWordCharacter.
 */
#include "output/notebook/search.h"

#include <algorithm>
#include <vector>

#include "core/text/catalogue.h"
#include "output/notebook/page_text.h"
#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr int kSearchStringText = 572;
constexpr int kNotFoundText = 555;
constexpr int kReplaceThisInstanceText = 568;

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    characters.reserve(text.size());
    std::size_t position = 0;
    char32_t code_point = 0;
    while (position < text.size()) {
        // An undecodable sequence becomes U+FFFD, so it still takes a position in the text.
        characters.push_back(DecodeUtf8(text, position, code_point) ? code_point : 0xFFFD);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (char32_t code_point : characters) AppendUtf8(text, code_point);
    return text;
}

std::optional<TextMatch> FindCharacters(std::u32string_view text, std::u32string_view pattern,
                                        const SearchOptions& options, std::size_t from) {
    // An empty pattern never matches, which also keeps the replace loop from stopping at one
    // offset forever.
    if (pattern.empty() || pattern.size() > text.size()) return std::nullopt;
    auto same = [&options](char32_t a, char32_t b) {
        return options.case_sensitive ? a == b : LowerCaseOf(a) == LowerCaseOf(b);
    };
    // A `from` past the end runs no iterations and finds nothing.
    for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
        bool found = true;
        for (std::size_t i = 0; i < pattern.size() && found; ++i)
            found = same(text[at + i], pattern[i]);
        if (!found) continue;
        std::size_t end = at + pattern.size();
        // A whole-word hit is rejected when a word character touches either side. The scan then
        // moves on by one character, so a later hit in the same text may still qualify.
        if (options.whole_word && ((at > 0 && IsWordCharacter(text[at - 1])) ||
                                   (end < text.size() && IsWordCharacter(text[end])))) {
            continue;
        }
        return TextMatch{at, pattern.size()};
    }
    return std::nullopt;
}

// A page's text one character at a time, each with its style, so replacements can
// cross style changes of an edited page.
struct StyledCharacters {
    std::u32string text;
    std::vector<std::size_t> style_of;  // index into styles, one per character
    std::vector<CharacterStyle> styles;

    explicit StyledCharacters(const RichDocument& document) {
        for (const StyledRun& run : document.runs) {
            std::u32string characters = Decode(run.text);
            text += characters;
            // Every decoded character of a run records the index its run's style gets next, so
            // style_of stays as long as text.
            style_of.insert(style_of.end(), characters.size(), styles.size());
            styles.push_back(run.style);
        }
    }

    void Replace(const TextMatch& match, std::u32string_view replacement) {
        // The replacement takes the style of the first character it replaces; 0 is used when the
        // offset lies past the last character.
        std::size_t style = match.offset < style_of.size() ? style_of[match.offset] : 0;
        auto first = static_cast<std::ptrdiff_t>(match.offset);
        auto last = static_cast<std::ptrdiff_t>(match.offset + match.length);
        text.replace(match.offset, match.length, replacement);
        style_of.erase(style_of.begin() + first, style_of.begin() + last);
        style_of.insert(style_of.begin() + first, replacement.size(), style);
    }

    RichDocument Document() const {
        RichDocument document;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Each character is appended on its own with its style, one Append per character.
            document.Append(Encode(text.substr(i, 1)), styles[style_of[i]]);
        }
        return document;
    }
};

}  // namespace

std::optional<TextMatch> FindText(std::string_view text, std::string_view pattern,
                                  const SearchOptions& options, std::size_t from) {
    return FindCharacters(Decode(text), Decode(pattern), options, from);
}

std::string PageSearchText(const NBKPage& page) {
    return JoinLines(PagePlainLines(page));
}

std::optional<PageMatch> SearchNotebook(const Notebook& book, std::string_view pattern,
                                        const SearchOptions& options, int first_page,
                                        std::size_t from, bool all_pages) {
    if (first_page < 1) return std::nullopt;
    // Without all_pages only first_page is searched; a first_page past the end of the book
    // searches nothing.
    int last_page = all_pages ? book.PageCount() : std::min(first_page, book.PageCount());
    for (int number = first_page; number <= last_page; ++number) {
        std::optional<TextMatch> match =
            FindText(PageSearchText(book.Page(number)), pattern, options, from);
        if (match) return PageMatch{number, *match};
        // Every page after the first is searched from its start.
        from = 0;
    }
    return std::nullopt;
}

std::string SearchNotFoundText(std::string_view pattern) {
    return CatalogueText(kSearchStringText) + std::string(pattern) + CatalogueText(kNotFoundText);
}

Choice AskReplaceThisInstance(UserInterface& ui) {
    return ui.AskChoice(CatalogueText(kReplaceThisInstanceText), ChoiceButtons::kYesNoCancelAll);
}

int ReplaceInNotebook(Notebook& book, std::string_view pattern, std::string_view replacement,
                      const SearchOptions& options, int page, const ReplaceConfirmation& confirm) {
    const std::u32string wanted = Decode(pattern);
    const std::u32string replacing = Decode(replacement);
    // Page 0 means every page; a page number past the end of the book gives an empty range and no
    // replacements.
    int first = page == 0 ? 1 : page;
    int last = page == 0 ? book.PageCount() : std::min(page, book.PageCount());
    bool ask = static_cast<bool>(confirm);
    int replaced = 0;
    for (int number = first; number <= last; ++number) {
        // The page's form is taken before its text is loaded, so a changed page is written back in
        // the form it had.
        const bool rich = IsRichTextPage(book.Page(number));
        StyledCharacters characters(PageRichDocument(book.Page(number)));
        int replaced_here = 0;
        bool cancelled = false;
        std::size_t from = 0;
        while (std::optional<TextMatch> match =
                   FindCharacters(characters.text, wanted, options, from)) {
            Choice answer = ask ? confirm(PageMatch{number, *match}) : Choice::kYes;
            if (answer == Choice::kCancel) {
                cancelled = true;
                break;
            }
            if (answer == Choice::kNo) {
                // A skipped hit is passed over whole, so the next search starts right after it.
                from = match->offset + match->length;
                continue;
            }
            // After All no further confirmations are asked, on this page or any later one.
            if (answer == Choice::kAll) ask = false;
            characters.Replace(*match, replacing);
            // The search resumes after the inserted text, so a replacement containing the pattern
            // is not matched again: replacing "a" by "aa" in "a" gives "aa" with one replacement.
            from = match->offset + replacing.size();
            ++replaced_here;
        }
        // Pages with no replacement are not written back.
        if (replaced_here > 0) {
            RichDocument document = characters.Document();
            book.SetPageContent(
                number, rich ? RichTextContent(document) : SplitLines(document.PlainText()));
            replaced += replaced_here;
        }
        // On Cancel the replacements already made on this page are kept and stored before the
        // whole run ends.
        if (cancelled) break;
    }
    return replaced;
}

}  // namespace vorlant
