#include <gtest/gtest.h>

#include <string>

#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "testing/scoped_program_locale.h"

namespace vorlant {
namespace {

struct FormatCase {
    double value;
    int width;
    int decimals;
    const char* dropped;  // with the leading-zero switch on
    const char* kept;     // FormatNumberZero
};

// Expected texts worked out by hand from the formatter's rules: fixed point in width-1,
// fraction digits cut (not rounded) on overflow, decimals given up while the first
// column is not blank, exponent form as the last resort.
const FormatCase kCases[] = {
    {SYSMIS, 8, 2, "        ", "        "},
    {0.25, 8, 2, "     .25", "    0.25"},
    {-0.5, 8, 2, "    -.50", "   -0.50"},
    {-0.05, 6, 3, " -.050", " -0.05"},  // the kept zero costs a decimal
    {123456.789, 8, 3, "  123456", "  123456"},
    {123456.789, 10, 3, " 123456.78", " 123456.78"},
    {12.0, 8, 0, "      12", "      12"},
    {3.14159, 8, 2, "    3.14", "    3.14"},
    {-3.14159, 8, 2, "   -3.14", "   -3.14"},
    {2.5, 4, 0, "   3", "   3"},  // ties round away from zero
    {-2.5, 4, 0, "  -3", "  -3"},
    {0.125, 6, 2, "   .13", "  0.13"},
    {99.96, 5, 2, " 99.9", " 99.9"},  // cut to fit, not rounded to 100.0
    {1.0, 6, 2, "  1.00", "  1.00"},
    {0.0, 6, 2, "   .00", "  0.00"},
    {7.0, 8, 10, " 7.00000", " 7.00000"},  // decimals capped at width-2, then cut
    // Widths 1 to 3: a number never touches the left edge of its column.
    {5.0, 1, 0, "*", "*"},
    {5.0, 2, 0, " 5", " 5"},
    {0.5, 2, 2, " 1", " 1"},
    {0.5, 3, 2, " .5", "  1"},
    {42.0, 3, 1, " 42", " 42"},
    {123.0, 3, 0, "***", "***"},
    // Exponent form for values too wide for fixed point.
    {12345678.0, 6, 0, "  1E+7", "  1E+7"},
    {2.5e20, 12, 2, "      2.5E20", "      2.5E20"},
};

TEST(FormatNumberTest, TableOfCases) {
    for (const auto& c : kCases) {
        EXPECT_EQ(FormatNumber(c.value, c.width, c.decimals), c.dropped)
            << c.value << " in " << c.width << "," << c.decimals;
        EXPECT_EQ(FormatNumberZero(c.value, c.width, c.decimals), c.kept)
            << c.value << " in " << c.width << "," << c.decimals << " (zero kept)";
    }
}

TEST(FormatNumberTest, NeverLongerThanTheWidthAndAlwaysABlankInFront) {
    const double values[] = {0.0,   1e-9,     0.999999, 1.5,    -1.5,   99999.999, -123456, 1e10,
                             -1e10, 1.234e15, 9e307,    -9e307, 1e-300, 0.000123,  65536.0, -0.999};
    for (int width = 2; width <= 14; ++width) {
        for (int decimals = 0; decimals <= 6; ++decimals) {
            for (double value : values) {
                std::string text = FormatNumber(value, width, decimals);
                ASSERT_EQ(text.size(), static_cast<std::size_t>(width))
                    << value << " in " << width << "," << decimals << ": '" << text << "'";
                EXPECT_TRUE(text.front() == ' ' || text.front() == '*')
                    << value << " in " << width << "," << decimals << ": '" << text << "'";
            }
        }
    }
}

TEST(FormatNumberTest, SwitchOffKeepsTheZeroUntilRestored) {
    {
        LeadingZeroKept keep;
        EXPECT_EQ(FormatNumber(0.25, 8, 2), "    0.25");
    }
    EXPECT_TRUE(LeadingZeroDropped());
    EXPECT_EQ(FormatNumber(0.25, 8, 2), "     .25");
}

TEST(FormatNumberTest, UsesTheLocaleDecimalSeparator) {
    const auto comma = testing::ScopedProgramLocale::WithDecimalSeparator(',');
    EXPECT_EQ(FormatNumber(3.25, 8, 2), "    3,25");
    EXPECT_EQ(FormatNumber(0.25, 8, 2), "     ,25");
    EXPECT_EQ(FormatNumber(123456.789, 8, 3), "  123456");
}

}  // namespace
}  // namespace vorlant
