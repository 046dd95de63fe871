/*
 * Checks expression compiling and evaluation against the fixture's four-record table. A table of
 * cases gives each expression's type and its value on one record, and a second table gives the
 * exact error text of invalid input. Further tests cover empty-field marks, the locale's decimal
 * separator, memo fields, tables with no records, and the bound on nesting depth. A replaced
 * global operator new counts allocations, which lets the last test show that evaluation allocates
 * nothing once warmed up.
 */
#include "platform/xbase/expression.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <variant>

#include "platform/base/missing_values.h"
#include "platform/table/table.h"
#include "testing/scoped_program_locale.h"
#include "xbase_fixture.h"

// Counts every allocation of the test program, to show that evaluating allocates
// nothing once an expression has seen its longest values.
namespace {
// Incremented by every global operator new in the test program. Only differences between two
// readings are compared.
std::size_t g_allocations = 0;
}  // namespace

// Replacing the global operator new routes every allocation through the counter. A zero size asks
// malloc for one byte, because malloc(0) may return null, which would wrongly be treated as
// failure.
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// Both the plain and the sized operator delete are replaced so that each release goes to free,
// matching the malloc above.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace vorlant {
namespace {

using testing::PeopleTable;
using testing::TemporaryFolder;
using Type = ExpressionType;

// Gives each test a fresh copy of the people table in its own temporary folder.
class ExpressionTest : public ::testing::Test {
protected:
    void SetUp() override { table = PeopleTable(folder); }

    // Compile failures are reported with the text and the error message rather than stopping the
    // test, so one bad case does not hide the others.
    Expression Compile(const std::string& text) {
        CompiledExpression compiled = Expression::Compile(text, *table);
        EXPECT_TRUE(compiled.Ok()) << text << ": " << compiled.error.Text();
        return std::move(*compiled.expression);
    }

    // ASSERT inside a void helper stops only the helper, but a failure is still recorded for the
    // test.
    void GoTo(std::uint32_t record) { ASSERT_TRUE(table->GoTo(record).Ok()); }

