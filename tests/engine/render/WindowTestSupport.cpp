#include "tests/engine/render/WindowTestSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>

// The system's GL driver stack keeps a few allocations until exit. Those leaks are suppressed by
// library name; only the window tests load these libraries.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:_dri.so\nleak:libgallium\nleak:libglapi\nleak:libLLVM\n"
           "leak:libX11\nleak:libxcb\nleak:libdbus\nleak:libfontconfig\n";
}

namespace testing_support {

namespace {
// Keeps every library loaded so far in memory until exit. The window unloads the GL driver when it
// closes, and leaks from an unloaded library cannot be matched to its name at exit.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                if (void* h = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) dlclose(h);
            return 0;
        },
        nullptr);
}
} // namespace

std::unique_ptr<engine::Window> openTestWindow(int width, int height, std::string& error) {
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::WindowConfig config;
    config.width = width;
    config.height = height;
    config.vsync = false;
    config.hidden = true;
    auto window = engine::Window::open(config, error);
    if (window) pinLoadedLibraries();
    return window;
}

} // namespace testing_support
