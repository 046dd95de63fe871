#pragma once

#include <cstdint>
#include <vector>

namespace vorlant {

// The distinct values of a column in order of first appearance, up to a capacity,
// found by hashing instead of a search from the first. Values compare as numbers do
// (0 and -0 are one value).
class DistinctValues {
public:
    // At most `capacity` distinct values are kept.
    explicit DistinctValues(int capacity);

    // The place (from 0) of `value`, adding it at the end when it is new and there is
    // room; -1 for a new value once the capacity is reached.
    int IndexOf(double value);

    int size() const { return static_cast<int>(values_.size()); }
    int capacity() const { return capacity_; }
    // Value at a place, in order of first appearance.
    double Value(int index) const { return values_[static_cast<std::size_t>(index)]; }
    const std::vector<double>& Values() const { return values_; }

private:
    int capacity_;
    int shift_;
    std::uint64_t mask_;
    std::vector<std::uint64_t> keys_;
    std::vector<int> places_;  // -1 marks an empty slot
    std::vector<double> values_;
};

}  // namespace vorlant
