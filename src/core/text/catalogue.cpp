/*
 * Holds the program's numbered message texts. The built-in table is parsed from a text resource on
 * first use and kept in one function-local static, which SetProgramCatalogue may replace. Lookups
 * by number return the stored text with its line-break marks turned into CR LF.
 */
#include "core/text/catalogue.h"

#include <charconv>
#include <stdexcept>

#include "core/text/listing_text.h"

namespace vorlant {

// Generated from resources/catalogue.txt at build time.
namespace resources {
extern const std::string_view kCatalogueText;
}

namespace {

// One entry a line: its number, a TAB, its text. The numbers must run 0, 1, 2, ...
// so that a damaged resource fails loudly at start-up rather than shifting texts.
std::vector<std::string> ParseCatalogue(std::string_view source) {
    std::vector<std::string> entries;
    std::size_t position = 0;
    while (position < source.size()) {
        std::size_t end = source.find('\n', position);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(position, end - position);
        position = end + 1;
        if (line.empty()) continue;
        std::size_t tab = line.find('\t');
        // from_chars leaves -1 when no number can be read, which includes a line with no TAB, so
        // such a line fails the sequence check below.
        int number = -1;
        std::from_chars(line.data(), line.data() + (tab == std::string_view::npos ? 0 : tab),
                        number);
        if (number != static_cast<int>(entries.size())) {
            throw std::logic_error("message catalogue resource is out of sequence");
        }
        // The text is everything after the first TAB; any later TABs stay part of it.
        entries.emplace_back(line.substr(tab + 1));
    }
    return entries;
}

Catalogue& MutableProgramCatalogue() {
    // Built from the resource on the first call, so a resource that is out of sequence throws
    // there.
    static Catalogue catalogue;
    return catalogue;
}

}  // namespace

Catalogue::Catalogue() : entries_(ParseCatalogue(resources::kCatalogueText)) {}

Catalogue::Catalogue(std::vector<std::string> entries) : entries_(std::move(entries)) {}

std::string Catalogue::CatalogueText(int number) const {
    return LineBreakMarksToCrLf(StoredText(number));
}

std::string_view Catalogue::StoredText(int number) const {
    // A number out of range gives empty text rather than failing.
    if (number < 0 || number >= size()) return {};
    return entries_[static_cast<std::size_t>(number)];
}

const Catalogue& ProgramCatalogue() {
    return MutableProgramCatalogue();
}

void SetProgramCatalogue(Catalogue catalogue) {
    MutableProgramCatalogue() = std::move(catalogue);
}

std::string CatalogueText(int number) {
    return ProgramCatalogue().CatalogueText(number);
}

std::string LineBreakMarksToCrLf(std::string_view text) {
    return ReplaceAll(text, kLineBreakMark, "\r\n");
}

std::string CrLfToLineBreakMarks(std::string_view text) {
    return ReplaceAll(text, "\r\n", kLineBreakMark);
}

}  // namespace vorlant
