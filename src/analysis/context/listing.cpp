/*
 * Splits added text into page lines at CR, LF or CR LF.
 */
#include "analysis/context/listing.h"

namespace vorlant {

void Listing::Add(std::string_view text) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return;
        }
        lines.emplace_back(text.substr(start, end - start));
        // A CR LF pair counts as one break, and a lone CR or LF as one. For example, "a\r\rb"
        // yields "a", an empty line, then "b".
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
}

void Listing::Clear() {
    title.clear();
    lines.clear();
}

}  // namespace vorlant
