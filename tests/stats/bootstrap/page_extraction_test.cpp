#include "stats/bootstrap/page_extraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vorlant {
namespace {

// Each case laid out by hand: the page, what is looked for and the text that results.
TEST(ExtractValueTextTest, WhereTheValueLies) {
    const std::vector<std::string> page = {
        "TITLE",
        "  Mean   12.5  (remark)",
        "   Using  20 subsampling with 10 observations",
        "           n       Mean     Std Dev",
        "  X       10      5.500       1.234",
        "  Y        9    -17.25        2.000",
    };
    struct Case {
        const char* search;
        int move;
        MovingUnit unit;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"Mean", 1, MovingUnit::kWordsRight, "12.5"},
        {"Mean", 2, MovingUnit::kWordsRight, "(remark)"},
        {"Mean", 3, MovingUnit::kWordsRight, ""},
        {"Using", 1, MovingUnit::kWordsRight, "20"},
        {"Using", 3, MovingUnit::kWordsRight, "with"},
        // Parts: "Std Dev" after "Using", then the line below from its column.
        {"Using|Std Dev", 1, MovingUnit::kLinesDown, "1.234"},
        {"Using|  Mean ", 2, MovingUnit::kLinesDown, "-17.25"},
        {"observations", 1, MovingUnit::kLinesUp, "(remark)"},
        {"Median", 1, MovingUnit::kWordsRight, std::nullopt},
        {"Using|Median", 1, MovingUnit::kWordsRight, std::nullopt},
        {"TITLE", 1, MovingUnit::kLinesUp, std::nullopt},
        {"  Y", 9, MovingUnit::kLinesDown, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractValueText(page, {.search = c.search, .move = c.move, .unit = c.unit}),
                  c.value)
            << c.search << " " << c.move;
    }
}

}  // namespace
}  // namespace vorlant
