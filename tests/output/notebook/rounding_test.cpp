#include "output/notebook/rounding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/notebook/page_text.h"
#include "testing/rich_text_printer.h"
#include "testing/scoped_program_locale.h"

namespace vorlant {
namespace {

// Expected texts worked out by hand: the value rounded half away from zero, right-aligned
// in the token's own width; a value below 1 loses its "0" unless the token had one.
TEST(RoundingTest, TokensAreRoundedInTheirOwnWidth) {
    struct Case {
        std::string text;
        int decimals;
        std::string rounded;
    };
    const Case cases[] = {
        {"3.1416", 2, "  3.14"},
        {"  12.3456", 2, "    12.35"},
        {"0.5", 2, "0.5"},  // not more decimals than asked
        {"0.12345", 2, "   0.12"},
        {".12345", 2, "   .12"},
        {"-1.23456", 3, "  -1.235"},
        {"-0.98765", 1, "    -1.0"},
        {"1.25", 1, " 1.3"},    // an exact tie goes away from zero
        {"9.996", 2, " 10.0"},  // the carry costs a decimal, never the column
        {"0.5", 0, "  1"},
        {"12.5", 0, "  13"},
        {"x=3.14159, y=2.71828", 2, "x=   3.14, y=   2.72"},
        {"\u00e9 1.25 \u2014", 1, "\u00e9  1.3 \u2014"},
        // No number: left as they are.
        {"-", 1, "-"},
        {".", 1, "."},
        {"-.", 0, "-."},
        {"--1.234", 1, "--1.234"},
        {"1.5-2.345", 1, "1.5-2.345"},
        {"1.2.3", 0, "1.2.3"},
        {"2024-03-05", 0, "2024-03-05"},
        {"------", 0, "------"},
        {"12345", 0, "12345"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundNumbers(c.text, c.decimals), c.rounded) << c.text << " to " << c.decimals;
    }
}

TEST(RoundingTest, ColumnsStayAligned) {
    const std::vector<std::string> table = {
        "      Mean   Std dev        N",
        "   12.3456    1.2345       10",
        "  100.0001    0.0049      200",
        "   -3.5555   12.9999        3",
    };
    for (const std::string& line : table) {
        std::string rounded = RoundNumbers(line, 1);
        ASSERT_EQ(rounded.size(), line.size());
        // Every column still ends where it ended.
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            bool ends_here = line[i] != ' ' && line[i + 1] == ' ';
            if (ends_here) {
                EXPECT_NE(rounded[i], ' ') << line << " @" << i;
            }
        }
    }
    EXPECT_EQ(RoundNumbers(table[1], 1), "      12.3       1.2       10");
    EXPECT_EQ(RoundNumbers(table[2], 1), "     100.0       0.0      200");
}

TEST(RoundingTest, DecimalSeparatorComesFromTheLocale) {
    const auto comma = testing::ScopedProgramLocale::WithDecimalSeparator(',');
    EXPECT_EQ(RoundNumbers("1,2345 and 1.2345", 2), "  1,23 and 1.2345");
}

TEST(RoundingTest, PageRoundingKeepsStylesAndMarksTheBook) {
    Notebook book;
    book.AddNewPage({"T", {"a 1.2345", "b 2.5"}, "", 1});
    RichDocument edited;
    CharacterStyle bold;
    bold.bold = true;
    edited.Append("12.3", bold);
    edited.Append("456 end\n");
    book.AddNewPage({"NOTE", {}, "", 2});
    book.SetPageContent(2, RichTextContent(edited));
    book.Open("B.VNB");

    RoundPageNumbers(book, 1, 1);
    EXPECT_EQ(book.Page(1).content, (std::vector<std::string>{"a    1.2", "b 2.5"}));
    EXPECT_TRUE(book.Modified());

    RoundPageNumbers(book, 2, 1);
    RichDocument expected;
    expected.Append("   1", bold);  // the bold stretch keeps its four characters
    expected.Append("2.3 end\n");
    EXPECT_EQ(PageRichDocument(book.Page(2)), expected);
}

}  // namespace
}  // namespace vorlant
