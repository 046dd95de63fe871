/*
 * Checks IniDocument parsing, lookup, editing and serialising on a sample that mixes CRLF and LF
 * lines, a comment, padded names and a section written twice. Lookups ignore case and surrounding
 * blanks, untouched lines are written back as they were, and serialising ends each line with CRLF.
 */
#include "platform/ini/ini_document.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlant {
namespace {

// The DESKTOP part uses LF only, so serialising shows its line endings rewritten to CRLF.
constexpr std::string_view kSample =
    "; written by hand\r\n"
    "[Preferences]\r\n"
    "  BeepOnError = True  \r\n"
    "Largeur=100\r\n"
    "\r\n"
    "[DESKTOP]\n"
    "Data=0,1,-1,-1,-1,-1,66,66,612,323\n";

TEST(IniDocumentTest, NamesIgnoreCaseAndBlanksAndValuesAreTrimmed) {
    IniDocument document = IniDocument::Parse(kSample);
    // Blanks around "BeepOnError" and "True" are ignored for both the key and the value.
    EXPECT_EQ(document.Value("PREFERENCES", "beeponerror"), "True");
    EXPECT_EQ(document.Value(" preferences ", "LARGEUR"), "100");
    EXPECT_EQ(document.Value("desktop", "data"), "0,1,-1,-1,-1,-1,66,66,612,323");
    EXPECT_EQ(document.Value("PREFERENCES", "Data"), std::nullopt);
    EXPECT_EQ(document.Value("NOSUCH", "Largeur"), std::nullopt);
}

TEST(IniDocumentTest, AnUntouchedDocumentSerialisesWithCrLfAndKeepsComments) {
    IniDocument document = IniDocument::Parse(kSample);
    std::string text = document.Serialize();
    // The first 36 characters show the comment kept and the padded line's leading blanks still in
    // the output.
    EXPECT_EQ(text.substr(0, 36), "; written by hand\r\n[Preferences]\r\n  ");
    EXPECT_NE(text.find("[DESKTOP]\r\nData="), std::string::npos);
    // Parsing and serialising the output again gives the same text, so the output is stable.
    EXPECT_EQ(IniDocument::Parse(text).Serialize(), text);
}

TEST(IniDocumentTest, SettingReplacesInPlaceOrAppendsToTheSectionOrAddsASection) {
    IniDocument document = IniDocument::Parse(kSample);
    // Replacing a value rewrites the line with the key as given here, "LARGEUR", not as it was in
    // the file.
    ASSERT_TRUE(document.SetValue("preferences", "LARGEUR", "120"));
    // A new key goes after the section's last entry, before its blank line; a new section goes at
    // the end after a blank line.
    ASSERT_TRUE(document.SetValue("PREFERENCES", "ShowHints", "False"));
    ASSERT_TRUE(document.SetValue("OPTIONS", "Language", "9"));
    EXPECT_EQ(document.Serialize(),
              "; written by hand\r\n"
              "[Preferences]\r\n"
              "  BeepOnError = True  \r\n"
              "LARGEUR=120\r\n"
              "ShowHints=False\r\n"
              "\r\n"
              "[DESKTOP]\r\n"
              "Data=0,1,-1,-1,-1,-1,66,66,612,323\r\n"
              "\r\n"
              "[OPTIONS]\r\n"
              "Language=9\r\n");
}

TEST(IniDocumentTest, ASectionWrittenTwiceReadsAsOne) {
    // "[A]" and "[a]" form one section, and the earlier "x=1" wins over the later "x=4".
    IniDocument document = IniDocument::Parse("[A]\nx=1\n[B]\nx=2\n[a]\ny=3\nx=4\n");
    EXPECT_EQ(document.Value("A", "x"), "1");
    EXPECT_EQ(document.Value("A", "y"), "3");
    // Erasing x removes both of its lines, since nothing of A's x is found afterwards.
    ASSERT_TRUE(document.EraseEntry("A", "X"));
    EXPECT_EQ(document.Value("A", "x"), std::nullopt);
    EXPECT_EQ(document.Value("B", "x"), "2");
    // Erasing "a" removes both parts of A, leaving only B.
    ASSERT_TRUE(document.EraseSection("a"));
    EXPECT_EQ(document.Value("A", "y"), std::nullopt);
    EXPECT_EQ(document.Serialize(), "[B]\r\nx=2\r\n");
    EXPECT_FALSE(document.EraseSection("A"));
    EXPECT_FALSE(document.EraseEntry("B", "nothing"));
}

TEST(IniDocumentTest, NamesTheFormatCannotHoldAreRefusedAndValuesStayOneLine) {
    IniDocument document;
    struct Case {
        const char* section;
        const char* key;
    };
    // Refused are empty or blank names, a "]" in a section, an "=" in a key or a key starting with
    // "[" or ";", and a CR or LF in either.
    const Case refused[] = {{"", "k"},   {"S", ""},    {"S]", "k"},  {"S", "a=b"}, {"S", "[k"},
                            {"S", ";k"}, {"S\n", "k"}, {"S", "k\r"}, {"   ", "k"}};
    for (const Case& c : refused) {
        EXPECT_FALSE(document.SetValue(c.section, c.key, "v")) << c.section << "|" << c.key;
    }
    // Refused calls add nothing, not even an empty section.
    EXPECT_TRUE(document.empty());
    ASSERT_TRUE(document.SetValue("S", "k", "two\r\nlines"));
    // The CR and the LF each become a space, so the value stays on one line.
    EXPECT_EQ(document.Value("S", "k"), "two  lines");
    ASSERT_TRUE(document.SetValue("S", "equation", "a=b"));
    // An "=" is allowed inside a value.
    EXPECT_EQ(document.Value("S", "equation"), "a=b");
}

}  // namespace
}  // namespace vorlant
