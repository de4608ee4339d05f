#pragma once
// The render step: gathers every live camera, light, drawer, emitter, interface element and immediate
// label into a RenderFrame and hands it to the Renderer on a backend chosen by whoever installs it
// (Null when headless, GL in a window). Sprite pixels are uploaded once, the first time they are drawn.
#include "engine/render/RenderTypes.h"

#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Engine;
class RenderBackend;
class Renderer;
class NullBackend;
class UiEventSystem;

class RenderSystem {
public:
    explicit RenderSystem(RenderBackend& backend);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    /// Fills `frame` from the live components (clears it first).
    void gather(RenderFrame& frame);
    /// Gathers and draws one frame at the screen's size (Screen::size()).
    void renderNow();
    /// Whether the installed render step draws each frame. Off, it does nothing (headless runs that
    /// need no picture pay nothing).
    bool running = true;

    const RenderFrame& frame() const;
    Renderer& renderer();
    const RenderStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// The UI event routing and the render step, installed into an engine.
struct RenderSystems {
    std::unique_ptr<UiEventSystem> ui;
    std::unique_ptr<RenderSystem> render;
    Engine* engine = nullptr;
    int uiSystemId = 0;
    int renderSystemId = 0;
    RenderSystems();
    ~RenderSystems(); // removes both systems from the engine
    RenderSystems(const RenderSystems&) = delete;
    RenderSystems& operator=(const RenderSystems&) = delete;
};

/// Installs UI routing at Phase::Ui and rendering through `backend` at Phase::Render.
std::unique_ptr<RenderSystems> installRenderSystems(Engine& engine, RenderBackend& backend);

/// Headless rendering on the Null backend: installed but not running until something needs a picture
/// (draw statistics, a screenshot of the command list, a test); renderNow() builds one on demand.
class HeadlessRender {
public:
    explicit HeadlessRender(Engine& engine);
    ~HeadlessRender();
    RenderSystem& system() { return *systems_->render; }
    NullBackend& backend() { return *backend_; }
    void setRunning(bool on) { systems_->render->running = on; }

private:
    std::unique_ptr<NullBackend> backend_;
    std::unique_ptr<RenderSystems> systems_;
};

} // namespace engine
