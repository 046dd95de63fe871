/*
 * Checks the RTF codec in three ways: writing a styled document and reading it back, searching the
 * writer's output for the escape forms RTF readers expect, and reading RTF in the form another
 * word processor writes. Sample builds one document that mixes characters RTF must escape,
 * characters inside and outside Windows-1252, and several styles. The round trip compares the
 * result with a second call to Sample. Further cases pin how styles end, which inputs count as RTF
 * at all, plain-text extraction, and how Append merges neighbouring runs that share a style.
 */
#include "platform/rtf/rtf_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/rich_text_printer.h"

namespace vorlant {
namespace {

// Returns a default CharacterStyle with only bold set, the style every bold run in these tests is
// compared against.
CharacterStyle Bold() {
    CharacterStyle style;
    style.bold = true;
    return style;
}

// The first run holds braces, backslashes, a tab and a newline, which the writer must escape. The
// middle runs put characters Windows-1252 has (é, €, —) beside ones it lacks (α, ≤ and an emoji
// above U+FFFF), each under a different style. The last run starts with a form feed, which the
// writer emits as a page break.
RichDocument Sample() {
    CharacterStyle italic_red;
    italic_red.italic = true;
    italic_red.colour = RgbColour{255, 0, 0};
    CharacterStyle underline_struck;
    underline_struck.underline = true;
    underline_struck.strikeout = true;
    CharacterStyle highlighted;
    highlighted.highlight = kHighlightYellow;
    highlighted.colour = RgbColour{0, 0, 128};
    RichDocument document;
    document.Append("Plain {braces} and \\backslash\\\ttab\n");
    document.Append("bold", Bold());
    document.Append(" caf\u00e9 \u20ac \u2014 ", italic_red);
    document.Append("\u03b1\u2264\U0001F600", underline_struck);
    document.Append("marked\n", highlighted);
    document.Append("\fnext page\n");
    return document;
}

TEST(RtfCodecTest, WrittenDocumentReadsBackRunForRun) {
    std::string rtf = WriteRtf(Sample());
    // Plain 7-bit text: every character outside ASCII went through an escape.
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    // ReadRtf gives an empty optional for input it does not recognise as RTF, so the assertion
    // guards the dereference below.
    std::optional<RichDocument> read = ReadRtf(rtf);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Sample());
}

TEST(RtfCodecTest, WriterUsesTheEscapesReadersKnow) {
    // The options give a font name and a size in points; 10 points shows up as \fs20 below because
    // RTF counts font size in half points.
    std::string rtf = WriteRtf(Sample(), {"Courier New", 10});
    // rfind with start position 0 can only match at the front, so this checks that the output
    // begins with the header.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_NE(rtf.find("\\f0\\fmodern\\fcharset0 Courier New;"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs20"), std::string::npos);
    EXPECT_NE(rtf.find("caf\\'e9 \\'80 \\'97"), std::string::npos);  // Windows-1252 bytes
    EXPECT_NE(rtf.find("\\u945?\\u8804?"), std::string::npos);       // alpha, less-or-equal
    // Code units above 32767 are written as signed 16-bit values. U+1F600 is the pair D83D DE00,
    // and 0xD83D = 55357 gives 55357 − 65536 = −10179, while 0xDE00 = 56832 gives −8704.
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);   // surrogate pair U+1F600
    EXPECT_NE(rtf.find("\\{braces\\}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\b bold}"), std::string::npos);
    // kHighlightYellow becomes a colour-table entry that \highlight can refer to by index.
    EXPECT_NE(rtf.find("\\red255\\green255\\blue0;"), std::string::npos);
    EXPECT_NE(rtf.find("\\page "), std::string::npos);
}

