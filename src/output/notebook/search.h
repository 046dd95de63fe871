#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ui/user_interface.h"
#include "output/notebook/notebook.h"

namespace vorlant {

// Search and Replace over the pages' text. A page's text is its lines each ending in
// "\n" (PagePlainLines); offsets and lengths count characters of that text, which is
// what the editor selects.

struct SearchOptions {
    bool case_sensitive = false;
    bool whole_word = false;  // a hit may not be preceded or followed by a word character
};

struct TextMatch {
    std::size_t offset = 0;
    std::size_t length = 0;
    friend bool operator==(const TextMatch&, const TextMatch&) = default;
};

struct PageMatch {
    int page = 0;
    TextMatch match;
    friend bool operator==(const PageMatch&, const PageMatch&) = default;
};

// The first hit of `pattern` in `text` at or after character `from`.
std::optional<TextMatch> FindText(std::string_view text, std::string_view pattern,
                                  const SearchOptions& options, std::size_t from = 0);

// The text a page is searched in.
std::string PageSearchText(const NBKPage& page);

// Search: the first hit from character `from` of page `first_page` on, page by page to
// the end of the book, or on that page alone when `all_pages` is off. Search again
// passes the hit's end.
std::optional<PageMatch> SearchNotebook(const Notebook& book, std::string_view pattern,
                                        const SearchOptions& options, int first_page,
                                        std::size_t from, bool all_pages);

// The message of a search without hit: Search string "text" not found
std::string SearchNotFoundText(std::string_view pattern);

// Asked before each replacement with the hit in the page's text as it stands then (the
// editor selects it first): Yes replaces it, No skips it, All replaces it and the rest
// without asking, Cancel stops.
using ReplaceConfirmation = std::function<Choice(const PageMatch& hit)>;

// The question 568 "Replace this instance?" with Yes, No, Cancel and All.
Choice AskReplaceThisInstance(UserInterface& ui);

// Replace: every hit on page `page`, or on every page when `page` is 0, by
// `replacement`; without `confirm` nothing is asked. Replaced text takes the style of
// the first character it replaces. Returns the number of replacements.
int ReplaceInNotebook(Notebook& book, std::string_view pattern, std::string_view replacement,
                      const SearchOptions& options, int page,
                      const ReplaceConfirmation& confirm = {});

}  // namespace vorlant
