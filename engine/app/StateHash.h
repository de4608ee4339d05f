#pragma once
// A 64-bit hash of the whole play state, so a headless run can be checked for exact replay: every live
// object's name, tag, layer, active flags and transform, every registered field of its components,
// every registered static, the stored settings, the time scale and the random generator's state, in a
// stable order (persistent objects first, then the loaded scene, each in pre-order).
#include <cstdint>
#include <string>

namespace engine {

std::uint64_t stateHash();
/// "0123456789abcdef": 16 lower-case hex digits.
std::string stateHashText();

} // namespace engine
