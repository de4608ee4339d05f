#pragma once
#include <cstdint>

namespace engine {

enum class MouseButton : std::uint8_t { Left, Right, Middle, Other };
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Cancelled };
/// Which branches of the game run: phone (touch) or desktop (mouse and keys).
enum class Platform : std::uint8_t { Phone, Desktop };

} // namespace engine
