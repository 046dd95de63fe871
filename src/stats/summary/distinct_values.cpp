#include "stats/summary/distinct_values.h"

#include <bit>

namespace vorlant {
namespace {

constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ULL;

// Adding 0.0 turns -0 into 0, so the two find the same slot.
std::uint64_t KeyOf(double value) {
    return std::bit_cast<std::uint64_t>(value + 0.0);
}

}  // namespace

DistinctValues::DistinctValues(int capacity) : capacity_(capacity < 0 ? 0 : capacity) {
    // At most half the slots are ever used, so probes stay short.
    int bits = 4;
    while ((1LL << bits) < 2LL * capacity_) ++bits;
    shift_ = 64 - bits;
    mask_ = (std::uint64_t{1} << bits) - 1;
    keys_.assign(std::size_t{1} << bits, 0);
    places_.assign(std::size_t{1} << bits, -1);
    values_.reserve(static_cast<std::size_t>(capacity_));
}

int DistinctValues::IndexOf(double value) {
    const std::uint64_t key = KeyOf(value);
    std::uint64_t slot = (key * kGoldenRatio) >> shift_;
    while (true) {
        const int place = places_[slot];
        if (place < 0) break;
        if (keys_[slot] == key) return place;
        slot = (slot + 1) & mask_;
    }
    if (size() >= capacity_) return -1;
    keys_[slot] = key;
    places_[slot] = size();
    values_.push_back(value);
    return places_[slot];
}

}  // namespace vorlant
