#pragma once
// One seeded engine-wide generator. Ranges are mapped by our own code (the standard distributions differ
// between library versions): int ranges exclude the maximum, float ranges include it.
#include <cstdint>
#include <vector>

namespace engine {

class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t next();
    /// [minInclusive, maxExclusive); returns min when max <= min.
    static int range(int minInclusive, int maxExclusive);
    /// [min, max] inclusive.
    static float range(float min, float max);
    /// [0, 1] inclusive.
    static float value();
    template <class T> static const T& pick(const std::vector<T>& list) {
        return list[static_cast<std::size_t>(range(0, static_cast<int>(list.size())))];
    }
    /// The generator's state, for the state hash.
    static void state(std::uint64_t out[4]);
};

} // namespace engine
