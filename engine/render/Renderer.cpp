/*
 * Turns a RenderFrame into a CommandList of passes, commands and instance data. build() resets the
 * list, runs buildCamera once per camera in draw order and buildOverlay last. Both append
 * instances first and then call emit, which grows the previous command when the new data directly
 * follows it. Passes address commands, and commands address meshInstances or quads, by first index
 * and count, so data has to be appended in drawing order. Textures and font atlases live in Impl
 * across builds; an atlas is baked the first time a text needs its size, so a build can upload a
 * texture.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <numeric>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Image.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void RenderFrame::clear() {
    cameras.clear();
    sun = SunLight{};
    pointLights.clear();
    meshes.clear();
    sprites.clear();
    texts.clear();
    lines.clear();
    particleSystems.clear();
    ui.clear();
}

// Leaves `sun` alone: build() assigns it from the frame on each call.
void CommandList::clear() {
    passes.clear();
    commands.clear();
    meshInstances.clear();
    quads.clear();
    pointLights.clear();
    framebufferSize = {0, 0};
}

std::uint32_t RenderStats::totalDrawCalls() const {
    return std::accumulate(drawCalls.begin(), drawCalls.end(), 0u);
}

namespace {

// Six clip planes taken from a combined projection * view matrix, so points and radii are tested
// in world space.
struct Frustum {
    glm::vec4 planes[6]; // inward normals: visible when dot(n, p) + d >= -radius for all

    explicit Frustum(const glm::mat4& m) {
        // glm matrices are indexed column first, so a row has to be gathered across the four
        // columns.
        auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
        const glm::vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        // A point is inside when -w <= x, y, z <= w in clip space. Each of these inequalities is
        // the fourth row plus or minus one of the others, giving left, right, bottom, top and the
        // two depth planes.
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (glm::vec4& p : planes) {
            // Dividing by the normal's length turns the plane equation into a true distance, which
            // sees() needs to compare with a radius. A degenerate plane with a zero normal is left
            // undivided.
            const float len = glm::length(glm::vec3(p));
            if (len > 0.0f) p /= len;
        }
    }

    // Conservative: a sphere is rejected only when it lies wholly behind one plane, so one just
    // outside a frustum corner can still pass. That costs a draw but hides nothing.
    bool sees(const glm::vec3& c, float radius) const {
        for (const glm::vec4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
        return true;
    }
};

// Length of the longest basis column, used to grow a local bounding radius under non-uniform
// scale. Scale (2, 1, 3) gives 3. Squared lengths are compared so that one square root is enough.
float maxAxisScale(const glm::mat4& m) {
    const float sx = glm::dot(glm::vec3(m[0]), glm::vec3(m[0]));
    const float sy = glm::dot(glm::vec3(m[1]), glm::vec3(m[1]));
    const float sz = glm::dot(glm::vec3(m[2]), glm::vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

// Layers outside 0..31 are on no camera; the range test also comes first because shifting a 32-bit
// value by 32 or more is undefined. Mask 0b101 shows layers 0 and 2.
bool onLayer(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

enum class ItemKind : std::uint8_t { Mesh, Sprite, Text, Line, Particles };

// Sort record for everything blended. `index` points into the frame array that `kind` selects, so
// the frame must stay unchanged until emitTransparent has run.
struct TransparentItem {
    int sortingLayer;
    int sortingOrder;
    float distance2; // squared distance from the eye; farther draws first
    std::uint32_t sequence; // submission order breaks remaining ties
    ItemKind kind;
    std::uint32_t index;
};

} // namespace

struct Renderer::Impl {
    struct Texture {
        glm::ivec2 size{0};
        bool hasAlpha = false; // any pixel with alpha < 255: meshes using it draw blended
    };
    struct Atlas {
        std::unique_ptr<FontAtlas> font;
        TextureId texture = 0;
    };

    explicit Impl(RenderBackend& b) : backend(b) {}

    RenderBackend& backend;
    // Holds font atlas textures as well as those made by callers, since both go through
    // addTexture; the destructor relies on this to release them all.
    std::unordered_map<TextureId, Texture> textures;
    // Starts at 1 because 0 stands for a failed creation in the public calls and for no texture in
    // textureHasAlpha.
    TextureId nextTexture = 1;

    std::vector<std::uint8_t> fontData;
    // Set after the first search so that a missing font costs one file lookup and one warning, not
    // one per text per frame.
    bool fontSearched = false;
    // An entry whose `font` is null records a failed bake. std::map keeps element addresses
    // stable, so a pointer from atlasFor survives later bakes; setFont is what invalidates it.
    std::map<int, Atlas> atlases; // by pixel size
    bool atlasFailureLogged = false;

    CommandList list;
    RenderStats stats;

    // Scratch buffers kept between frames so a steady frame allocates nothing.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> opaque;
    std::vector<TransparentItem> transparent;
    std::vector<GlyphQuad> glyphs;
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> cameraOrder;

    // Expects w * h * 4 readable bytes and positive sizes; createTexture checks this for callers.
    TextureId addTexture(int w, int h, const std::uint8_t* rgba, bool smooth) {
        const TextureId id = nextTexture++;
        Texture t;
        t.size = {w, h};
        const std::size_t n = static_cast<std::size_t>(w) * h;
        // Reads the fourth byte of each pixel and stops at the first one that is not opaque, so
        // only fully opaque images are scanned to the end.
        for (std::size_t i = 0; i < n && !t.hasAlpha; ++i) t.hasAlpha = rgba[i * 4 + 3] != 255;
        textures[id] = t;
        backend.uploadTexture(id, w, h, rgba, smooth);
        return id;
    }

    // Makes fontData usable, or reports that text cannot be drawn. Non-empty fontData is the sign
    // of success, which is why a failed read has to clear whatever it left behind.
    bool ensureFont() {
        if (!fontData.empty()) return true;
        if (fontSearched) return false;
        fontSearched = true;
        const std::string path = findSystemFont("DejaVuSans.ttf");
        if (path.empty()) {
            Log::warn("DejaVuSans.ttf not found in the system font folders; text is not drawn");
            return false;
        }
        std::string error;
        if (!readFileBytes(path, fontData, error)) {
            Log::warn(str(error, "; text is not drawn"));
            fontData.clear();
            return false;
        }
        return true;
    }

    // Returns the atlas to sample for a requested height, baking it on first use, or null when no
    // text can be drawn. A request for 18 uses the 20 bake, and 200 uses 128. A NaN or infinite
    // height is treated as 0 and gets the smallest size, 10.
    const Atlas* atlasFor(float pixelHeight) {
        // A few fixed bake sizes, so canvas scaling cannot create an atlas per fractional size. Text
        // samples the next larger one (scaled down, it stays sharp); beyond the largest it scales up.
        static constexpr int kBakeSizes[] = {10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 64, 80, 96, 128};
        const float wanted = std::isfinite(pixelHeight) ? pixelHeight : 0.0f;
        int px = kBakeSizes[std::size(kBakeSizes) - 1];
        for (int size : kBakeSizes) {
            if (static_cast<float>(size) >= wanted) {
                px = size;
                break;
            }
        }
        if (auto it = atlases.find(px); it != atlases.end()) return it->second.font ? &it->second : nullptr;
        // The entry is inserted before anything can fail, so a failure is remembered and the
        // lookup above answers null from then on without trying again. setFont empties the map,
        // which allows a new attempt.
        Atlas& a = atlases[px];
        if (!ensureFont()) return nullptr;
        std::string error;
        a.font = FontAtlas::create(fontData, static_cast<float>(px), error);
        if (!a.font) {
            // One warning covers all bake sizes, as a font that fails at one size may well fail at
            // the others.
            if (!atlasFailureLogged) Log::warn(str("text atlas: ", error));
            atlasFailureLogged = true;
            return nullptr;
        }
        a.texture = addTexture(a.font->width(), a.font->height(), a.font->rgba().data(), true);
        // The texture now holds the pixels; later calls use the font object for layout and
        // metrics.
        a.font->releasePixels();
        return &a;
    }

    bool textureHasAlpha(TextureId id) const {
        if (id == 0) return false;
        auto it = textures.find(id);
        return it != textures.end() && it->second.hasAlpha;
    }

    // Appends a command, or extends the previous one of the current pass when it draws the same way
    // and its instances are the ones just before.
    void emit(const RenderPass& pass, DrawKind kind, MeshKind mesh, TextureId texture, bool lit, bool blend,
              std::uint32_t first, std::uint32_t count) {
        // A text can lay out to no glyphs, in which case no command is wanted.
        if (count == 0) return;
        // Without this check the first draw of a pass could be merged into the last command of the
        // previous pass and run with the wrong camera.
        if (list.commands.size() > pass.firstCommand) {
            DrawCommand& last = list.commands.back();
            // The mesh kind is compared for mesh draws only. The last test demands contiguous
            // data: a command with first 4 and count 3 can take an instance at index 7, but not
            // one at 8.
            if (last.kind == kind && last.texture == texture && last.blend == blend && last.lit == lit &&
                (kind != DrawKind::Mesh || last.mesh == mesh) && last.first + last.count == first) {
                last.count += count;
                return;
            }
        }
        DrawCommand c;
        c.kind = kind;
        c.mesh = mesh;
        c.texture = texture;
        c.lit = lit;
        c.blend = blend;
        c.first = first;
        c.count = count;
        list.commands.push_back(c);
    }

    void addQuad(const glm::vec3& center, const glm::vec3& halfX, const glm::vec3& halfY, const glm::vec4& uv,
                 const glm::vec4& color) {
        list.quads.push_back({center, halfX, halfY, uv, color});
    }

    void buildCamera(const RenderFrame& frame, const CameraDesc& cam, glm::ivec2 fb);
    void emitTransparent(const RenderFrame& frame, RenderPass& pass, const TransparentItem& item,
                         const glm::mat4& invView);
    void buildOverlay(const RenderFrame& frame, glm::ivec2 fb);
};

// Appends one pass for one camera: opaque meshes first, then everything blended. The scratch lists
// are shared by all cameras, so they are emptied here.
void Renderer::Impl::buildCamera(const RenderFrame& frame, const CameraDesc& cam, glm::ivec2 fb) {
    RenderPass pass;
    pass.view = cam.view;
    pass.projection = cam.projection;
    const glm::mat4 invView = glm::inverse(cam.view);
    // The inverse view matrix is the camera's world transform, so its last column is the eye
    // position and its first two are the camera's right and up axes.
    pass.eye = glm::vec3(invView[3]);
    // The viewport is given as fractions of the framebuffer. Each component is clamped to 0..1 by
    // itself and rounded to the nearest pixel: x = 0.5 on a 1281-pixel width gives 640.5, which
    // rounds to 641.
    const glm::vec4 vp = glm::clamp(cam.viewport, glm::vec4(0.0f), glm::vec4(1.0f));
    pass.viewport = glm::ivec4(std::lround(vp.x * static_cast<float>(fb.x)), std::lround(vp.y * static_cast<float>(fb.y)),
                               std::lround(vp.z * static_cast<float>(fb.x)), std::lround(vp.w * static_cast<float>(fb.y)));
    pass.clearMode = cam.clearMode;
    pass.clearColor = cam.clearColor;
    pass.fog = cam.fog;
    // Has to be recorded before the first emit, which uses it to tell this pass's commands from
    // earlier ones.
    pass.firstCommand = static_cast<std::uint32_t>(list.commands.size());

    const Frustum frustum(cam.projection * cam.view);
    const glm::vec3 eye = pass.eye;
    // Squared distance orders items just as distance does, without a square root.
    auto dist2 = [&](const glm::vec3& p) { const glm::vec3 d = p - eye; return glm::dot(d, d); };
    std::uint32_t sequence = 0;

    opaque.clear();
    transparent.clear();
    for (std::uint32_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshInstance& m = frame.meshes[i];
        if (!onLayer(cam.layerMask, m.layer)) continue;
        const glm::vec3 centre(m.world[3]);
        // The bounding sphere is centred on the object's origin. Culled counts are per camera, so
        // an object outside two cameras counts twice, while one skipped by its layer is not
        // counted.
        if (!frustum.sees(centre, meshBoundingRadius(m.mesh) * maxAxisScale(m.world))) {
            ++stats.culled;
            continue;
        }
        // Anything that may show what lies behind it must be drawn back to front, so it leaves the
        // material-sorted path. Sorting layer and order are 0, which places meshes among 2D
        // drawers that use 0 for both.
        if (m.color.w < 1.0f || textureHasAlpha(m.texture)) {
            transparent.push_back({0, 0, dist2(centre), sequence++, ItemKind::Mesh, i});
        } else {
            // Material key: mesh, then lit flag, then texture, so equal materials sort together.
            const std::uint64_t key = (static_cast<std::uint64_t>(m.mesh) << 40) |
                                      (static_cast<std::uint64_t>(m.lit) << 32) | m.texture;
            // The frame index is the second sort field, so equal materials keep their submission
            // order and the result is the same from build to build.
            opaque.emplace_back(key, i);
        }
    }
    std::sort(opaque.begin(), opaque.end());
    for (const auto& [key, index] : opaque) {
        const MeshInstance& m = frame.meshes[index];
        const auto first = static_cast<std::uint32_t>(list.meshInstances.size());
        // Instances are written in sorted order, so equal materials become neighbours. Three cubes
        // of one material arrive at emit with first 0, 1 and 2 and end up as one command with
        // count 3.
        list.meshInstances.push_back({m.world, m.color});
        emit(pass, DrawKind::Mesh, m.mesh, m.texture, m.lit, false, first, 1);
    }

    for (std::uint32_t i = 0; i < frame.sprites.size(); ++i) {
        const SpriteInstance& s = frame.sprites[i];
        if (!onLayer(cam.layerMask, s.layer)) continue;
        const glm::vec3 centre(s.world[3]);
        // Half the diagonal covers the sprite at any rotation: a 3 by 4 sprite has a diagonal of 5
        // and a radius of 2.5 before scaling.
        const float radius = 0.5f * glm::length(s.size) * maxAxisScale(s.world);
        if (!frustum.sees(centre, radius)) {
            ++stats.culled;
            continue;
        }
        transparent.push_back({s.sortingLayer, s.sortingOrder, dist2(centre), sequence++, ItemKind::Sprite, i});
    }
    for (std::uint32_t i = 0; i < frame.texts.size(); ++i) {
        const Text3DInstance& t = frame.texts[i];
        // Texts are not tested against the frustum, since their extent is known only after layout
        // in emitTransparent.
        if (!onLayer(cam.layerMask, t.layer) || t.text.empty()) continue;
        transparent.push_back({t.sortingLayer, t.sortingOrder, dist2(glm::vec3(t.world[3])), sequence++,
                               ItemKind::Text, i});
    }
    for (std::uint32_t i = 0; i < frame.lines.size(); ++i) {
        const LineInstance& l = frame.lines[i];
        if (!onLayer(cam.layerMask, l.layer)) continue;
        const glm::vec3 mid = 0.5f * (l.from + l.to);
        // Half the length reaches the end points, and the full width more than covers the ribbon's
        // half width beside them.
        if (!frustum.sees(mid, 0.5f * glm::length(l.to - l.from) + l.width)) {
            ++stats.culled;
            continue;
        }
        transparent.push_back({0, 0, dist2(mid), sequence++, ItemKind::Line, i});
    }
    for (std::uint32_t i = 0; i < frame.particleSystems.size(); ++i) {
        const ParticleSystemInstance& p = frame.particleSystems[i];
        if (!onLayer(cam.layerMask, p.layer) || p.particles.empty()) continue;
        // Starting from the first particle needs a non-empty system, which the test above ensures.
        // The whole system is culled and sorted as one item, by the middle of its box.
        glm::vec3 lo(p.particles[0].position), hi(lo);
        float biggest = 0.0f;
        for (const Particle& q : p.particles) {
            lo = glm::min(lo, q.position);
            hi = glm::max(hi, q.position);
            biggest = std::max(biggest, q.size);
        }
        const glm::vec3 centre = 0.5f * (lo + hi);
        // The box holds particle centres only. Adding the largest size covers the quads, whose
        // corners reach about 0.71 of the size from their centre.
        if (!frustum.sees(centre, 0.5f * glm::length(hi - lo) + biggest)) {
            ++stats.culled;
            continue;
        }
        transparent.push_back({p.sortingLayer, p.sortingOrder, dist2(centre), sequence++, ItemKind::Particles, i});
    }
    // `sequence` is unique within a camera, so no two items compare equal and a plain sort gives a
    // repeatable order.
    std::sort(transparent.begin(), transparent.end(), [](const TransparentItem& a, const TransparentItem& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.distance2 != b.distance2) return a.distance2 > b.distance2;
        return a.sequence < b.sequence;
    });
    for (const TransparentItem& item : transparent) emitTransparent(frame, pass, item, invView);

    pass.commandCount = static_cast<std::uint32_t>(list.commands.size()) - pass.firstCommand;
    list.passes.push_back(pass);
}

// Writes the quads or the mesh instance of one sorted item and then emits them blended.
// Neighbouring items that share kind, texture and state still merge, but never across another
// item, so the back-to-front order holds.
void Renderer::Impl::emitTransparent(const RenderFrame& frame, RenderPass& pass, const TransparentItem& item,
                                     const glm::mat4& invView) {
    // Taken before any quad is added, so that it marks where this item's range begins.
    const auto firstQuad = static_cast<std::uint32_t>(list.quads.size());
    const glm::vec4 fullUv(0.0f, 0.0f, 1.0f, 1.0f);
    switch (item.kind) {
    case ItemKind::Mesh: {
        const MeshInstance& m = frame.meshes[item.index];
        const auto first = static_cast<std::uint32_t>(list.meshInstances.size());
        list.meshInstances.push_back({m.world, m.color});
        emit(pass, DrawKind::Mesh, m.mesh, m.texture, m.lit, true, first, 1);
        return;
    }
    case ItemKind::Sprite: {
        const SpriteInstance& s = frame.sprites[item.index];
        // Columns 0 and 1 of the world matrix carry the sprite's rotation and scale, so the
        // half-axes need only half the local size.
        addQuad(glm::vec3(s.world[3]), glm::vec3(s.world[0]) * (0.5f * s.size.x),
                glm::vec3(s.world[1]) * (0.5f * s.size.y), s.uv, s.color);
        emit(pass, DrawKind::Sprite, MeshKind::Quad, s.texture, false, true, firstQuad, 1);
        return;
    }
    case ItemKind::Text: {
        const Text3DInstance& t = frame.texts[item.index];
        const Atlas* atlas = atlasFor(Renderer::kText3DBakeSize);
        if (!atlas) return;
        glyphs.clear();
        glm::vec2 extent(0.0f);
        atlas->font->layout(t.text, t.align, glyphs, &extent);
        // Layout is in atlas pixels. Dividing by the line height makes one line `size` units tall
        // before the world matrix scales it.
        const float scale = t.size / atlas->font->lineHeight();
        const glm::vec3 ax = glm::vec3(t.world[0]) * scale;
        const glm::vec3 ay = glm::vec3(t.world[1]) * scale;
        const glm::vec3 origin(t.world[3]);
        for (const GlyphQuad& g : glyphs) {
            // Text-block pixels (y down, block centred vertically) to the text's local plane (y up).
            const glm::vec2 c = 0.5f * (g.p0 + g.p1);
            const glm::vec2 half = 0.5f * (g.p1 - g.p0);
            // With a block 80 pixels high, a glyph centred 20 below its top lands at 40 - 20 = 20
            // pixels above the origin, before scaling.
            const glm::vec3 centre = origin + ax * c.x + ay * (0.5f * extent.y - c.y);
            addQuad(centre, ax * half.x, ay * half.y, glm::vec4(g.uv0, g.uv1), t.color);
        }
        emit(pass, DrawKind::Text, MeshKind::Quad, atlas->texture, false, true, firstQuad,
             static_cast<std::uint32_t>(list.quads.size()) - firstQuad);
        return;
    }
    case ItemKind::Line: {
        const LineInstance& l = frame.lines[item.index];
        const glm::vec3 mid = 0.5f * (l.from + l.to);
        const glm::vec3 along = l.to - l.from;
        // The ribbon turns around its axis to face the eye.
        glm::vec3 side = glm::cross(along, pass.eye - mid);
        // The cross product vanishes when the line points straight at the eye, so the camera's up
        // axis is tried instead. If that fails too, as for a zero-length line, the camera's right
        // axis is used. Normalising a zero vector would give NaN corners.
        if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, glm::vec3(invView[1]));
        if (glm::dot(side, side) < 1e-12f) side = glm::vec3(invView[0]);
        side = glm::normalize(side) * (0.5f * l.width);
        addQuad(mid, 0.5f * along, side, fullUv, l.color);
        emit(pass, DrawKind::Line, MeshKind::Quad, 0, false, true, firstQuad, 1);
        return;
    }
    case ItemKind::Particles: {
        const ParticleSystemInstance& p = frame.particleSystems[item.index];
        // Using the camera's own axes makes each particle a square parallel to the view plane,
        // whatever its system's orientation.
        const glm::vec3 right(invView[0]), up(invView[1]);
        for (const Particle& q : p.particles)
            addQuad(q.position, right * (0.5f * q.size), up * (0.5f * q.size), fullUv, q.color);
        emit(pass, DrawKind::Particle, MeshKind::Quad, p.texture, false, true, firstQuad,
             static_cast<std::uint32_t>(p.particles.size()));
        return;
    }
    }
}

// Appends one pass in framebuffer pixels, origin at the top left. Without UI items no pass is
// added.
void Renderer::Impl::buildOverlay(const RenderFrame& frame, glm::ivec2 fb) {
    if (frame.ui.empty()) return;
    RenderPass pass;
    // Passing the height as bottom and 0 as top flips the axis, so that y grows downwards.
    pass.projection = glm::ortho(0.0f, static_cast<float>(fb.x), static_cast<float>(fb.y), 0.0f, -1.0f, 1.0f);
    pass.viewport = {0, 0, fb.x, fb.y};
    // The camera images must stay visible beneath the UI.
    pass.clearMode = ClearMode::Nothing;
    pass.screenSpace = true;
    pass.firstCommand = static_cast<std::uint32_t>(list.commands.size());

    order.resize(frame.ui.size());
    std::iota(order.begin(), order.end(), 0u);
    // Indices are sorted, not the items, as the frame is const. The stable sort lets items of
    // equal order draw in submission order, later ones on top.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return frame.ui[a].sortingOrder < frame.ui[b].sortingOrder;
    });
    for (std::uint32_t index : order) {
        const UiItem& u = frame.ui[index];
        const auto firstQuad = static_cast<std::uint32_t>(list.quads.size());
        // Non-empty text decides that an item is text; its texture and uv are then ignored.
        if (u.text.empty()) {
            // Pixel y grows downwards, so the half-axis towards the image's top is negative y.
            addQuad({u.rect.x + 0.5f * u.rect.z, u.rect.y + 0.5f * u.rect.w, 0.0f}, {0.5f * u.rect.z, 0.0f, 0.0f},
                    {0.0f, -0.5f * u.rect.w, 0.0f}, u.uv, u.color);
            emit(pass, DrawKind::UiImage, MeshKind::Quad, u.texture, false, true, firstQuad, 1);
            continue;
        }
        const Atlas* atlas = atlasFor(u.textSize);
        if (!atlas) continue;
        glyphs.clear();
        glm::vec2 extent(0.0f);
        atlas->font->layout(u.text, u.align, glyphs, &extent);
        // The atlas is baked at a whole pixel size; scale its layout to the exact size asked for.
        const float scale = u.textSize / atlas->font->pixelHeight();
        // Glyph x offsets are relative to the aligned edge. A rect with x = 100 and width 200
        // anchors at 100 for left, 200 for centre and 300 for right.
        const float anchorX = u.align == TextAlign::Left ? u.rect.x
                              : u.align == TextAlign::Center ? u.rect.x + 0.5f * u.rect.z
                                                             : u.rect.x + u.rect.z;
        // Centres the block vertically: a rect at y = 50 with height 40 and a scaled block 20 high
        // starts at 60. A block taller than its rect overflows equally above and below.
        const float top = u.rect.y + 0.5f * (u.rect.w - extent.y * scale);
        for (const GlyphQuad& g : glyphs) {
            const glm::vec2 c = 0.5f * (g.p0 + g.p1) * scale;
            const glm::vec2 half = 0.5f * (g.p1 - g.p0) * scale;
            addQuad({anchorX + c.x, top + c.y, 0.0f}, {half.x, 0.0f, 0.0f}, {0.0f, -half.y, 0.0f},
                    glm::vec4(g.uv0, g.uv1), u.color);
        }
        emit(pass, DrawKind::UiText, MeshKind::Quad, atlas->texture, false, true, firstQuad,
             static_cast<std::uint32_t>(list.quads.size()) - firstQuad);
    }
    pass.commandCount = static_cast<std::uint32_t>(list.commands.size()) - pass.firstCommand;
    list.passes.push_back(pass);
}

Renderer::Renderer(RenderBackend& backend) : impl_(std::make_unique<Impl>(backend)) {}

// Uses the backend, so the backend has to outlive the renderer.
Renderer::~Renderer() {
    for (const auto& [id, texture] : impl_->textures) impl_->backend.releaseTexture(id);
}

TextureId Renderer::createTexture(int width, int height, const std::vector<std::uint8_t>& rgba, bool smooth) {
    // The sign tests come before the size_t casts, where a negative value would turn huge. Longer
    // data than needed is accepted and the excess ignored.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::error(str("texture ", width, "x", height, ": pixel data missing or size invalid (", rgba.size(), " bytes)"));
        return 0;
    }
    return impl_->addTexture(width, height, rgba.data(), smooth);
}

TextureId Renderer::createTextureFromPng(const std::vector<std::uint8_t>& bytes, std::string_view sourceName) {
    Image image;
    std::string error;
    if (!decodeImage(bytes, sourceName, image, error)) {
        Log::error(error);
        return 0;
    }
    return createTexture(image.width, image.height, image.rgba);
}

TextureId Renderer::loadTextureFile(const std::string& path) {
    Image image;
    std::string error;
    if (!loadImageFile(path, image, error)) {
        Log::error(error);
        return 0;
    }
    return createTexture(image.width, image.height, image.rgba);
}

// The backend is told only when the id was known, so releasing 0, an unknown id or the same id
// twice does nothing.
void Renderer::releaseTexture(TextureId id) {
    if (impl_->textures.erase(id) != 0) impl_->backend.releaseTexture(id);
}

glm::ivec2 Renderer::textureSize(TextureId id) const {
    auto it = impl_->textures.find(id);
    return it == impl_->textures.end() ? glm::ivec2(0) : it->second.size;
}

bool Renderer::setFont(const std::vector<std::uint8_t>& ttf, std::string_view sourceName) {
    std::string error;
    // A trial bake proves the font usable before anything is dropped; on failure the current font
    // and its atlases stay in use.
    if (!FontAtlas::create(ttf, 16.0f, error)) {
        Log::error(str(sourceName, ": ", error));
        return false;
    }
    // Atlases of the old font must go, or their sizes would keep drawing it. Failed entries have
    // texture 0 and are skipped.
    for (auto& [size, atlas] : impl_->atlases)
        if (atlas.texture) releaseTexture(atlas.texture);
    impl_->atlases.clear();
    impl_->fontData = ttf;
    impl_->fontSearched = true;
    return true;
}

bool Renderer::hasFont() { return impl_->ensureFont(); }

// Returns the renderer's own list, which the next build overwrites; a caller that needs it longer
// has to copy it.
const CommandList& Renderer::build(const RenderFrame& frame, glm::ivec2 framebufferSize) {
    Impl& d = *impl_;
    d.list.clear();
    d.stats = RenderStats{};
    d.list.framebufferSize = framebufferSize;
    d.list.sun = frame.sun;
    // Lights past the limit are dropped in submission order, not by distance or brightness.
    const std::size_t lights = std::min<std::size_t>(frame.pointLights.size(), kMaxPointLights);
    d.list.pointLights.assign(frame.pointLights.begin(), frame.pointLights.begin() + static_cast<std::ptrdiff_t>(lights));

    // A minimised window has no pixels: nothing to draw, and no projection to build for the overlay.
    if (framebufferSize.x <= 0 || framebufferSize.y <= 0) return d.list;

    d.cameraOrder.resize(frame.cameras.size());
    std::iota(d.cameraOrder.begin(), d.cameraOrder.end(), 0u);
    // Cameras with equal drawOrder keep their submission order.
    std::stable_sort(d.cameraOrder.begin(), d.cameraOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        return frame.cameras[a].drawOrder < frame.cameras[b].drawOrder;
    });
    for (std::uint32_t c : d.cameraOrder) d.buildCamera(frame, frame.cameras[c], framebufferSize);
    d.buildOverlay(frame, framebufferSize);

    d.stats.passes = static_cast<std::uint32_t>(d.list.passes.size());
    for (const DrawCommand& c : d.list.commands) {
        // Counted after batching, so merged draws count once here while `instances` still adds up
        // each mesh or quad.
        d.stats.drawCalls[static_cast<int>(c.kind)] += 1;
        d.stats.instances[static_cast<int>(c.kind)] += c.count;
    }
    return d.list;
}

// The backend is called even for a zero-sized framebuffer, with a list that has no passes.
void Renderer::render(const RenderFrame& frame, glm::ivec2 framebufferSize) {
    build(frame, framebufferSize);
    impl_->backend.execute(impl_->list);
}

const CommandList& Renderer::commands() const { return impl_->list; }
const RenderStats& Renderer::stats() const { return impl_->stats; }

} // namespace engine
