#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The text lines of the analysis under way and the title of the page they will become.
// Catalogue texts carry line breaks ("†" read as CR LF), so adding splits them: every
// element of `lines` is one line of the page.
struct Listing {
    std::string title;
    std::vector<std::string> lines;

    // Appends `text`, one element per line; a text that ends in a line break is followed
    // by an empty line, as a heading such as "...Label†" asks.
    void Add(std::string_view text);
    void Clear();
};

}  // namespace vorlant
