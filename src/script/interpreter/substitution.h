#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorlant {

// Where the values substituted into a text come from.
struct SubstitutionSource {
    // The value of a $ name: a system variable ("$NB_RECORDS", "$$DELAY") or a script
    // variable, asked with the name in upper case; nullopt leaves the name as written.
    std::function<std::optional<std::string>(std::string_view name)> dollar;
    // The value of the current record's field named after "DB." (upper case); nullopt
    // leaves the reference as written.
    std::function<std::optional<std::string>(std::string_view field)> field;
};

// Replaces, letter case ignored, every $ name (a "$" or "$$" and the letters, digits and
// "_" that follow) and every "DB." reference (not inside a longer word, followed by a
// field name) by its value. Names are whole identifiers, so $ITEMS, $ITEM2 and $ITEM
// stay apart whatever their order, and DB.AGE2 is no reference to AGE. Values are
// inserted as they are and never substituted again.
std::string Substitute(std::string_view text, const SubstitutionSource& source);

}  // namespace vorlant
