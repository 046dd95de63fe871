/*
 * Checks the UTF-8 helpers: counting characters, taking substrings by character index, and
 * decoding one code point while refusing overlong and surrogate encodings.
 */
#include "platform/text/utf8.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

TEST(Utf8Test, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Length(""), 0u);
    EXPECT_EQ(Utf8Length("abc"), 3u);
    EXPECT_EQ(Utf8Length("\u2014\u2020x"), 3u);
    EXPECT_EQ(Utf8Length("\U0001F600"), 1u);
    EXPECT_EQ(Utf8Length("a\xff"
                         "b"),
              3u);                          // a malformed byte counts as one
    EXPECT_EQ(Utf8Length("\xe2\x80"), 2u);  // a cut sequence counts byte by byte
}

TEST(Utf8Test, CutsOnCharacterBoundaries) {
    // Start and length count characters from 0, so a two-byte letter counts as one position.
    EXPECT_EQ(Utf8Substr("\u00e9t\u00e9", 1, 1), "t");
    EXPECT_EQ(Utf8Substr("\u00e9t\u00e9", 0, 2), "\u00e9t");
    EXPECT_EQ(Utf8Substr("\u00e9t\u00e9", 2), "\u00e9");
    // A start past the end gives an empty string, not an error.
    EXPECT_EQ(Utf8Substr("ab", 5), "");
}

TEST(Utf8Test, RejectsOverlongAndSurrogateForms) {
    std::size_t position = 0;
    char32_t code_point = 0;
    // The overlong form is refused even though its bytes are structurally complete.
    EXPECT_FALSE(DecodeUtf8("\xc0\xaf", position, code_point));
    position = 0;
    EXPECT_FALSE(DecodeUtf8("\xed\xa0\x80", position, code_point));
    position = 0;
    EXPECT_TRUE(DecodeUtf8("\xe2\x80\xa0", position, code_point));
    EXPECT_EQ(code_point, 0x2020u);
    // On success the position moves past every byte of the sequence, here all 3.
    EXPECT_EQ(position, 3u);
}

}  // namespace
}  // namespace vorlant
