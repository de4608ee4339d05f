#pragma once
// Plain per-frame description handed to the render frontend, and the command list it produces for a
// backend. Everything here is a value type: no pointers survive a frame, textures are plain ids.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// 0 means "no texture" (plain colour). Ids come from Renderer::createTexture and friends.
using TextureId = std::uint32_t;

/// Primitive meshes, all centred on the origin: cube 1×1×1; sphere diameter 1; cylinder and capsule
/// diameter 1, height 2 along Y; plane 10×10 on XZ facing +Y; quad 1×1 on XY facing −Z.
enum class MeshKind : std::uint8_t { Cube, Sphere, Cylinder, Capsule, Plane, Quad };
inline constexpr int kMeshKindCount = 6;

enum class ClearMode : std::uint8_t { Color, Depth, Nothing };
enum class TextAlign : std::uint8_t { Left, Center, Right };

struct Fog {
    bool enabled = false;
    glm::vec4 color{0.86f, 0.91f, 0.94f, 1.0f};
    float start = 60.0f; ///< world units from the camera where fog begins
    float end = 400.0f;  ///< world units where fog is complete
};

struct CameraDesc {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    int drawOrder = 0; ///< lower draws first; equal orders keep their submission order
    ClearMode clearMode = ClearMode::Color;
    glm::vec4 clearColor{0.61f, 0.76f, 0.90f, 1.0f};
    std::uint32_t layerMask = 0xFFFFFFFFu; ///< bit n set: objects on layer n are drawn
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f}; ///< x, y, w, h as fractions of the window, origin bottom-left
    Fog fog;
};

struct SunLight {
    glm::vec3 direction{-0.4f, -1.0f, -0.3f}; ///< direction the light travels (towards the ground)
    glm::vec3 color{1.0f, 0.97f, 0.9f};
    glm::vec3 ambient{0.35f, 0.38f, 0.42f};
};

struct PointLight {
    glm::vec3 position{0.0f};
    glm::vec3 color{1.0f};
    float range = 10.0f; ///< world units where the light's contribution reaches zero
    float intensity = 1.0f;
};
/// Point lights beyond this count are ignored (the nearest-first choice is the caller's).
inline constexpr int kMaxPointLights = 8;

struct MeshInstance {
    MeshKind mesh = MeshKind::Cube;
    glm::mat4 world{1.0f};
    glm::vec4 color{1.0f};
    TextureId texture = 0;
    bool lit = true;
    int layer = 0; ///< 0..31, tested against CameraDesc::layerMask
};

struct SpriteInstance {
    TextureId texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f}; ///< u0, v0, u1, v1 with v0 at the image's top
    glm::vec4 color{1.0f};
    glm::mat4 world{1.0f};
    glm::vec2 size{1.0f}; ///< world units before the world matrix's scale
    int layer = 0;
    int sortingLayer = 0; ///< ordered integer ids: higher draws later (on top)
    int sortingOrder = 0;
};

struct Text3DInstance {
    std::string text; ///< UTF-8; "\n" starts a new line
    glm::mat4 world{1.0f};
    float size = 1.0f; ///< line height in world units before the world matrix's scale
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Center;
    int layer = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

struct UiItem {
    glm::vec4 rect{0.0f}; ///< x, y, w, h in window pixels, origin top-left
    glm::vec4 color{1.0f};
    TextureId texture = 0;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::string text; ///< when not empty the item draws this text inside rect instead of an image
    float textSize = 24.0f; ///< pixels per line
    TextAlign align = TextAlign::Center;
    int sortingOrder = 0; ///< higher draws later; equal orders keep submission order
};

struct LineInstance {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float width = 0.05f; ///< world units
    glm::vec4 color{1.0f};
    int layer = 0;
};

struct Particle {
    glm::vec3 position{0.0f};
    float size = 1.0f; ///< billboard edge in world units
    glm::vec4 color{1.0f};
};

struct ParticleSystemInstance {
    TextureId texture = 0;
    std::vector<Particle> particles;
    int layer = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

/// Everything one frame draws. Cleared and refilled by the caller each frame; vectors keep capacity.
struct RenderFrame {
    std::vector<CameraDesc> cameras;
    SunLight sun;
    std::vector<PointLight> pointLights;
    std::vector<MeshInstance> meshes;
    std::vector<SpriteInstance> sprites;
    std::vector<Text3DInstance> texts;
    std::vector<LineInstance> lines;
    std::vector<ParticleSystemInstance> particleSystems;
    std::vector<UiItem> ui;

    void clear();
};

// ---- command list: what a backend executes ----

enum class DrawKind : std::uint8_t { Mesh, Sprite, Text, Line, Particle, UiImage, UiText };
inline constexpr int kDrawKindCount = 7;

/// One instanced mesh: columns of the world matrix plus colour.
struct MeshInstanceData {
    glm::mat4 world;
    glm::vec4 color;
};

/// One textured quad: centre and half-extent axes (so any orientation is possible), uv rect, colour.
struct QuadInstanceData {
    glm::vec3 center;
    glm::vec3 halfX;
    glm::vec3 halfY;
    glm::vec4 uv;
    glm::vec4 color;
};

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    MeshKind mesh = MeshKind::Cube; ///< mesh commands only
    TextureId texture = 0;
    bool lit = false;
    bool blend = false;      ///< alpha blended, depth write off
    std::uint32_t first = 0; ///< index into meshInstances (mesh kind) or quads (all others)
    std::uint32_t count = 0;
};

struct RenderPass {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};
    glm::ivec4 viewport{0}; ///< pixels, origin bottom-left
    ClearMode clearMode = ClearMode::Color;
    glm::vec4 clearColor{0.0f};
    Fog fog;
    bool screenSpace = false; ///< the overlay pass: no depth test, pixel coordinates
    std::uint32_t firstCommand = 0;
    std::uint32_t commandCount = 0;
};

struct CommandList {
    std::vector<RenderPass> passes;
    std::vector<DrawCommand> commands;
    std::vector<MeshInstanceData> meshInstances;
    std::vector<QuadInstanceData> quads;
    SunLight sun;
    std::vector<PointLight> pointLights;
    glm::ivec2 framebufferSize{0};

    void clear();
};

struct RenderStats {
    std::array<std::uint32_t, kDrawKindCount> drawCalls{}; ///< by DrawKind
    std::array<std::uint32_t, kDrawKindCount> instances{}; ///< meshes, or quads for the other kinds
    std::uint32_t passes = 0;
    std::uint32_t culled = 0; ///< mesh, sprite, line and particle-system tests that failed, over all cameras

    std::uint32_t totalDrawCalls() const;
    std::uint32_t drawCallsOf(DrawKind k) const { return drawCalls[static_cast<int>(k)]; }
    std::uint32_t instancesOf(DrawKind k) const { return instances[static_cast<int>(k)]; }
};

} // namespace engine
