#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The numbered texts of every listing, message and run-time caption. Code refers to
// a text only by its number; numbers never move, so a retired entry keeps its place.
class Catalogue {
public:
    static constexpr int kSize = 1031;

    // The program's own texts, compiled into the library.
    Catalogue();
    // A replacement list, as a translation supplies it; missing entries read as empty.
    explicit Catalogue(std::vector<std::string> entries);

    // Entry `number` with every line-break mark turned into CR LF; an empty text for a
    // number outside the catalogue.
    std::string CatalogueText(int number) const;

    // Entry `number` as stored, line-break marks included.
    std::string_view StoredText(int number) const;

    int size() const { return static_cast<int>(entries_.size()); }

private:
    std::vector<std::string> entries_;
};

// The catalogue every lookup of the program goes to. A translation replaces it
// through SetProgramCatalogue; texts already written stay as they were.
const Catalogue& ProgramCatalogue();
void SetProgramCatalogue(Catalogue catalogue);

// Shorthand for ProgramCatalogue().CatalogueText(number).
std::string CatalogueText(int number);

// "†" stands for a line break in texts that must stay on one line.
inline constexpr std::string_view kLineBreakMark = "\u2020";
std::string LineBreakMarksToCrLf(std::string_view text);
std::string CrLfToLineBreakMarks(std::string_view text);

}  // namespace vorlant
