#pragma once

#include <string>
#include <string_view>

namespace vorlant {

class Preferences;

// What a header of plain-text notebook printing may name about its page.
struct PrintHeaderPage {
    int page_number = 1;
    double created = 0;  // day number of the page's creation
    std::string name;    // the page's name: its data file
};

// Expands one header text for a page: $P page number, $D creation date (short form),
// $L the same in long form, $T its time, $F the page's name, $S the product text,
// $/ a line break followed by `left_margin` blanks. Codes are read without regard to
// letter case; other "$" stay as written.
std::string ExpandPrintHeader(std::string_view text, const PrintHeaderPage& page, int left_margin);

// The header of a page from the three texts in a line `width` characters wide: the
// centre text centred, the left one written from the first column over it, the right
// one ending one column before the width. Each line of a text split by $/ is laid
// out the same way; lines are joined by CR LF and `left_margin` blanks, trailing
// blanks dropped.
std::string PrintHeader(std::string_view left, std::string_view centre, std::string_view right,
                        const PrintHeaderPage& page, int width, int left_margin);

// The same with the texts, width and margin of the preferences.
std::string PrintHeader(const Preferences& preferences, const PrintHeaderPage& page);

}  // namespace vorlant
