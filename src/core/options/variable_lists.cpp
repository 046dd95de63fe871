/*
 * Reads the variable part of a command into X and Y lists of upper-case names. WordReader takes
 * words one at a time off the front of the CommandText and removes each one it returns. ReadWords
 * sorts each word as BY or WITH, ALL, a range, TO, or a plain name, and looks names up through
 * NameIndex, which maps upper-case names to field positions. ParseVariableLists first checks that
 * a file is open, runs ReadWords, and then checks that the lists are filled as the shape requires.
 * The first error goes to CommandError and ends the reading, and the lists keep whatever had been
 * read before it.
 */
#include "core/options/variable_lists.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// Field positions by upper-case name; the first of two equal names wins.
class NameIndex {
public:
    explicit NameIndex(const std::vector<std::string>& names) : names_(names) {
        positions_.reserve(names.size());
        // emplace leaves an existing key alone, so when two names match ignoring case, the first
        // one keeps its position.
        for (std::size_t i = 0; i < names.size(); ++i) positions_.emplace(AsciiUpper(names[i]), i);
    }

    std::optional<std::size_t> Position(const std::string& upper_name) const {
        auto found = positions_.find(upper_name);
        if (found == positions_.end()) return std::nullopt;
        return found->second;
    }

    // Names always come back in upper case, whatever case the file uses.
    std::string Name(std::size_t position) const { return AsciiUpper(names_[position]); }

    // The names from `first` to `last` inclusive, in field order.
    void AppendRange(std::size_t first, std::size_t last, std::vector<std::string>& list) const {
        // A first past last adds nothing, and the bounds check stops at the last field.
        for (std::size_t i = first; i <= last && i < names_.size(); ++i) list.push_back(Name(i));
    }

    std::size_t size() const { return names_.size(); }

private:
    // Held by reference, so the index must not outlive the names; in ParseVariableLists it is a
    // temporary that lasts through ReadWords.
    const std::vector<std::string>& names_;
    std::unordered_map<std::string, std::size_t> positions_;
};

// Takes the words of the variable part in order. Each word taken is removed, so the
// next one is always the first word of the first line that is not blank.
class WordReader {
public:
    explicit WordReader(CommandText& text) : text_(text) {}

    // The next word in upper case, or nullopt at the end of the variable part.
    std::optional<std::string> Next() {
        if (done_) return std::nullopt;
        const std::vector<std::string>& lines = text_.Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            std::string_view line = lines[i];
            if (line.empty()) continue;
            // The word runs up to the first blank, or is the whole line when the line has no
            // blank.
            std::string_view word = line.substr(0, line.find(' '));
            // A word holding "/" starts the options; it is left in place and not taken.
            if (word.find('/') != std::string_view::npos) return std::nullopt;
            // For the word AGE; the reader returns AGE, and done_ makes every later call return
            // nullopt.
            if (word.back() == ';') {
                // The statement's end mark stays for the interpreter to remove.
                word.remove_suffix(1);
                done_ = true;
                if (word.empty()) return std::nullopt;
            }
            std::string upper = AsciiUpper(word);
            text_.Erase(i, 0, word.size());
            return upper;
        }
        return std::nullopt;
    }

private:
    CommandText& text_;
    bool done_ = false;
};

std::string NotFound(int prefix, std::string_view name) {
    return CatalogueText(prefix) + std::string(name) + CatalogueText(catalogue::kNotFound);
}

// Reads the words into the lists; false after an error.
bool ReadWords(CommandText& text, const NameIndex& index, VariableLists& lists) {
    WordReader reader(text);
    // Names go to Y until BY or WITH switches to X.
    std::vector<std::string>* list = &lists.y;
    // Field position of the previous name, for TO; npos when there is none.
    constexpr std::size_t kNone = std::string::npos;
    std::size_t previous = kNone;
    while (std::optional<std::string> word = reader.Next()) {
        if (*word == "BY" || *word == "WITH") {
            list = &lists.x;
            previous = kNone;
        } else if (*word == "ALL") {
            // ALL adds every field in field order; names already in the list are not removed, so
            // they can appear twice.
            if (index.size() > 0) index.AppendRange(0, index.size() - 1, *list);
            previous = kNone;
        } else if (std::size_t dots = word->find(".."); dots != std::string::npos) {
            std::string first = word->substr(0, dots);
            std::string last = word->substr(dots + 2);
            std::optional<std::size_t> from = index.Position(first);
            if (!from) {
                text.CommandError(NotFound(catalogue::kVariableLead, first));
                return false;
            }
            std::optional<std::size_t> to = index.Position(last);
            if (!to) {
                text.CommandError(NotFound(catalogue::kVariableUpperLead, last));
                return false;
            }
            index.AppendRange(std::min(*from, *to), std::max(*from, *to), *list);
            previous = kNone;
        } else if (*word == "TO") {
            // TO at the end of the variable part gives an empty name, which is then reported as an
            // invalid range.
            std::string last = reader.Next().value_or("");
            std::optional<std::size_t> to = index.Position(last);
            // TO needs a plain name just before it; at the start, or after BY, ALL or a range, it
            // is an error.
            if (previous == kNone || !to) {
                text.CommandError(CatalogueText(catalogue::kInvalidVariableRangeTo) + last);
                return false;
            }
            if (*to < previous) {
                text.CommandError(CatalogueText(catalogue::kInvalidVariableRange) +
                                  index.Name(previous) + " TO " + last);
                return false;
            }
            // A is already in the list, so adding starts one past it; setting previous to B lets A
            // TO B TO C continue the chain, and A TO A adds nothing.
            index.AppendRange(previous + 1, *to, *list);
            previous = *to;
        } else {
            std::optional<std::size_t> position = index.Position(*word);
            if (!position) {
                text.CommandError(NotFound(catalogue::kVariableUpperLead, *word));
                return false;
            }
            list->push_back(*word);
            previous = *position;
        }
    }
    return true;
}

}  // namespace

VariableLists ParseVariableLists(CommandText& text, const std::vector<std::string>* variables,
                                 VariableListShape shape) {
    VariableLists lists;
    // An interrupted command gives empty lists without reading or reporting.
    if (text.Interrupted()) return lists;
    if (variables == nullptr) {
        text.CommandError(CatalogueText(catalogue::kNoOpenFile));
        return lists;
    }
    if (!ReadWords(text, NameIndex(*variables), lists)) return lists;
    // For kTwoLists, "A B" with no BY leaves X empty, so an error is reported and Y keeps A and B.
    bool complete = shape == VariableListShape::kOneList ? !lists.x.empty() || !lists.y.empty()
                                                         : !lists.x.empty() && !lists.y.empty();
    if (!complete) text.CommandError(CatalogueText(catalogue::kVariableDefinitionMissing));
    return lists;
}

}  // namespace vorlant
