#pragma once
// GL 3.3 core backend, kept to what GL 3.3 core and GL ES 3.0 share (the shaders differ only in their
// version line): flat-shaded lit primitives with fog, instanced per (mesh, material); textured,
// alpha-blended quads for sprites, text, lines, particles and the overlay.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderBackend.h"

namespace engine {

/// Which shading-language version line the shaders get; their bodies are the same for both.
enum class ShaderDialect { Gl33Core, Es30 };

class GlBackend final : public RenderBackend {
public:
    /// Looks up a GL entry point by name for the current context (e.g. Window::glProcAddress).
    using ProcLoader = void* (*)(const char* name);

    /// Needs a current GL 3.3 (or later core) context. Returns null and sets `error` when a function is
    /// missing or a shader does not build.
    static std::unique_ptr<GlBackend> create(ProcLoader loader, std::string& error,
                                             ShaderDialect dialect = ShaderDialect::Gl33Core);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void uploadTexture(TextureId id, int width, int height, const std::uint8_t* rgba, bool smooth) override;
    void releaseTexture(TextureId id) override;
    void execute(const CommandList& list) override;

    /// Blocks until the GPU has finished every command (for timing; the offscreen driver's swap does not).
    void finish();
    /// The driver's GL_VERSION string.
    std::string_view version() const;

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