    TemporaryFolder folder;
    std::unique_ptr<Table> table;
};

// The value an expression should have: a number, a text (UTF-8) or a truth value.
using Value = std::variant<double, std::string, bool>;

// One expression to evaluate after moving to a 1-based record, with its expected type and value.
struct Case {
    const char* text;
    std::uint32_t record;
    Type type;
    Value value;
};

// Values worked out by hand from the fixture's table (xbase_fixture.h).
const Case kCases[] = {
    // Numbers, operators and precedence.
    {"AGE", 1, Type::kNumeric, 25.0},
    {"age + 1", 1, Type::kNumeric, 26.0},
    {"-AGE * 2", 1, Type::kNumeric, -50.0},
    {"2 + 3 * 4", 1, Type::kNumeric, 14.0},
    {"(2 + 3) * 4", 1, Type::kNumeric, 20.0},
    {"10 / 4 - 1", 1, Type::kNumeric, 1.5},
    {"1.5E3 + .5 + 2e-1", 1, Type::kNumeric, 1500.7},
    {"SCORE", 4, Type::kNumeric, -3.25},
    {"COUNT", 4, Type::kNumeric, -7.0},
    {"RECNO()", 3, Type::kNumeric, 3.0},
    {"DESCEND(AGE)", 1, Type::kNumeric, -25.0},
    // Strings: fields keep their width, "+" joins, "=" ignores trailing blanks only.
    {"NAME", 1, Type::kString, std::string("Smith     ")},
    {"NAME + '|'", 1, Type::kString, std::string("Smith     |")},
    {"TRIM(NAME) + \"|\"", 1, Type::kString, std::string("Smith|")},
    {"RTRIM(NAME) + LTRIM('  x ')", 1, Type::kString, std::string("Smithx ")},
    {"ALLTRIM('  a b  ')", 1, Type::kString, std::string("a b")},
    {"UPPER('Grüße, à')", 1, Type::kString, std::string("GRÜßE, À")},
    {"LOWER('ÀÉ Ÿ')", 1, Type::kString, std::string("àé ÿ")},
    {"SUBSTR(NAME, 2, 3)", 1, Type::kString, std::string("mit")},
    {"SUBSTR(NAME, 2)", 1, Type::kString, std::string("mith     ")},
    {"SUBSTR(NAME, 12, 3)", 1, Type::kString, std::string("")},
    {"LEFT(NAME, 2) + RIGHT(TRIM(NAME), 2)", 1, Type::kString, std::string("Smth")},
    {"SPACE(3) + 'x'", 1, Type::kString, std::string("   x")},
    {"AT('th', NAME)", 1, Type::kNumeric, 4.0},
    {"AT('zz', NAME)", 1, Type::kNumeric, 0.0},
    {"LEN(NAME)", 1, Type::kNumeric, 10.0},
    {"LEN(TRIM(NAME))", 1, Type::kNumeric, 5.0},
    {"NAME = 'Smith'", 1, Type::kLogical, true},
    {"NAME = 'Smith   '", 1, Type::kLogical, true},
    {"NAME = 'Smit'", 1, Type::kLogical, false},
    {"NAME = 'smith'", 1, Type::kLogical, false},
    {"NAME < 'Smithy'", 1, Type::kLogical, true},
    {"NAME >= 'Smith'", 1, Type::kLogical, true},
    {"'mit' $ NAME", 1, Type::kLogical, true},
    {"'Mit' $ NAME", 1, Type::kLogical, false},
    {"DESCEND('AB') > DESCEND('AC')", 1, Type::kLogical, true},
    // STR rounds half away from zero and gives up decimals before it overflows.
    {"STR(AGE, 5)", 1, Type::kString, std::string("   25")},
    {"STR(2.5)", 1, Type::kString, std::string("         3")},
    {"STR(-2.5, 4)", 1, Type::kString, std::string("  -3")},
    {"STR(SCORE, 6, 2)", 1, Type::kString, std::string(" 12.50")},
    {"STR(3.14159, 4, 2)", 1, Type::kString, std::string("3.14")},
    {"STR(123.456, 4, 2)", 1, Type::kString, std::string(" 123")},
    {"STR(1234, 3)", 1, Type::kString, std::string("***")},
    {"STR(-0.4, 3)", 1, Type::kString, std::string("  0")},
    {"STR(INCOME, 8, 1)", 1, Type::kString, std::string("  1000.5")},
    {"VAL('12.5abc')", 1, Type::kNumeric, 12.5},
    {"VAL('  -3E2')", 1, Type::kNumeric, -300.0},
    {"VAL('abc')", 1, Type::kNumeric, 0.0},
    // Dates: day numbers, DTOS and the parts; an empty date reads as blanks or 0.
    {"DTOS(BORN)", 1, Type::kString, std::string("19900517")},
    {"DTOS(BORN + 15)", 1, Type::kString, std::string("19900601")},
    {"DTOS(BORN)", 2, Type::kString, std::string("        ")},
    {"DTOC(BORN)", 1, Type::kString, std::string("1990-05-17")},
    {"BORN - CTOD('1990-05-01')", 1, Type::kNumeric, 16.0},
    {"CTOD('2001-12-31') > BORN", 1, Type::kLogical, true},
    {"CTOD('2001-12-31') = BORN", 3, Type::kLogical, true},
    {"YEAR(BORN) * 10000 + MONTH(BORN) * 100 + DAY(BORN)", 1, Type::kNumeric, 19900517.0},
    {"YEAR(BORN)", 2, Type::kNumeric, 0.0},
    {"BORN", 4, Type::kDate, 0.0},
    {"DATE() - DATE()", 1, Type::kNumeric, 0.0},
    {"LEN(TIME())", 1, Type::kNumeric, 8.0},
    // Logic and relations in every spelling.
    {"OK", 1, Type::kLogical, true},
    {"OK = .T.", 3, Type::kLogical, false},
    {"!OK", 1, Type::kLogical, false},
    {".NOT. OK", 3, Type::kLogical, true},
    {"NOT OK", 3, Type::kLogical, true},
    {"AGE > 20 .AND. AGE < 30", 1, Type::kLogical, true},
    {"AGE > 20 and not AGE < 30", 1, Type::kLogical, false},
    {"AGE < 20 .OR. OK", 1, Type::kLogical, true},
    {"AGE < 20 OR .F.", 1, Type::kLogical, false},
    {".T. .OR. .F. .AND. .F.", 1, Type::kLogical, true},
    {"AGE # 25", 1, Type::kLogical, false},
    {"AGE != 25", 1, Type::kLogical, false},
    {"AGE <> 24", 1, Type::kLogical, true},
    {"AGE !< 25", 1, Type::kLogical, true},
    {"AGE !> 24", 1, Type::kLogical, false},
    {"AGE <= 25 .AND. AGE >= 25", 1, Type::kLogical, true},
    {"DELETED()", 1, Type::kLogical, false},
    {"IIF(AGE > 30, 'old  ', 'young')", 1, Type::kString, std::string("young")},
    {"IIF(OK, 1, 2)", 3, Type::kNumeric, 2.0},
    // EMPTY of a field asks about the cell; of any other expression, about its value.
    {"EMPTY(NAME)", 1, Type::kLogical, false},
    {"EMPTY(NAME)", 4, Type::kLogical, true},
    {"EMPTY(AGE)", 2, Type::kLogical, true},
    {"EMPTY(SCORE)", 3, Type::kLogical, false},
    {"EMPTY(SCORE * 1)", 3, Type::kLogical, true},
    {"EMPTY(OK)", 2, Type::kLogical, true},
    {"EMPTY(OK)", 3, Type::kLogical, false},
    {"EMPTY(NOTE)", 1, Type::kLogical, false},
    {"EMPTY(NOTE)", 2, Type::kLogical, true},
    {"EMPTY(BORN)", 2, Type::kLogical, true},
    {"EMPTY(TRIM(NAME) + ' ')", 4, Type::kLogical, true},
    // The forms MISSING(name) is rewritten to for double, integer and other fields.
    {"(INCOME <= VAL('-1.6E308'))", 1, Type::kLogical, false},
    {"(INCOME <= VAL('-1.6E308'))", 2, Type::kLogical, true},
    {"(COUNT <= -214748364)", 2, Type::kLogical, true},
    {"(COUNT <= -214748364)", 4, Type::kLogical, false},
    {"EMPTY(AGE) .OR. (INCOME <= VAL('-1.6E308'))", 3, Type::kLogical, false},
    // The aggregate's key of a numeric, a date and a string break variable.
    {"STR(AGE,3,0)+DTOS(BORN)+NAME", 1, Type::kString, std::string(" 2519900517Smith     ")},
    {"STR(AGE,3,0)+DTOS(BORN)+NAME", 2, Type::kString, std::string("***        jones     ")},
};

// Each case is compiled anew and then evaluated on its record. The expected value's variant
// alternative picks the evaluator: numbers and dates use EvaluateNumeric, text uses
// EvaluateString, and truth values use EvaluateLogical.
TEST_F(ExpressionTest, TypesAndValuesOfTheLanguage) {
    for (const Case& item : kCases) {
        SCOPED_TRACE(std::string(item.text) + " on record " + std::to_string(item.record));
        Expression expression = Compile(item.text);
        GoTo(item.record);
        EXPECT_EQ(expression.Type(), item.type);
        if (const double* number = std::get_if<double>(&item.value)) {
            // A tolerance is needed because values such as 1500.7 come from decimal parsing and
            // arithmetic.
            EXPECT_NEAR(expression.EvaluateNumeric(), *number, 1e-9);
        } else if (const std::string* text = std::get_if<std::string>(&item.value)) {
            EXPECT_EQ(expression.EvaluateString(), *text);
        } else {
            EXPECT_EQ(expression.EvaluateLogical(), std::get<bool>(item.value));
        }
    }
}

// On record 2 the empty numeric cells keep their distinct marks: SYSMIS for the double field and
// kEmptyInteger for the integer one. As text, an empty number or date reads as "".
TEST_F(ExpressionTest, EmptyNumbersKeepTheirMarks) {
    GoTo(2);
    EXPECT_EQ(Compile("INCOME").EvaluateNumeric(), SYSMIS);
    EXPECT_EQ(Compile("COUNT").EvaluateNumeric(), kEmptyInteger);
    EXPECT_EQ(Compile("INCOME").EvaluateString(), "");
    EXPECT_EQ(Compile("BORN").EvaluateString(), "");
    // An empty date is numerically SYSMIS, not day 0.
    EXPECT_EQ(Compile("BORN").EvaluateNumeric(), SYSMIS);
}

// The scoped locale sets ',' as the program's decimal separator until the end of the test. VAL
// then reads '-1,6E308', so the missing-value test works with the comma spelling.
TEST_F(ExpressionTest, MissingRewriteFollowsTheDecimalSeparator) {
    const auto comma = testing::ScopedProgramLocale::WithDecimalSeparator(',');
    Expression missing = Compile("(INCOME <= VAL('-1,6E308'))");
    GoTo(1);
    EXPECT_FALSE(missing.EvaluateLogical());
    GoTo(2);
    EXPECT_TRUE(missing.EvaluateLogical());
}

// A memo field compiles with type kOther, yet EvaluateString still returns its stored text.
TEST_F(ExpressionTest, MemoFieldsAreReadAsText) {
    Expression note = Compile("NOTE");
    EXPECT_EQ(note.Type(), Type::kOther);
    GoTo(1);
    EXPECT_EQ(note.EvaluateString(), "memo text");
}

// A newly created table has no records, so its record number is 0. Every field then reads as
// empty, and RECNO() gives 0, so all four conditions hold.
TEST_F(ExpressionTest, WithoutCurrentRecordFieldsAreEmpty) {
    ASSERT_TRUE(CreateTable(folder / "NONE.DBF", "NAME,C,4;INCOME,DOUBLE,8,2;BORN,DATE,8").Ok());
    auto none = testing::OpenTable(folder / "NONE.DBF");
    CompiledExpression compiled = Expression::Compile(
        "EMPTY(NAME) .AND. INCOME <= VAL('-1.6E308') .AND. EMPTY(BORN) .AND. RECNO() = 0", *none);
    ASSERT_TRUE(compiled.Ok()) << compiled.error.Text();
    EXPECT_EQ(none->RecordNumber(), 0u);
    EXPECT_TRUE(compiled.expression->EvaluateLogical());
}

struct InvalidCase {
    const char* text;
    const char* error;
};

// Positions are 1-based and count characters, not bytes. In "'é' = AGX" the A is character 7, even
// though é takes two bytes in UTF-8.
const InvalidCase kInvalid[] = {
    {"", "The expression is empty at position 1"},
    {"AGX > 3", "Unknown field AGX at position 1"},
    {"'é' = AGX", "Unknown field AGX at position 7"},
    {"AGE >", "The expression ends too early at position 6"},
    {"AGE 3", "An operator is missing before \"3\" at position 5"},
    {"(AGE > 3", "\")\" expected instead of the end at position 9"},
    {"NAME = 'abc", "The text has no closing quote at position 8"},
    {"AGE .XOR. 1", "Unknown operator starting with \".\" at position 5"},
    {"AGE @ 1", "Unexpected character \"@\" at position 5"},
    {"AGE = = 1", "A value was expected instead of \"=\" at position 7"},
    {"AGE > 'x'", "> cannot compare numeric with string at position 5"},
    {"OK < .T.", "Logical values cannot be ordered with < at position 4"},
    {"NAME .AND. OK", ".AND. needs logical operands, not string at position 1"},
    {"!AGE", ".NOT. needs logical operands, not numeric at position 2"},
    {"- 'a'", "- needs numbers, not string at position 3"},
    {"NAME * 2", "* needs numbers, not string at position 1"},
    {"BORN + BORN", "+ cannot join date and date at position 6"},
    {"AGE $ NAME", "$ needs a string on both sides at position 5"},
    {"FOO(1)", "Unknown function FOO at position 1"},
    {"MISSING(AGE)", "Unknown function MISSING at position 1"},
    {"RECNO(1)", "RECNO takes no arguments at position 1"},
    {"VAL()", "VAL takes 1 argument at position 1"},
    {"SUBSTR(NAME)", "SUBSTR takes 2 to 3 arguments at position 1"},
    {"SUBSTR(AGE, 1, 2)", "Argument 1 of SUBSTR must be a string, not numeric at position 8"},
    {"DTOS(NAME)", "Argument 1 of DTOS must be a date, not string at position 6"},
    {"SUBSTR(NAME, 1", "\")\" expected instead of the end at position 15"},
    {"IIF(OK, 1, 'a')",
     "The results of IIF must have one type, not numeric and string at position 12"},
    {"NOTE = 'x'",
     "Memo field NOTE can be used only in EMPTY(), not in a comparison at position 1"},
    {"TRIM(NOTE)", "Memo field NOTE can be used only in EMPTY(), not in TRIM at position 6"},
};

// Each invalid text must fail, and the full error text, position included, must match exactly.
TEST_F(ExpressionTest, InvalidExpressionsSayWhereAndWhy) {
    for (const InvalidCase& item : kInvalid) {
        CompiledExpression compiled = Expression::Compile(item.text, *table);
        EXPECT_FALSE(compiled.Ok()) << item.text;
        EXPECT_EQ(compiled.error.Text(), item.error) << item.text;
    }
}

// Builds text with the open and close strings repeated a given number of times around the inner
// text.
TEST_F(ExpressionTest, NestingIsBoundedSoNoTextExhaustsTheStack) {
    auto nested = [](int levels, const std::string& open, const std::string& inner,
                     const std::string& close) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += open;
        text += inner;
        for (int i = 0; i < levels; ++i) text += close;
        return text;
    };
    GoTo(1);
    // One hundred levels are accepted. Each level adds 1, so AGE 25 on record 1 gives 25 + 100 =
    // 125.
    EXPECT_EQ(Compile(nested(100, "(", "AGE", ")+1")).EvaluateNumeric(), 125.0);
    // The deep forms are parentheses, unary minus, unary not, and nested function calls. The
    // fourth is a flat chain of 100000 additions, which is refused as well, so the bound applies
    // to more than brackets.
    const std::string too_deep[] = {
        nested(100000, "(", "1", ")"),         nested(100000, "-", "1", ""),
        nested(100000, "!", ".T.", ""),        nested(100000, "", "1", "+1"),
        nested(100000, "UPPER(", "NAME", ")"),
    };
    for (const std::string& text : too_deep) {
        CompiledExpression compiled = Expression::Compile(text, *table);
        // Compiling must fail with the nesting message rather than recursing until the stack runs
        // out.
        EXPECT_FALSE(compiled.Ok());
        EXPECT_NE(compiled.error.Text().find("The expression is nested too deeply"),
                  std::string::npos);
    }
}

// A key and a condition are evaluated straight from raw record bytes through BytesOf and
// LogicalOf, without moving the table.
TEST_F(ExpressionTest, EvaluationAllocatesNothingOnceWarm) {
    Expression key = Compile("STR(AGE,3,0)+DTOS(BORN)+UPPER(NAME)+SUBSTR(NAME,2,3)");
    Expression condition =
        Compile("(INCOME <= VAL('-1.6E308')) .OR. 'o' $ LOWER(NAME) .AND. EMPTY(OK)");
    std::size_t length = 0;
    // The results are summed into length so the evaluations are used and can be checked
    // afterwards.
    auto pass = [&] {
        for (std::uint32_t record = 1; record <= 4; ++record) {
            const char* bytes = table->RecordBytes(record);
            length += key.BytesOf(record, bytes).size();
            length += condition.LogicalOf(record, bytes) ? 1 : 0;
        }
    };
    // The first pass lets the expressions grow their buffers to the longest values of the four
    // records.
    pass();
    std::size_t before = g_allocations;
    pass();
    // The second pass over the same records must not add a single allocation.
    EXPECT_EQ(g_allocations, before);
    EXPECT_GT(length, 0u);
}

}  // namespace
}  // namespace vorlant
