#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The kinds of Triple-S variable the import maps; "multiple" with a spread element is
// kSpread. Other kinds are skipped.
enum class TripleSKind : char {
    kCharacter = 'C',
    kLogical = 'L',
    kMultiple = 'M',
    kSpread = 'X',
    kQuantity = 'Q',
    kSingle = 'S',
    kDate = 'D',
    kTime = 'T',
};

struct TripleSValue {
    std::string code;
    std::string label;  // line breaks turned into blanks
};

struct TripleSVariable {
    std::string name;
    TripleSKind kind = TripleSKind::kCharacter;
    std::string label;
    int start = 0;   // 1-based column (field number in CSV data)
    int finish = 0;  // the start when the position gives none
    int size = 0;    // characters its values need (a quantity's range bounds aside)
    int subfields = 0;
    int width = 0;  // of one subfield
    std::string range_from;
    std::string range_to;
    std::vector<TripleSValue> values;

    int PositionWidth() const { return finish - start + 1; }
};

struct TripleSSurvey {
    // The data file the record names, as written; empty when it names none.
    std::string href;
    bool csv = false;  // records are comma-separated, positions are field numbers
    int skip = 0;      // lines before the first record
    std::vector<TripleSVariable> variables;
};

// Reads the description file's bytes (versions 1.2 and 2.0, any encoding the XML
// declaration names, UTF-16 behind its byte-order mark). Texts given in several
// languages are taken in the survey's first language. nullopt with `error` set when the
// file is not a Triple-S description.
std::optional<TripleSSurvey> ReadTripleSMetadata(std::string_view bytes, std::string* error);

// The problems that keep the variables from being imported, one text per problem, each
// beginning with the variable's name in upper case; empty when there is none. Adjusts
// what the checks settle: an implied spread width.
std::vector<std::string> CheckTripleSVariables(std::vector<TripleSVariable>& variables, bool csv);

}  // namespace vorlant
