#pragma once
// The salvo rule of the rocket and missile racks: order the next entry's `fire` while the counter is
// within the rack's limit and the list, then advance; the salvo never rewinds.
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game::salvo {

/// Highest counter value that still fires: 12 rockets, 4 missiles.
inline constexpr int lastRocket = 11;
inline constexpr int lastMissile = 3;

template <class T> void fireNext(std::vector<engine::Ref<T>>& list, int& num, int last) {
    if (num > last || num >= static_cast<int>(list.size())) return;
    engine::at(list, num)->fire = true;
    ++num;
}

} // namespace game::salvo
