// The runner's own parts; a fault here would let a wrong listing pass.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "golden_case.h"
#include "line_diff.h"
#include "listing_text.h"
#include "run_facts.h"
#include "testing/temporary_folder.h"

namespace vorlant::golden {
namespace {

using Lines = std::vector<std::string>;

// Each case gives the bytes, the lines and the error expected; a form feed stays as a line of its
// own, and errors carry the number of the line being read.
TEST(DecodeListing, TakesWindows1252LinesEndedByCrLf) {
    // Bytes from the Windows-1252 code chart: 0x97 em dash, 0xF6 o umlaut, 0x80 euro.
    const struct {
        std::string bytes;
        Lines lines;
        std::string error;
    } cases[] = {
        {"", {}, ""},
        {"A\r\n\r\n", {"A", ""}, ""},
        {"\x97\x97 Bj\xF6rn \x80\r\n\f\r\n", {"\u2014\u2014 Bj\u00F6rn \u20AC", "\f"}, ""},
        {"A\r\nB\n", {}, "listing line 2: a line break other than CR LF"},
        {"A\rB\r\n", {}, "listing line 1: a line break other than CR LF"},
        {"A\r\nB", {}, "listing line 2: no CR LF at the end of the file"},
        {"\x81\r\n", {}, "listing line 1: a byte that Windows-1252 does not define"},
    };
    for (const auto& c : cases) {
        const ListingLines decoded = DecodeListing(c.bytes);
        // Streaming the bytes names the failing case in the message.
        EXPECT_EQ(decoded.lines, c.lines) << c.bytes;
        EXPECT_EQ(decoded.error, c.error) << c.bytes;
    }
}

TEST(SplitLines, EndsLinesAtLineFeeds) {
    EXPECT_EQ(SplitLines(""), Lines{});
    // A final LF ends a line but does not start an empty one.
    EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitLines("a\nb"), (Lines{"a", "b"}));
}

TEST(NormaliseLine, ReplacesOnlyWhatVariesBetweenRuns) {
    RunFacts facts;
    // The second folder holds the first, so the longest-first order is needed to give
    // '<folder>/work'.
    facts.folders = {"/tmp/vorlant-test-abc", "/private/tmp/vorlant-test-abc"};
    facts.dates = {"2026-12-14", "14 December 2026"};
    // The run spans the minutes 10:04 and 10:05; '10:06:00' and '9:04' fall outside and stay as
    // they are.
    facts.first_minute = 10 * 60 + 4;
    facts.last_minute = 10 * 60 + 5;
    facts.version = "0.1.0";
    const struct {
        std::string line;
        std::string normal;
    } cases[] = {
        {"cannot write '/tmp/vorlant-test-abc/work/X.DBF'", "cannot write '<folder>/work/X.DBF'"},
        {"/private/tmp/vorlant-test-abc/work", "<folder>/work"},
        {"Run on 2026-12-14 at 10:04:59", "Run on <date> at <time>"},
        {"14 December 2026, 10:05", "<date>, <time>"},
        {"BORN 2026-12-15 at 10:06:00 and 9:04", "BORN 2026-12-15 at 10:06:00 and 9:04"},
        {"ratio 10:05:3 and 110:05 and 1.10:05", "ratio 10:05:3 and 110:05 and 1.10:05"},
        {"Vorlant v0.1.0", "Vorlant v<version>"},
        {"10.1.0 and 0.1.05", "10.1.0 and 0.1.05"},
        {"Mean 1.750", "Mean 1.750"},
    };
    for (const auto& c : cases) EXPECT_EQ(NormaliseLine(c.line, facts), c.normal) << c.line;
}

TEST(NormaliseLine, ATimeRunAcrossMidnightCountsBothDays) {
    RunFacts facts;
    facts.first_minute = 23 * 60 + 59;
    facts.last_minute = 0;
    // 23:59 and 00:00 lie in the window that wraps past midnight; 00:01 and 23:58 lie just outside
    // it.
    EXPECT_EQ(NormaliseLine("23:59 00:00 00:01 23:58", facts), "<time> <time> 00:01 23:58");
}

TEST(RunFacts, NotesTheDaysAndMinutesOfTheRun) {
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 14;
    moment.tm_hour = 10;
    moment.tm_min = 4;
    moment.tm_sec = 30;
    // A negative tm_isdst lets mktime decide daylight saving, so the moment is 10:04:30 local time
    // in any season.
    moment.tm_isdst = -1;
    const std::time_t start = std::mktime(&moment);
    RunFacts facts;
    // 60 seconds later is 10:05:30 on the same day, so only two dates and the minutes 10:04 and
    // 10:05.
    facts.NoteClock(start, start + 60);
    EXPECT_EQ(facts.dates, (Lines{"2026-12-14", "14 December 2026"}));
    EXPECT_EQ(facts.first_minute, 10 * 60 + 4);
    EXPECT_EQ(facts.last_minute, 10 * 60 + 5);
}

TEST(FirstDifference, ShowsTheFirstStretchThatDiffers) {
    const Lines expected = {"a", "b", "c", "d", "e", "f", "g"};
    EXPECT_EQ(FirstDifference(expected, expected, "x.txt", "actual"), "");
    EXPECT_EQ(FirstDifference(expected, {"a", "b", "c", "d", "E ", "\f", "g"}, "x.txt", "actual"),
              "--- x.txt\n+++ actual\n@@ -2 +2 @@ (first difference at line 5; a trailing | "
              "marks blanks at a line's end)\n b\n c\n d\n-e\n-f\n+E |\n+\\f\n");
    // One list is a prefix of the other: no expected line differs and the extra actual line shows
    // as added.
    EXPECT_EQ(FirstDifference({"a"}, {"a", "b"}, "x.txt", "actual"),
              "--- x.txt\n+++ actual\n@@ -1 +1 @@ (first difference at line 2; a trailing | "
              "marks blanks at a line's end)\n a\n+b\n");
    // With actual empty there is no line before the difference to give as context.
    EXPECT_EQ(FirstDifference({"a"}, {}, "x.txt", "actual"),
              "--- x.txt\n+++ actual\n@@ -1 +1 @@ (first difference at line 1; a trailing | "
              "marks blanks at a line's end)\n-a\n");
}

TEST(FixtureNames, ComeFromFixtureCommentLines) {
    // The expected list takes the names after '* fixture:' split at blanks, with the CR before an
    // LF dropped, and nothing from '*fixture:' without its blank.
    EXPECT_EQ(FixtureNames("* A page.\n* fixture: table/kinds.dbf  dictionary/legacy.STR\r\n"
                           "OPEN \"kinds.dbf\";\n* fixture: table/b.dbf\n*fixture: no.dbf\n"),
              (Lines{"table/kinds.dbf", "dictionary/legacy.STR", "table/b.dbf"}));
    EXPECT_EQ(FixtureNames("LIST ALL;\n"), Lines{});
}

TEST(RunGoldenCase, TakesFixturesOnlyFromTheFixturesFolder) {
    const struct {
        std::string line;
        std::string problem;
    } cases[] = {
        {"* fixture: table/none.dbf", "fixture table/none.dbf not found"},
        {"* fixture: ../golden/list/all.scr",
         "fixture ../golden/list/all.scr is not a path inside tests/fixtures"},
        {"* fixture: /etc/hostname", "fixture /etc/hostname is not a path inside tests/fixtures"},
        // Both files copied (the second is the first's companion), then the run fails.
        {"* fixture: table/dbase3.dbf table/dbase3.dbt", "the run wrote no listing"},
    };
    testing::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "topic");
    const GoldenCase golden{folder / "topic" / "page.scr"};
    for (const auto& c : cases) {
        // The script is rewritten for each case: one fixture line, then a command.
        std::ofstream(golden.script) << c.line << "\nLIST ALL;\n";
        const RunOutcome run = RunGoldenCase(
            golden, {.program = "/nonexistent/vorlant", .fixtures = VORLANT_TEST_FIXTURES});
        EXPECT_EQ(run.problem, c.problem) << c.line;
    }
}

}  // namespace
}  // namespace vorlant::golden
