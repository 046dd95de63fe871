#include "transform/recode/recode_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

constexpr double M = SYSMIS;

// A value and what the rules make of it (nullopt: it stays).
struct Mapping {
    double old_value;
    std::optional<double> new_value;
};

struct GrammarCase {
    const char* name;
    const char* text;
    char separator;
    std::vector<Mapping> mappings;
};

// Expected values worked out by hand from the rules as written.
const GrammarCase kGrammar[] = {
    {"lists_ranges_else",
     "(1 2 = 0) (3..5 = 1) (ELSE = SYSMIS)",
     '.',
     {{1, 0}, {2, 0}, {3, 1}, {4.5, 1}, {5, 1}, {6, M}, {M, M}, {-1, M}}},
    {"first_match_wins", "(1..5 = 1) (3 = 2)", '.', {{3, 1}, {5, 1}, {6, std::nullopt}}},
    {"else_first_matches_nothing",
     "(ELSE = 9) (1 = 2)",
     '.',
     {{1, 2}, {7, std::nullopt}, {M, std::nullopt}}},
    {"missing_and_sysmis_as_old_values",
     "(MISSING = 0) (SYSMIS = 1)",
     '.',
     {{M, 0}, {0, std::nullopt}}},
    {"missing_as_new_value", "(9 = MISSING)", '.', {{9, M}, {8, std::nullopt}}},
    {"commas_separate_items", "(1,2,3=7)", '.', {{2, 7}, {3, 7}, {4, std::nullopt}}},
    {"negative_and_decimal_numbers",
     "(-2.5..-0.5 = -1) (.5 = 0.25)",
     '.',
     {{-1, -1}, {-2.5, -1}, {0.5, 0.25}, {0, std::nullopt}}},
    {"range_ends_with_blanks", "( 1 .. 3 = 4 )", '.', {{2, 4}, {3.5, std::nullopt}}},
    {"decimal_comma_inside_number",
     "(1,5 = 2) (2 3 = 0,25)",
     ',',
     {{1.5, 2}, {1, std::nullopt}, {2, 0.25}, {3, 0.25}}},
    {"decimal_comma_range", "(1,5..2,5 = 1)", ',', {{2, 1}, {2.6, std::nullopt}}},
    {"point_still_decimal_with_comma_locale", "(1.5 = 3)", ',', {{1.5, 3}}},
    {"empty_text_changes_nothing", "", '.', {{1, std::nullopt}}},
};

class RecodeGrammar : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(RecodeGrammar, MapsValues) {
    const GrammarCase& c = GetParam();
    EXPECT_EQ(CheckRulesText(c.text), std::nullopt);
    ParsedRules parsed = ParseRecodeRules(c.text, c.separator);
    ASSERT_TRUE(parsed.Ok()) << "error at " << parsed.error_position;
    for (const Mapping& mapping : c.mappings) {
        EXPECT_EQ(parsed.rules.NewValue(mapping.old_value), mapping.new_value)
            << "value " << mapping.old_value;
    }
}

std::string CaseName(const ::testing::TestParamInfo<GrammarCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, RecodeGrammar, ::testing::ValuesIn(kGrammar), CaseName);

// The dialog's check: the first fault with its text.
struct CheckCase {
    const char* text;
    std::optional<std::string> fault;
};

const CheckCase kChecks[] = {
    {"(1 = 2) (ELSE = SYSMIS)", std::nullopt},
    {"(1 = 2) (else = missing)", std::nullopt},  // the check passes words in any case
    {"(1 = 2e3)", std::nullopt},
    {"(1 = a)", "Invalid character at 6"},
    {"(1;2 = 3)", "Invalid character at 3"},
    {"(ELSE = X)", "Invalid character at 9"},
    {"((1 = 2))", "Parenthesis error"},
    {"1 = 2)", "Parenthesis error"},
    {"(1 = 2)) (3 = 4", "Parenthesis error"},
    {"(1 = 2) (3 = 4", "Unbalanced parenthesis"},
};

TEST(RecodeRulesCheck, GivesTheFirstFault) {
    for (const CheckCase& c : kChecks) {
        EXPECT_EQ(CheckRulesText(c.text), c.fault) << c.text;
    }
}

// Texts the check lets through but the parser refuses, with the 1-based position of
// the fault.
struct SyntaxCase {
    const char* text;
    int position;
};

const SyntaxCase kSyntax[] = {
    {"1 = 2", 1},             // a rule must open with "("
    {"(1 2)", 5},             // no "="
    {"(1 = )", 6},            // no new value
    {"(1 = 2", 7},            // no ")"
    {"(1.. = 2)", 6},         // a range end without a number
    {"(1..MISSING = 2)", 5},  // nor a keyword
    {"(= 2)", 2},             // no old value
    {"(else = 2)", 2},        // keywords are upper case
    {"(1 = 2) 3", 9},
    {"(1 = 2e3)", 7},  // numbers have no exponent
};

TEST(RecodeRulesParse, ReportsThePositionOfTheFault) {
    for (const SyntaxCase& c : kSyntax) {
        ParsedRules parsed = ParseRecodeRules(c.text, '.');
        EXPECT_EQ(parsed.error_position, c.position) << c.text;
        EXPECT_TRUE(parsed.rules.entries.empty()) << c.text;
    }
    EXPECT_EQ(RulesSyntaxErrorText(12), "Syntax error at 12");
}

TEST(RecodeRulesParse, TakesSixtyEntriesAndRefusesMore) {
    std::string sixty = "(";
    for (int i = 1; i <= 60; ++i) sixty += std::to_string(i) + " ";
    ParsedRules parsed = ParseRecodeRules(sixty + "= 0)", '.');
    ASSERT_TRUE(parsed.Ok());
    EXPECT_EQ(parsed.rules.entries.size(), 60U);
    EXPECT_EQ(parsed.rules.NewValue(60), 0);

    // The 61st entry begins right after the blank that ends the 60th.
    ParsedRules refused = ParseRecodeRules(sixty + "61 = 0)", '.');
    EXPECT_EQ(refused.error_position, static_cast<int>(sixty.size()) + 1);
    std::string split = "(1..2 = 0)";
    for (int i = 0; i < 59; ++i) split += " (" + std::to_string(i + 3) + " = 1)";
    EXPECT_TRUE(ParseRecodeRules(split, '.').Ok());
    EXPECT_FALSE(ParseRecodeRules(split + " (99 = 2)", '.').Ok());
}

}  // namespace
}  // namespace vorlant
