/*
 * Draws integers and floats from one shared four-word state, filled from seed 1 at load and
 * advanced by each next() call, so one extra draw shifts the values that follow it.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical on every platform.
std::uint64_t s[4];

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

struct Seeder {
    Seeder() { Random::seed(1); }
} seeder;
} // namespace

// splitmix advances seed by reference and maps distinct inputs to distinct outputs, so at most one
// word comes out as 0. An all-zero state would make next() return 0 forever.
void Random::seed(std::uint64_t seed) {
    for (auto& v : s) v = splitmix(seed);
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening to 64 bits keeps the difference from overflowing int. range(-5, 5) has span 10, so
    // a draw ending in 7 gives 2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(next() % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(static_cast<double>(next() >> 40) / 16777215.0);
}

float Random::range(float min, float max) { return min + (max - min) * value(); }

void Random::state(std::uint64_t out[4]) {
    for (int i = 0; i < 4; ++i) out[i] = s[i];
}

} // namespace engine
