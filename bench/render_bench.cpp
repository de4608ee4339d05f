// Render frontend and GL frame costs for a busy gameplay frame: 2,000 primitive meshes, 200 UI
// elements and 1,000 particles, seen by a world camera and a HUD camera.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlBackend.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

using namespace engine;

namespace {

// Size of the frame given to the null backend and the size requested for the GL window.
constexpr glm::ivec2 kScreen{1280, 720};

// Fixed-seed linear congruential generator, so every run measures the same frame.
struct Lcg {
    std::uint32_t state = 12345u;
    float next() { // 0..1
        // The 32-bit state wraps on overflow by design. Dropping the low 8 bits leaves 24, and
        // dividing by 2^24 gives a value from 0 to just under 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// Refills the frame from scratch. Meshes and particles draw from one generator in turn, so another
// mesh count, or one more draw per mesh, also moves the particle systems that follow.
void buildFrame(RenderFrame& frame, int meshCount) {
    frame.clear();
    CameraDesc world;
    world.view = glm::lookAt(glm::vec3(0, 12, 20), glm::vec3(0, 0, -60), glm::vec3(0, 1, 0));
    world.projection = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 300.0f);
    // Bit 5 is the HUD's layer: this camera sees every layer except it, and the HUD camera sees
    // nothing else.
    world.layerMask = ~(1u << 5);
    world.fog.enabled = true;
    // Starts as a copy, so view, projection and fog are shared. It is drawn second and clears only
    // depth, which keeps the world's colours on screen beneath it.
    CameraDesc hud = world;
    hud.layerMask = 1u << 5;
    hud.drawOrder = 1;
    hud.clearMode = ClearMode::Depth;
    frame.cameras = {world, hud};

    const glm::vec4 palette[] = {{0.43f, 0.55f, 0.24f, 1}, {0.54f, 0.42f, 0.27f, 1}, {0.49f, 0.48f, 0.45f, 1},
                                 {0.18f, 0.36f, 0.23f, 1}, {0.36f, 0.42f, 0.21f, 1}, {0.71f, 0.61f, 0.42f, 1},
                                 {0.70f, 0.15f, 0.12f, 1}, {0.91f, 0.87f, 0.77f, 1}};
    Lcg rng;
    for (int i = 0; i < meshCount; ++i) {
        MeshInstance m;
        // 5 shapes and 8 colours share no factor, so all 40 pairs occur. Mesh 13 is a capsule (13
        // % 5 = 3) in colour 5.
        m.mesh = static_cast<MeshKind>(i % 5); // cube, sphere, cylinder, capsule, plane
        // x runs from -120 to 120 and z from 20 back to -240. The camera stands at z = 20, so
        // meshes far to its side fall outside the view and give the culling work to do.
        const glm::vec3 p(rng.next() * 240.0f - 120.0f, rng.next() * 4.0f, rng.next() * -260.0f + 20.0f);
        m.world = glm::rotate(glm::translate(glm::mat4(1.0f), p), rng.next() * 6.28f, glm::vec3(0, 1, 0)) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(0.5f + rng.next() * 2.0f));
        m.color = palette[i % 8];
        // 40 of 2,000 meshes, and all of them cubes, since a multiple of 50 is also a multiple of
        // 5.
        if (i % 50 == 0) m.color.w = 0.5f; // a few translucent ones
        frame.meshes.push_back(m);
    }
    for (int s = 0; s < 20; ++s) {
        ParticleSystemInstance ps;
        const glm::vec3 origin(rng.next() * 60.0f - 30.0f, 2.0f, rng.next() * -80.0f);
        for (int k = 0; k < 50; ++k)
            ps.particles.push_back({origin + glm::vec3(rng.next(), rng.next() * 3.0f, rng.next()), 0.4f,
                                    {1.0f, 0.6f, 0.2f, 0.8f}});
        frame.particleSystems.push_back(std::move(ps));
    }
    for (int u = 0; u < 200; ++u) {
        UiItem item;
        // 20 columns of 64 by 10 rows of 72 pixels fill 1280 x 720. Item 47 is column 7 of row 2,
        // at x = 448, y = 144.
        item.rect = {static_cast<float>((u % 20) * 64), static_cast<float>((u / 20) * 72), 60.0f, 60.0f};
        item.color = {0.12f, 0.53f, 0.9f, 0.8f};
        item.sortingOrder = u % 3;
        if (u % 10 == 0) item.text = "Score 120";
        frame.ui.push_back(item);
    }
}

// No GL is involved: the null backend only leaves a command list to read, so this is the cost of
// the renderer's own work. The counters come from the renderer's statistics after the loop.
void BM_RenderSubmit(benchmark::State& state) {
    NullBackend backend;
    Renderer renderer(backend);
    RenderFrame frame;
    buildFrame(frame, static_cast<int>(state.range(0)));
    renderer.render(frame, kScreen); // bakes the text atlas once, outside the timing
    for (auto _ : state) {
        renderer.render(frame, kScreen);
        benchmark::DoNotOptimize(backend.lastFrame().commands.data());
    }
    state.counters["draw_calls"] = renderer.stats().totalDrawCalls();
    state.counters["mesh_instances"] = renderer.stats().instancesOf(DrawKind::Mesh);
    state.counters["culled"] = renderer.stats().culled;
}
BENCHMARK(BM_RenderSubmit)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_GLFrame(benchmark::State& state) {
    // The last argument 0 leaves a value already set by the user alone. This must come before the
    // window is opened, since Mesa reads the variable when it sets up the context.
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    WindowConfig config;
    config.width = kScreen.x;
    config.height = kScreen.y;
    // With vsync on, present could wait for the display and the refresh rate would be measured
    // instead.
    config.vsync = false;
    config.hidden = true;
    std::string error;
    auto window = Window::open(config, error);
    // A machine without a usable display or driver reports a skipped benchmark and the run goes
    // on.
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    auto backend = GlBackend::create(&Window::glProcAddress, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        // The inner block ends the renderer's life before the backend it refers to is destroyed
        // below.
        Renderer renderer(*backend);
        RenderFrame frame;
        buildFrame(frame, static_cast<int>(state.range(0)));
        const glm::ivec2 size = window->size();
        // The first frame is drawn and finished untimed, so one-time work such as baking the text
        // atlas is not measured.
        renderer.render(frame, size);
        backend->finish();
        for (auto _ : state) {
            renderer.render(frame, size);
            backend->finish(); // the offscreen driver's swap does not wait for the GPU
            window->present();
        }
        state.counters["draw_calls"] = renderer.stats().totalDrawCalls();
    }
    // Released while the window, and with it the GL context, still exists.
    backend.reset();
}
BENCHMARK(BM_GLFrame)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