// RTF as another word processor writes it: fonts, a generator note, styles switched on
// and off by words rather than groups, a picture, and characters in every escape form.
TEST(RtfCodecTest, ReadsForeignRtf) {
    const std::string source =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat{\\fonttbl{\\f0\\fnil\\fcharset0 "
        "Courier New;}{\\f1\\fswiss Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green255\\blue0;}\r\n"
        "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
        "\\pard\\sa200\\sl276\\slmult1\\f0\\fs18\\lang9 One \\b two\\b0  \\i th\r\nree\\i0  "
        "\\ul four\\ulnone  \\strike five\\strike0  \\cf1 six\\cf0  \\highlight2 "
        "seven\\highlight0\\par\r\n"
        "{\\pict\\wmetafile8\\picw10\\pich10 0100090000}"
        "a\\tab b\\line c\\~d caf\\'e9 \\u8364? {\\uc2\\u945 xx}\\emdash\\par\r\n"
        "{\\*\\unknowndestination hidden}\\bin3 {}}after\\par\r\n"
        "}";
    std::optional<RichDocument> read = ReadRtf(source);
    ASSERT_TRUE(read);

    CharacterStyle italic;
    italic.italic = true;
    CharacterStyle underline;
    underline.underline = true;
    CharacterStyle strikeout;
    strikeout.strikeout = true;
    CharacterStyle red;
    red.colour = RgbColour{255, 0, 0};
    CharacterStyle yellow;
    yellow.highlight = kHighlightYellow;
    RichDocument expected;
    expected.Append("One ");
    expected.Append("two", Bold());
    expected.Append(" ");
    expected.Append("three", italic);
    expected.Append(" ");
    expected.Append("four", underline);
    expected.Append(" ");
    expected.Append("five", strikeout);
    expected.Append(" ");
    // \cf1 refers to colour-table index 1 (red), because index 0 is the empty entry before the
    // first semicolon; likewise \highlight2 is yellow.
    expected.Append("six", red);
    expected.Append(" ");
    expected.Append("seven", yellow);
    expected.Append("\na\tb\nc\u00a0d caf\u00e9 \u20ac \u03b1\u2014\nafter\n");
    EXPECT_EQ(*read, expected);
}

// A group restores the styles in force when it opened, \plain clears all of them, and \b0 turns
// off bold alone.
TEST(RtfCodecTest, StylesEndWithTheirGroupAndWithPlain) {
    std::optional<RichDocument> read =
        ReadRtf("{\\rtf1 {\\b\\i in}out \\b\\ul x\\plain y\\b z\\b0 w}");
    ASSERT_TRUE(read);
    CharacterStyle bold_italic;
    bold_italic.bold = bold_italic.italic = true;
    CharacterStyle bold_underline;
    bold_underline.bold = bold_underline.underline = true;
    RichDocument expected;
    expected.Append("in", bold_italic);
    expected.Append("out ");
    expected.Append("x", bold_underline);
    expected.Append("y");
    expected.Append("z", Bold());
    expected.Append("w");
    EXPECT_EQ(*read, expected);
}

TEST(RtfCodecTest, PlainTextAndRecognition) {
    struct Case {
        std::string source;
        bool is_rtf;
        std::string text;
    };
    // Leading whitespace before "{\rtf" is accepted. An unclosed document still yields its text,
    // text after the closing brace is dropped, and a prefix too short to hold "{\rtf" is not RTF.
    // For every non-RTF input, both ReadRtf and RtfToPlainText give nothing.
    const Case cases[] = {
        {"{\\rtf1 Hello\\par World}", true, "Hello\nWorld"},
        {"  \r\n{\\rtf1\\ansi x}", true, "x"},
        {"{\\rtf1 cut off {\\b in the middle", true, "cut off in the middle"},
        {"{\\rtf1 closed early} trailing", true, "closed early"},
        {"Hello", false, ""},
        {"{\\rt", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LooksLikeRtf(c.source), c.is_rtf) << c.source;
        EXPECT_EQ(ReadRtf(c.source).has_value(), c.is_rtf) << c.source;
        EXPECT_EQ(RtfToPlainText(c.source), c.text) << c.source;
    }
}

TEST(RtfCodecTest, RunsOfOneStyleAreJoined) {
    RichDocument document;
    document.Append("a");
    document.Append("b");
    document.Append("c", Bold());
    // An empty Append adds no run, so "c" and "d" still meet and merge into one bold run.
    document.Append("");
    document.Append("d", Bold());
    ASSERT_EQ(document.runs.size(), 2u);
    EXPECT_EQ(document.runs[0].text, "ab");
    EXPECT_EQ(document.runs[1].text, "cd");
    EXPECT_EQ(document.PlainText(), "abcd");
}

}  // namespace
}  // namespace vorlant
