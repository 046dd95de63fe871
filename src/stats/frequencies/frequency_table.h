#pragma once

#include <span>
#include <string>
#include <vector>

namespace vorlant {

// One distinct value of a column and how many rows hold it.
struct FrequencyEntry {
    double value = 0;
    double count = 0;
    friend bool operator==(const FrequencyEntry&, const FrequencyEntry&) = default;
};

// A string variable's codes (code i is texts[i]) renumbered in the alphabetical order of
// their texts, letter case ignored.
struct AlphabeticalCodes {
    std::vector<double> new_code;    // the new code of old code i
    std::vector<std::string> texts;  // the texts in their new order
    // A code's new number; anything that is not a code stays as it is.
    double Renumber(double code) const;
};
AlphabeticalCodes AlphabeticalOrder(const std::vector<std::string>& texts);

// The distinct values of a data column with their counts, in order of first appearance
// until sorted. At most 4000 values are tabulated: rows holding a value met after the
// 4000th distinct one are left out of the table (they still count in the column).
class FrequencyTable {
public:
    static constexpr int kMostValues = 4000;

    explicit FrequencyTable(std::span<const double> values);

    const std::vector<FrequencyEntry>& entries() const { return entries_; }
    // D, the number of distinct values tabulated.
    int size() const { return static_cast<int>(entries_.size()); }

    // Orders the rows by value or by count; rows with equal keys keep their order.
    void SortByValue(bool descending);
    void SortByCount(bool descending);

    // For a string variable sorted by value: `texts` numbers the codes (code i is
    // texts[i]); the codes of the table and of `values` become the places of their texts
    // in alphabetical order, letter case ignored, and that order is returned.
    std::vector<std::string> RenumberAlphabetically(const std::vector<std::string>& texts,
                                                    std::span<double> values);

private:
    std::vector<FrequencyEntry> entries_;
};

}  // namespace vorlant
