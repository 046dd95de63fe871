#include "core/text/column_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

TEST(ColumnLayoutTest, PutsEachCellInItsDeclaredColumn) {
    const ColumnLayout layout{{6, 0, ColumnAlign::kLeft},
                              {5, 1, ColumnAlign::kRight, 2},
                              {6, 0, ColumnAlign::kCentre},
                              {4, 0}};
    EXPECT_EQ(layout.Width(), 6 + 2 + 5 + 6 + 4);
    // Counted by hand: "ab" in 6 left, 2 blanks, 3.25 with one decimal in 5 (exact ties
    // round away from zero: "  3.3"), "mid" centred in 6 ("  mid ": a blank in front first), 42
    // in 4.
    EXPECT_EQ(layout.Line({"ab", 3.25, "mid", 42.0}), "ab        3.3  mid   42");
    EXPECT_EQ(layout.Line({"abcdefgh", std::monostate{}}), "abcdef" + std::string(7, ' '));
    EXPECT_EQ(layout.Line({}), "");
    EXPECT_THROW((void)layout.Line({1.0, 2.0, 3.0, 4.0, 5.0}), std::logic_error);
}

TEST(ColumnLayoutTest, SysmisPrintsAsBlanksOfTheColumnWidth) {
    const ColumnLayout layout{{8, 2}};
    EXPECT_EQ(layout.Line({SYSMIS}), std::string(8, ' '));
}

}  // namespace
}  // namespace vorlant
