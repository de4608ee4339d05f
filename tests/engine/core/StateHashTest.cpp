/*
 * Builds the same small scene repeatedly with one thing changed and compares the state hashes.
 * build() sets up a fresh world, applies the tweak, runs three frames and returns the hash; each
 * case states whether it should match the untouched run. Two untouched runs must agree first,
 * otherwise a difference would prove nothing.
 */
#include "engine/app/StateHash.h"
#include "engine/core/Random.h"
#include "engine/storage/StoredSettings.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

std::uint64_t build(std::uint64_t seed, void (*tweak)()) {
    testing_support::TestWorld world;
    probe::registerTypes();
    // Stored settings count in the hash, so they are cleared here and again after hashing to keep
    // one build from affecting the next.
    engine::StoredSettings::deleteAll();
    engine::Random::seed(seed);
    auto* a = world.object("A");
    probe::make(a, "a");
    world.object("B", a)->transform().setLocalPosition({1, 2, 3});
    // Runs after the objects exist, since several tweaks look them up by path, and before the
    // frames, so its effects pass through them.
    tweak();
    world.frame(3);
    const std::uint64_t h = engine::stateHash();
    engine::StoredSettings::deleteAll();
    return h;
}

struct HashCase {
    const char* name;
    std::uint64_t seed;
    void (*tweak)();
    bool same; // same hash as the base case
};

class StateHashChange : public ::testing::TestWithParam<HashCase> {};

TEST_P(StateHashChange, SeesWhatChanged) {
    const std::uint64_t base = build(1, [] {});
    EXPECT_EQ(build(1, [] {}), base) << "the same run must hash the same";
    const std::uint64_t other = build(GetParam().seed, GetParam().tweak);
    EXPECT_EQ(other == base, GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StateHashChange,
    ::testing::Values(
        HashCase{"seed", 2, [] {}, false},
        HashCase{"position", 1, [] { engine::SceneObject::find("A/B")->transform().setLocalPosition({1, 2, 4}); }, false},
        HashCase{"field", 1, [] { engine::SceneObject::find("A")->getComponent<probe::Probe>()->label = "x"; }, false},
        HashCase{"active", 1, [] { engine::SceneObject::find("A/B")->setActive(false); }, false},
        HashCase{"setting", 1, [] { engine::StoredSettings::setInt("Level", 3); }, false},
        HashCase{"time_scale", 1, [] { engine::Time::setTimeScale(0.5f); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
