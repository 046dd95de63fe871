/*
 * Checks the conversions between Windows-1252 and UTF-8: known bytes both ways, a round trip of
 * all 256 byte values, replacement of characters with no code, the choice between plain
 * Windows-1252 and BOM-marked UTF-8 for text files, and malformed UTF-8 kept as raw bytes.
 */
#include "platform/text/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlant {
namespace {

// Byte values from the published Windows-1252 table.
TEST(CodePageTest, ConvertsTheHighHalfBothWays) {
    struct Case {
        std::string bytes;
        std::string utf8;
    };
    // Each case must convert in both directions, so every mapping listed here is one-to-one.
    const Case cases[] = {
        {"abc", "abc"},
        {"\x80", "\u20ac"},  // euro sign
        {"\x86", "\u2020"},  // dagger, the catalogue's line-break mark
        {"\x97", "\u2014"},  // em dash
        {"\xe9t\xe9", "\u00e9t\u00e9"},
        {"\xff", "\u00ff"},
        {"\x81", "\u0081"},  // undefined byte keeps its value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Windows1252ToUtf8(c.bytes), c.utf8);
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.bytes);
    }
}

TEST(CodePageTest, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    // Every byte, undefined ones included, maps to some code point and back to itself.
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(CodePageTest, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    // A character with no Windows-1252 code is written as "?", and FitsWindows1252 reports that
    // such a character is present.
    EXPECT_EQ(Utf8ToWindows1252("a\u4e2db"), "a?b");
    EXPECT_FALSE(FitsWindows1252("a\u4e2db"));
    EXPECT_TRUE(FitsWindows1252("caf\u00e9 \u20ac"));
}

TEST(CodePageTest, TextFilesAreWindows1252OrMarkedUtf8) {
    struct Case {
        const char* text;
        const char* bytes;
        const char* outside;  // the first character without a code
    };
    // Text that fits is stored as Windows-1252; otherwise it is stored as UTF-8 after the EF BB BF
    // byte-order mark, and the first character with no code is reported.
    const Case cases[] = {
        {"caf\u00e9 \u20ac", "caf\xe9 \x80", ""},
        {"\u03a9 caf\u00e9", "\xEF\xBB\xBF\u03a9 caf\u00e9", "\u03a9"},
        {"a\u2020b\u5317",
         "\xEF\xBB\xBF"
         "a\u2020b\u5317",
         "\u5317"},
        {"bad \xff byte", "bad \xff byte", ""},  // malformed: kept as its byte
    };
    for (const Case& each : cases) {
        EXPECT_EQ(EncodeAnsiText(each.text), each.bytes) << each.text;
        EXPECT_EQ(FirstCharacterOutsideWindows1252(each.text), each.outside) << each.text;
        // The 0xFF case is skipped here because DecodeAnsiText, with no mark, reads the byte 0xFF
        // as U+00FF, not as the original byte.
        if (std::string_view(each.text).find('\xff') == std::string_view::npos) {
            EXPECT_EQ(DecodeAnsiText(EncodeAnsiText(each.text)), each.text) << each.text;
        }
    }
}

TEST(CodePageTest, MalformedUtf8IsKeptAsBytes) {
    // Invalid or truncated UTF-8 sequences pass through unchanged instead of becoming "?".
    EXPECT_EQ(Utf8ToWindows1252("a\xe9z"), "a\xe9z");
    EXPECT_EQ(Utf8ToWindows1252("\xe2\x82"), "\xe2\x82");
}

}  // namespace
}  // namespace vorlant
