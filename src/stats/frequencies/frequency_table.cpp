/*
 * Tallies a column's distinct values with their counts, reorders that table by value or by count,
 * and renumbers a string variable's codes into the alphabetical order of their texts. The
 * constructor fills entries_ once. The sorts and RenumberAlphabetically then rearrange or relabel
 * those entries in place. The renumbering applies one old-to-new map to both the table and the
 * caller's values, so the two stay in step.
 */
#include "stats/frequencies/frequency_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/text/letter_case.h"
#include "stats/summary/distinct_values.h"

namespace vorlant {

FrequencyTable::FrequencyTable(std::span<const double> values) {
    DistinctValues distinct(kMostValues);
    std::vector<double> counts;
    for (double value : values) {
        const int index = distinct.IndexOf(value);
        // A negative index leaves this row out of the table.
        if (index < 0) continue;
        // An index equal to counts.size() is a value met for the first time, so a zero slot is
        // opened for it before it is counted.
        if (static_cast<std::size_t>(index) == counts.size()) counts.push_back(0);
        counts[static_cast<std::size_t>(index)] += 1;
    }
    entries_.reserve(counts.size());
    for (int i = 0; i < distinct.size(); ++i) {
        entries_.push_back({distinct.Value(i), counts[static_cast<std::size_t>(i)]});
    }
}

void FrequencyTable::SortByValue(bool descending) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [descending](const FrequencyEntry& a, const FrequencyEntry& b) {
                         // Swapping the operands gives descending order, while stable_sort still
                         // keeps tied values in their earlier order.
                         return descending ? b.value < a.value : a.value < b.value;
                     });
}

void FrequencyTable::SortByCount(bool descending) {
    std::stable_sort(entries_.begin(), entries_.end(),
                     [descending](const FrequencyEntry& a, const FrequencyEntry& b) {
                         return descending ? b.count < a.count : a.count < b.count;
                     });
}

AlphabeticalCodes AlphabeticalOrder(const std::vector<std::string>& texts) {
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const std::string& text : texts) keys.push_back(LowerCase(text));
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting positions rather than the texts keeps each text's old code at hand; texts equal in
    // lower case, such as "Ab" and "ab", keep their input order.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    AlphabeticalCodes codes;
    codes.new_code.resize(texts.size());
    codes.texts.reserve(texts.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        // Example: texts {"b", "A", "c"} give order {1, 0, 2}, so new_code is {1, 0, 2} and texts
        // becomes {"A", "b", "c"}.
        codes.new_code[order[place]] = static_cast<double>(place);
        codes.texts.push_back(texts[order[place]]);
    }
    return codes;
}

double AlphabeticalCodes::Renumber(double code) const {
    // Only whole numbers from 0 to new_code.size() - 1 are codes; values such as 2.5, -1 or one
    // past the end come back unchanged.
    if (code >= 0 && code < static_cast<double>(new_code.size()) && code == std::floor(code)) {
        return new_code[static_cast<std::size_t>(code)];
    }
    return code;
}

std::vector<std::string> FrequencyTable::RenumberAlphabetically(
    const std::vector<std::string>& texts, std::span<double> values) {
    AlphabeticalCodes codes = AlphabeticalOrder(texts);
    for (FrequencyEntry& entry : entries_) entry.value = codes.Renumber(entry.value);
    for (double& value : values) value = codes.Renumber(value);
    return std::move(codes.texts);
}

}  // namespace vorlant
