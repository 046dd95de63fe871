/*
 * Keeps the two-way count table for one pair of variables. Each distinct value gets a fixed slot
 * in x_values_ or y_values_ when first seen, and counts live in a preallocated 255 by 255 grid
 * indexed by slot. The x_order_ and y_order_ vectors map display positions to slots. Add grows
 * categories and counts, the sorts permute only the order vectors, and every accessor reads
 * through them, so counts never move when the table is reordered. In shared mode each new X
 * category is also appended to the Y side, which keeps the slots of both sides identical.
 */
#include "stats/crosstab/contingency_table.h"

#include <algorithm>

namespace vorlant {
namespace {

// Orders `order` by key(slot), ascending with ties in place, then reversed if asked.
template <typename Key>
void SortOrder(std::vector<int>& order, bool descending, Key key) {
    // The sort is stable and ascending, then reversed when descending. Tied keys therefore end up
    // in the opposite of their prior order: A and B tied stay A, B ascending but become B, A
    // descending.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    if (descending) std::reverse(order.begin(), order.end());
}

}  // namespace

// The count grid and the per-slot totals are sized for the most categories up front, so adding a
// category never resizes them.
ContingencyTable::ContingencyTable(bool shared_categories)
    : shared_(shared_categories),
      counts_(static_cast<std::size_t>(kMostCategories) * kMostCategories, 0),
      x_totals_(kMostCategories, 0),
      y_totals_(kMostCategories, 0),
      x_cases_(kMostCategories, 0),
      y_cases_(kMostCategories, 0) {}

namespace {

void AddCases(const std::vector<double>& values, std::vector<std::int64_t>& cases, double value,
              std::int64_t weight) {
    const auto found = std::find(values.begin(), values.end(), value);
    // The weight goes to the value's slot, not its display position. A value with no category adds
    // nothing.
    if (found != values.end()) cases[static_cast<std::size_t>(found - values.begin())] += weight;
}

}  // namespace

void ContingencyTable::AddXCases(double value, std::int64_t weight) {
    AddCases(x_values_, x_cases_, value, weight);
}

void ContingencyTable::AddYCases(double value, std::int64_t weight) {
    AddCases(y_values_, y_cases_, value, weight);
}

int ContingencyTable::Category(std::vector<double>& values, std::vector<int>& order, double value) {
    // At most 255 categories: a linear search is as quick as anything here.
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        if (values[slot] == value) return static_cast<int>(slot);
    }
    // A full side refuses a new value with -1 and leaves values and order unchanged. A value that
    // is already known is still found when the side is full.
    if (values.size() >= static_cast<std::size_t>(kMostCategories)) return -1;
    values.push_back(value);
    order.push_back(static_cast<int>(values.size() - 1));
    return static_cast<int>(values.size() - 1);
}

int ContingencyTable::SharedCategory(double value) {
    const int slot = Category(x_values_, x_order_, value);
    // A slot equal to y_values_.size() means Category has just appended it, so Y receives the same
    // value at the same slot. A known value leaves Y untouched.
    if (slot >= 0 && static_cast<std::size_t>(slot) == y_values_.size()) {
        y_values_.push_back(value);
        y_order_.push_back(slot);
    }
    return slot;
}

bool ContingencyTable::Add(double x, double y) {
    int x_slot = 0;
    int y_slot = 0;
    if (shared_) {
        // Room for both values first, so that a refused pair adds no category.
        const bool x_known = std::find(x_values_.begin(), x_values_.end(), x) != x_values_.end();
        const bool y_known = std::find(x_values_.begin(), x_values_.end(), y) != x_values_.end();
        // Counts the new categories the pair would create; x equal to y needs only one. With 254
        // categories, two new distinct values need 2 and are refused, while a new x paired with
        // itself fits.
        const std::size_t needed = (x_known ? 0 : 1) + (y_known || x == y ? 0 : 1);
        if (x_values_.size() + needed > static_cast<std::size_t>(kMostCategories)) return false;
        x_slot = SharedCategory(x);
        y_slot = SharedCategory(y);
    } else {
        // Y's room is checked before X is added, and a refused X returns before Y is touched.
        // Together these ensure neither side gains a category from a refused pair.
        const bool y_room = y_values_.size() < static_cast<std::size_t>(kMostCategories) ||
                            std::find(y_values_.begin(), y_values_.end(), y) != y_values_.end();
        if (!y_room) return false;
        x_slot = Category(x_values_, x_order_, x);
        if (x_slot < 0) return false;
        y_slot = Category(y_values_, y_order_, y);
    }
    // Counts are indexed by slot rather than display position, so they stay valid after any sort.
    ++counts_[static_cast<std::size_t>(x_slot) * kMostCategories +
              static_cast<std::size_t>(y_slot)];
    ++x_totals_[static_cast<std::size_t>(x_slot)];
    ++y_totals_[static_cast<std::size_t>(y_slot)];
    ++total_;
    return true;
}

void ContingencyTable::SortByValue(bool descending) {
    SortOrder(x_order_, descending,
              [this](int slot) { return x_values_[static_cast<std::size_t>(slot)]; });
    SortOrder(y_order_, descending,
              [this](int slot) { return y_values_[static_cast<std::size_t>(slot)]; });
}

void ContingencyTable::SortByCount(bool descending) {
    SortOrder(x_order_, descending,
              [this](int slot) { return x_totals_[static_cast<std::size_t>(slot)]; });
    SortOrder(y_order_, descending,
              [this](int slot) { return y_totals_[static_cast<std::size_t>(slot)]; });
}

std::vector<std::int64_t> ContingencyTable::XByYCounts() const {
    std::vector<std::int64_t> grid;
    // The grid is row-major with X as rows: the count for display positions i, j lands at index i
    // * YCount() + j.
    grid.reserve(static_cast<std::size_t>(XCount()) * static_cast<std::size_t>(YCount()));
    for (int i = 0; i < XCount(); ++i) {
        for (int j = 0; j < YCount(); ++j) grid.push_back(Count(i, j));
    }
    return grid;
}

}  // namespace vorlant
