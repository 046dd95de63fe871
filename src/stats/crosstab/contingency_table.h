#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlant {

// The two-way table of one X-Y pair: the distinct values of X (the table's columns as it
// is printed) and of Y (its rows), each in order of first appearance until sorted, and the
// count of every combination. In raters mode both sides share one set of categories, so
// the table is square and both list the same values in the same order.
class ContingencyTable {
public:
    static constexpr int kMostCategories = 255;

    explicit ContingencyTable(bool shared_categories);

    // Counts one pair. False, counting nothing, when the pair would bring a side past
    // kMostCategories categories.
    bool Add(double x, double y);

    int XCount() const { return static_cast<int>(x_order_.size()); }
    int YCount() const { return static_cast<int>(y_order_.size()); }
    // Categories, counts and totals in the current order, from 0.
    double XValue(int i) const { return x_values_[Slot(x_order_, i)]; }
    double YValue(int j) const { return y_values_[Slot(y_order_, j)]; }
    std::int64_t Count(int i, int j) const {
        return counts_[Slot(x_order_, i) * kMostCategories + Slot(y_order_, j)];
    }
    std::int64_t XTotal(int i) const { return x_totals_[Slot(x_order_, i)]; }
    std::int64_t YTotal(int j) const { return y_totals_[Slot(y_order_, j)]; }
    std::int64_t Total() const { return total_; }

    // Multiple responses: the cases (weighted) that gave each category, and the cases
    // with at least one pair, whatever their weight. A value that is no category of its
    // side is ignored.
    void AddXCases(double value, std::int64_t weight);
    void AddYCases(double value, std::int64_t weight);
    std::int64_t XCases(int i) const { return x_cases_[Slot(x_order_, i)]; }
    std::int64_t YCases(int j) const { return y_cases_[Slot(y_order_, j)]; }
    void SetRespondents(std::int64_t respondents) { respondents_ = respondents; }
    std::int64_t Respondents() const { return respondents_; }

    // Both sides in ascending order of value or of total (equal keys keep their order),
    // then reversed for a descending order.
    void SortByValue(bool descending);
    void SortByCount(bool descending);

    // Replaces category values (string codes renumbered); the order stays.
    template <typename Map>
    void RenumberX(Map&& map) {
        for (double& value : x_values_) value = map(value);
    }
    template <typename Map>
    void RenumberY(Map&& map) {
        for (double& value : y_values_) value = map(value);
    }

    // The counts in the current order with X categories as rows, for CountPairs.
    std::vector<std::int64_t> XByYCounts() const;

private:
    static std::size_t Slot(const std::vector<int>& order, int i) {
        return static_cast<std::size_t>(order[static_cast<std::size_t>(i)]);
    }
    int Category(std::vector<double>& values, std::vector<int>& order, double value);
    int SharedCategory(double value);

    bool shared_;
    std::vector<double> x_values_;
    std::vector<double> y_values_;
    std::vector<int> x_order_;
    std::vector<int> y_order_;
    std::vector<std::int64_t> counts_;  // slot of x times kMostCategories plus slot of y
    std::vector<std::int64_t> x_totals_;
    std::vector<std::int64_t> y_totals_;
    std::int64_t total_ = 0;
    std::vector<std::int64_t> x_cases_;
    std::vector<std::int64_t> y_cases_;
    std::int64_t respondents_ = 0;
};

}  // namespace vorlant
