#pragma once
// Opening a window in tests: a hidden window with vsync off, GL kept within 3.3, no sound device.
#include <memory>
#include <string>

#include "engine/window/Window.h"

namespace testing_support {

/// Null (with `error` set) when no window with a GL 3.3 core context can be made on this machine.
std::unique_ptr<engine::Window> openTestWindow(int width, int height, std::string& error);

} // namespace testing_support
