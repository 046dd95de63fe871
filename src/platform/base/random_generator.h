#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

namespace vorlant {

// The program's pseudo-random numbers: the 32-bit linear congruential generator
// seed <- seed * 134775813 + 1 (mod 2^32). Every draw first advances the seed and is
// then taken from the new seed, so a run seeded with the same integer repeats exactly.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed = 0) : seed_(seed) {}

    // Restarts the sequence; a normal deviate kept from an earlier pair is forgotten.
    void Seed(std::uint32_t seed) {
        seed_ = seed;
        spare_normal_.reset();
    }
    // Seeds from the low 32 bits of the high-resolution clock.
    void SeedFromClock() {
        Seed(static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    std::uint32_t CurrentSeed() const { return seed_; }

    // The next seed.
    std::uint32_t Next() {
        seed_ = seed_ * 134775813U + 1U;
        return seed_;
    }
    // A whole number from 0 to n - 1: the high 32 bits of seed * n (0 when n is 0).
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>((std::uint64_t{Next()} * n) >> 32);
    }
    // A real number in [0, 1): seed / 2^32.
    double Real() { return Next() * 0x1p-32; }

    // A standard normal deviate by the polar method: u and v uniform in (-1, 1) until
    // s = u^2 + v^2 lies in (0, 1); u*f and v*f with f = sqrt(-2 ln s / s) are two
    // deviates, the first returned now and the second by the next call.
    double Normal() {
        if (spare_normal_) {
            double kept = *spare_normal_;
            spare_normal_.reset();
            return kept;
        }
        double u = 0;
        double v = 0;
        double s = 0;
        do {
            u = 2 * Real() - 1;
            v = 2 * Real() - 1;
            s = u * u + v * v;
        } while (s >= 1 || s == 0);
        double f = std::sqrt(-2 * std::log(s) / s);
        spare_normal_ = v * f;
        return u * f;
    }

private:
    std::uint32_t seed_;
    std::optional<double> spare_normal_;
};

// The one generator the whole program draws from (random functions of COMPUTE,
// resampling), as the run time of a single process would have it.
inline RandomGenerator& ProgramRandom() {
    static RandomGenerator generator;
    return generator;
}

}  // namespace vorlant
