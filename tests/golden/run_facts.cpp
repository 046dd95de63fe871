/*
 * Replaces the text that changes from run to run with fixed tokens. NoteClock turns the run's
 * start and end into the days, each in two forms, and a window of local minutes. NormaliseLine
 * then replaces the folders longest first, the dates, the version only where it stands as a whole
 * number, and last any clock time whose hour and minute fall in that window.
 */
#include "run_facts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <string_view>

namespace vorlant::golden {
namespace {

constexpr int kMinutesPerDay = 24 * 60;

std::tm LocalTime(std::time_t moment) {
    std::tm parts{};
    ::localtime_r(&moment, &parts);
    return parts;
}

// The day in the program's two default date forms, written here independently of it.
void AddDay(std::vector<std::string>& dates, const std::tm& day) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    char iso[48];
    // tm_year counts from 1900 and tm_mon from 0, so 14 December 2026 gives '2026-12-14' and '14
    // December 2026'.
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", day.tm_year + 1900, day.tm_mon + 1,
                  day.tm_mday);
    std::string long_form = std::to_string(day.tm_mday) + " " +
                            std::string(kMonths.at(static_cast<std::size_t>(day.tm_mon))) + " " +
                            std::to_string(day.tm_year + 1900);
    // Start and end on the same day give the same two strings, so duplicates are skipped; a run
    // across midnight adds four.
    for (std::string date : {std::string(iso), long_form}) {
        if (std::find(dates.begin(), dates.end(), date) == dates.end()) dates.push_back(date);
    }
}

bool WithinRun(int minute, const RunFacts& facts) {
    if (facts.first_minute <= facts.last_minute) {
        return minute >= facts.first_minute && minute <= facts.last_minute;
    }
    // With first 23:59 and last 00:00, the minutes 1439 and 0 count and 00:01 does not.
    return minute >= facts.first_minute || minute <= facts.last_minute;  // past midnight
}

std::string ReplaceTimes(const std::string& line, const RunFacts& facts) {
    // The character before a time is matched as group 1 because std::regex's ECMAScript grammar
    // has no lookbehind; it rules out '110:05' and '1.10:05', and the lookahead rules out
    // '10:05:3' and any time followed by a digit or colon.
    static const std::regex kClock(R"((^|[^0-9:.])([0-9]{1,2}):([0-9]{2})(:[0-9]{2})?(?![0-9:]))");
    std::string result;
    auto rest = line.cbegin();
    for (std::sregex_iterator match(line.cbegin(), line.cend(), kClock), end; match != end;
         ++match) {
        const int hour = std::stoi((*match)[2]);
        const int minute = std::stoi((*match)[3]);
        // Seconds are not checked; a skipped match leaves its text, since rest does not move.
        if (hour >= 24 || minute >= 60 || !WithinRun(hour * 60 + minute, facts)) continue;
        // Copies up to the hour, keeping the character matched as group 1.
        result.append(rest, (*match)[2].first);
        result += "<time>";
        // Moving past the whole match, seconds included, turns '10:04:59' into a single '<time>'.
        rest = (*match)[0].second;
    }
    result.append(rest, line.cend());
    return result;
}

void ReplaceAll(std::string& line, const std::string& text, std::string_view token,
                bool whole_number) {
    // An empty text would be found at every position.
    if (text.empty()) return;
    auto is_number_part = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.';
    };
    for (std::size_t at = line.find(text); at != std::string::npos; at = line.find(text, at)) {
        const std::size_t after = at + text.size();
        // For version 0.1.0 this keeps '10.1.0' and '0.1.05' whole.
        if (whole_number && ((at > 0 && is_number_part(line[at - 1])) ||
                             (after < line.size() && is_number_part(line[after])))) {
            at = after;
            continue;
        }
        line.replace(at, text.size(), token);
        // Searching on after the token keeps a token that holds the text from being replaced
        // again.
        at += token.size();
    }
}

}  // namespace

void RunFacts::NoteClock(std::time_t start, std::time_t end) {
    const std::tm first = LocalTime(start);
    const std::tm last = LocalTime(end);
    AddDay(dates, first);
    AddDay(dates, last);
    first_minute = first.tm_hour * 60 + first.tm_min;
    last_minute = last.tm_hour * 60 + last.tm_min;
    // A run of a day or more covers every minute of the clock.
    if (end - start >= 24 * 60 * 60) {
        first_minute = 0;
        last_minute = kMinutesPerDay - 1;
    }
}

std::string NormaliseLine(std::string line, const RunFacts& facts) {
    std::vector<std::string> folders = facts.folders;
    // A folder inside another (the resolved form of a link) must not be cut first.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // With '/tmp/vorlant-test-abc' cut first, '/private/tmp/vorlant-test-abc/work' would end as
    // '/private<folder>/work' instead of '<folder>/work'.
    for (const std::string& folder : folders) ReplaceAll(line, folder, "<folder>", false);
    for (const std::string& date : facts.dates) ReplaceAll(line, date, "<date>", false);
    ReplaceAll(line, facts.version, "<version>", true);
    // Times last, after the dates and version around them are already tokens.
    return ReplaceTimes(line, facts);
}

std::vector<std::string> NormaliseLines(std::vector<std::string> lines, const RunFacts& facts) {
    for (std::string& line : lines) line = NormaliseLine(std::move(line), facts);
    return lines;
}

}  // namespace vorlant::golden
