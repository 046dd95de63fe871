/*
 * Tests Substitute, which replaces "$" script variables and "DB." field references in text with
 * values from a SubstitutionSource. Source builds that source over two fixed maps; a name missing
 * from a map gives nullopt and is left as written.
 */
#include "script/interpreter/substitution.h"

#include <gtest/gtest.h>

#include <map>

namespace vorlant {
namespace {

SubstitutionSource Source() {
    // Keys are stored in upper case, so "$name" and "db.name" resolving shows that names are
    // looked up in upper case. std::less<> lets find take the string_view directly.
    static const std::map<std::string, std::string, std::less<>> variables = {
        {"$ITEM", "1"},     {"$ITEMS", "many"},  {"$ITEM2", "two"}, {"$N", "5"},
        {"$NAME", "Smith"}, {"$$DELAY", "12.5"}, {"$X", "$N"}};
    static const std::map<std::string, std::string, std::less<>> fields = {
        {"AGE", "31"}, {"AGE2", "62"}, {"NAME", "Jones"}};
    SubstitutionSource source;
    source.dollar = [](std::string_view name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
    source.field = [](std::string_view name) -> std::optional<std::string> {
        auto found = fields.find(name);
        if (found == fields.end()) return std::nullopt;
        return found->second;
    };
    return source;
}

// Regression: names are replaced as whole identifiers, so no variable eats the front of
// a longer one, whatever order they were declared in.
TEST(SubstitutionTest, WholeIdentifiersOnly) {
    struct Case {
        const char* text;
        const char* result;
    };
    // A "$" with no name after it stays as written. A "DB." stays when a letter comes before it,
    // when a longer name follows it, or when no name follows it. Quotes do not stop substitution.
    const Case cases[] = {
        {"$ITEMS $ITEM2 $ITEM", "many two 1"},
        {"$N and $NAME", "5 and Smith"},
        {"$name ($n)", "Smith (5)"},
        {"$NOSUCH stays", "$NOSUCH stays"},
        {"cost $ 5", "cost $ 5"},
        {"took $$DELAY", "took 12.5"},
        {"$X", "$N"},  // a value is never substituted again
        {"DB.AGE DB.AGE2 db.name", "31 62 Jones"},
        {"XDB.AGE DB.AGEX DB.", "XDB.AGE DB.AGEX DB."},
        {"\"DB.NAME\"='$NAME'", "\"Jones\"='Smith'"},
    };
    for (const Case& each : cases) EXPECT_EQ(Substitute(each.text, Source()), each.result);
}

}  // namespace
}  // namespace vorlant
