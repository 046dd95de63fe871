#include "core/dictionary/expression_text.h"

#include <gtest/gtest.h>

#include "core/dictionary/view_state.h"

namespace vorlant {
namespace {

TEST(ExpressionNamesFieldTest, LooksAtWholeNamesOutsideQuotes) {
    struct Case {
        const char* expression;
        const char* name;
        bool named;
    };
    const Case cases[] = {
        {"AGE>30", "AGE", true},
        {"age2>30", "AGE", false},
        {"AGE2+AGE", "age", true},
        {"NAME='AGE'", "AGE", false},
        {"NAME=\"AGE\" .AND. [AGE]=X", "AGE", false},
        {"AND>1 .AND. X", "AND", true},  // a field called AND, beside the operator
        {"X .AND. Y", "AND", false},
        {"VAL(AGE)>1", "VAL", false},  // a function, not a field
        {"MISSING(AGE)", "AGE", true},
        {"1E5>AGE", "E5", false},  // an exponent, not a name
        {"X.AND.AGE", "AGE", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpressionNamesField(c.expression, c.name), c.named) << c.expression;
    }
}

// Regression: renaming replaced the old name wherever it occurred as text, so renaming
// AGE to X turned AGE2+AGE into X2+X.
TEST(RenameFieldInExpressionTest, RenamesWholeNamesOnly) {
    struct Case {
        const char* expression;
        const char* renamed;
    };
    const Case cases[] = {
        {"AGE2+AGE", "AGE2+X"},
        {"age>30 .AND. NAME='AGE'", "X>30 .AND. NAME='AGE'"},
        {"STR(AGE,3)+AGE_GROUP", "STR(X,3)+AGE_GROUP"},
        {"DESCEND(AGE)", "DESCEND(X)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RenameFieldInExpression(c.expression, "AGE", "X"), c.renamed) << c.expression;
    }
}

FieldStorage StorageOf(std::string_view name) {
    if (name == "INCOME") return FieldStorage::kDouble;
    if (name == "COUNT") return FieldStorage::kInteger;
    return FieldStorage::kOther;
}

TEST(RewriteMissingTest, ByFieldStorage) {
    struct Case {
        const char* expression;
        char separator;
        const char* rewritten;
        std::size_t errors;
    };
    const Case cases[] = {
        {"MISSING(INCOME)", '.', "(INCOME <= VAL('-1.6E308'))", 0},
        {"MISSING(INCOME)", ',', "(INCOME <= VAL('-1,6E308'))", 0},
        {"missing( COUNT ) .OR. X>1", '.', "(COUNT <= -214748364) .OR. X>1", 0},
        {"!MISSING(NAME)", '.', "!EMPTY(NAME)", 0},
        {"NAME='MISSING(X)'", '.', "NAME='MISSING(X)'", 0},
        {"MISSING INCOME", '.', " INCOME", 1},
        {"MISSING", '.', "", 1},
        {"MISSING(1+2)", '.', "MISSING(1+2)", 0},  // left for the engine to judge
    };
    for (const Case& c : cases) {
        MissingRewrite rewrite = RewriteMissing(c.expression, StorageOf, c.separator);
        EXPECT_EQ(rewrite.expression, c.rewritten) << c.expression;
        EXPECT_EQ(rewrite.errors.size(), c.errors) << c.expression;
        for (const std::string& error : rewrite.errors) EXPECT_EQ(error, "'('Expected");
    }
}

// Regression: a stored condition of 15 characters or fewer (SEX=1) was not taken as a
// filter, so a short filter was lost on reopening.
TEST(FilterFromIndexConditionTest, TableOfConditions) {
    struct Case {
        const char* condition;
        const char* filter;
    };
    const Case cases[] = {
        {"", ""},
        {"!DELETED()", ""},
        {"SEX=1", "SEX=1"},
        {"A", "A"},
        {"AGE>30 .AND. INCOME<1000", "AGE>30 .AND. INCOME<1000"},
        {"AGE>30 .AND. !DELETED()", "AGE>30"},
        {"(AGE>30).AND.!DELETED()", "AGE>30"},
        {"(AGE>30) .OR. (SEX=2)", "(AGE>30) .OR. (SEX=2)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterFromIndexCondition(c.condition), c.filter) << c.condition;
    }
}

TEST(ViewStateTest, ReadFromTheIndex) {
    EXPECT_EQ(ViewFromIndex("SEX=1", "RECNO()"), (ViewState{"SEX=1", true, "", false}));
    EXPECT_EQ(ViewFromIndex("!DELETED()", "AGE"), (ViewState{"", false, "AGE", true}));
}

TEST(ViewStateTest, RenameFollowsInBothExpressions) {
    ViewState view{"AGE>30 .AND. AGE2<5", true, "AGE2+AGE", true};
    RenameFieldInView(view, "AGE", "YEARS");
    EXPECT_EQ(view, (ViewState{"YEARS>30 .AND. AGE2<5", true, "AGE2+YEARS", true}));
}

// Regression: deleting a field the filter used left a filter that could no longer be
// evaluated.
TEST(ViewStateTest, DeletingDropsAFilterThatNamesTheFieldAndTheSort) {
    ViewState view{"AGE>30", true, "AGE2", true};
    ViewDropResult dropped = DropDeletedFieldsFromView(view, {"AGE"});
    EXPECT_TRUE(dropped.filter_dropped);
    EXPECT_TRUE(dropped.sort_dropped);  // the sort goes whenever its text holds the name
    EXPECT_EQ(view, ViewState{});

    ViewState other{"AGE2>30", true, "INCOME", true};
    dropped = DropDeletedFieldsFromView(other, {"AGE"});
    EXPECT_FALSE(dropped.filter_dropped);
    EXPECT_FALSE(dropped.sort_dropped);
    EXPECT_EQ(other.filter, "AGE2>30");
}

}  // namespace
}  // namespace vorlant
