/*
 * Turns the live components into a RenderFrame and has the Renderer draw it. gather walks the live
 * list of each component kind, skips what is not live or has nothing to show, and copies the rest
 * into plain instances, replacing sprites with texture ids. Interface elements follow in layout
 * order, then the immediate Gui items. installRenderSystems hooks this into the engine's render
 * phase, and HeadlessRender does the same on a NullBackend with drawing switched off.
 */
#include "engine/render/RenderSystem.h"

#include "engine/app/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Light.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/LiveList.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/NullBackend.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiButton.h"
#include "engine/render/UiEventSystem.h"
#include "engine/render/UiImage.h"
#include "engine/render/UiLayout.h"
#include "engine/render/UiText.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {
glm::vec4 vec(Color c) { return {c.r, c.g, c.b, c.a}; }
glm::vec4 mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Both parts of the handle go into the key, so two handles with the same index but different
// generations get separate textures.
std::uint64_t key(HandleId h) { return (std::uint64_t(h.index) << 32) | h.generation; }
} // namespace

struct RenderSystem::Impl {
    explicit Impl(RenderBackend& b) : renderer(b) {}
    Renderer renderer;
    RenderFrame frame;
    std::unordered_map<std::uint64_t, TextureId> textures; // sprite handle -> uploaded texture
    std::vector<UiElement> ui;
    // Scratch buffer refilled for each line drawer, as ui is for each gather, to avoid fresh
    // allocations.
    std::vector<glm::vec3> points;

    // Uploads on the first request for a handle and returns the cached id afterwards. A null
    // sprite gives 0, meaning plain colour.
    TextureId textureOf(const Sprite* s) {
        if (!s) return 0;
        const std::uint64_t k = key(s->handle());
        auto it = textures.find(k);
        if (it != textures.end()) return it->second;
        const TextureId id = renderer.createTexture(s->imageWidth, s->imageHeight, s->rgba);
        textures.emplace(k, id);
        return id;
    }
};

RenderSystem::RenderSystem(RenderBackend& backend) : impl_(std::make_unique<Impl>(backend)) {}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
RenderSystem::~RenderSystem() = default;

const RenderFrame& RenderSystem::frame() const { return impl_->frame; }
Renderer& RenderSystem::renderer() { return impl_->renderer; }
const RenderStats& RenderSystem::stats() const { return impl_->renderer.stats(); }

void RenderSystem::gather(RenderFrame& f) {
    Impl& d = *impl_;
    f.clear();
    for (Camera* c : Camera::allCameras()) f.cameras.push_back(c->describe());

    bool haveSun = false;
    for (Light* l : liveList<Light>().items()) {
        if (!l->isLive()) continue;
        const glm::vec3 color = glm::vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
        if (l->type == LightType::Directional) {
            // The first live directional light in the list becomes the sun; further ones are
            // ignored.
            if (haveSun) continue;
            haveSun = true;
            f.sun.direction = l->transform().forward();
            f.sun.color = color;
            f.sun.ambient = {l->ambient.r, l->ambient.g, l->ambient.b};
        } else {
            // Intensity is already multiplied into color, so the separate field stays at 1 to
            // avoid applying it twice.
            f.pointLights.push_back(PointLight{l->transform().position(), color, l->range, 1.0f});
        }
    }

    for (MeshDrawer* m : liveList<MeshDrawer>().items()) {
        MeshKind kind;
        // kind has no value until meshKind fills it in, so it may be read only after this check
        // passes.
        if (!m->isLive() || !m->meshKind(kind)) continue;
        MeshInstance i;
        i.mesh = kind;
        i.world = m->transform().localToWorld();
        i.color = vec(m->color);
        i.texture = d.textureOf(m->texture.get());
        i.lit = m->lit;
        i.layer = m->sceneObject().layer;
        f.meshes.push_back(i);
    }

    for (SpriteDrawer* s : liveList<SpriteDrawer>().items()) {
        const Sprite* sprite = s->sprite.get();
        if (!s->isLive() || !sprite) continue;
        SpriteInstance i;
        i.texture = d.textureOf(sprite);
        i.uv = sprite->uv();
        // The rect holds u0, v0, u1, v1, so swapping one pair mirrors the image while the quad and
        // its transform stay as they are.
        if (s->flipX) std::swap(i.uv.x, i.uv.z);
        if (s->flipY) std::swap(i.uv.y, i.uv.w);
        i.color = vec(s->color);
        i.world = s->transform().localToWorld();
        i.size = sprite->worldSize();
        i.layer = s->sceneObject().layer;
        i.sortingLayer = s->sortingLayer;
        i.sortingOrder = s->sortingOrder;
        f.sprites.push_back(i);
    }

    for (Text3D* t : liveList<Text3D>().items()) {
        if (!t->isLive() || t->text.empty()) continue;
        Text3DInstance i;
        i.text = t->text;
        i.world = t->transform().localToWorld();
        // The renderer centres the block vertically on the origin; an upper or lower anchor moves it by
        // half the block's height.
        const float half = 0.5f * t->fontSize * float(t->lineCount());
        // Three lines of size 2 give half = 3: an upper anchor moves the block down by 3, so its
        // top edge sits on the origin.
        const float shift = t->anchor == TextAnchor::Upper ? -half : t->anchor == TextAnchor::Lower ? half : 0.0f;
        // Multiplying on the right applies the shift in the text's own space, so it follows the
        // object's rotation and scale.
        if (shift != 0.0f) i.world = i.world * glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, shift, 0, 1);
        i.size = t->fontSize;
        i.color = vec(t->color);
        i.align = t->alignment;
        i.layer = t->sceneObject().layer;
        i.sortingLayer = t->sortingLayer;
        i.sortingOrder = t->sortingOrder;
        f.texts.push_back(std::move(i));
    }

    for (LineDrawer* l : liveList<LineDrawer>().items()) {
        if (!l->isLive()) continue;
        l->worldPoints(d.points);
        // Starting at 1 turns n points into n - 1 segments, and zero or one point into none.
        for (std::size_t k = 1; k < d.points.size(); ++k)
            f.lines.push_back(LineInstance{d.points[k - 1], d.points[k], l->width, vec(l->color), l->sceneObject().layer});
    }

    for (ParticleEmitter* e : liveList<ParticleEmitter>().items()) {
        if (!e->isLive() || e->particles().empty()) continue;
        ParticleSystemInstance p;
        p.texture = d.textureOf(e->texture.get());
        p.layer = e->sceneObject().layer;
        p.sortingLayer = e->sortingLayer;
        p.sortingOrder = e->sortingOrder;
        p.particles.reserve(e->particles().size());
        // Size and colour are worked out at the particle's current age here, so the frame carries
        // no ages or lifetimes.
        for (const auto& q : e->particles()) p.particles.push_back(Particle{q.position, e->sizeOf(q), vec(e->colorOf(q))});
        f.particleSystems.push_back(std::move(p));
    }

    // Interface: each button shows its state on its image, then elements draw in layout order.
    collectUi(d.ui);
    // A separate pass, so that all buttons have set their state before the first image's
    // stateSprite and stateTint are read below.
    for (const UiElement& e : d.ui)
        if (e.button) e.button->applyLook();
    const float screenH = float(Screen::height());
    int order = 0;
    for (const UiElement& e : d.ui) {
        // Layout rects have their origin at the bottom left, UiItem at the top left. On a
        // 600-pixel-high screen, y = 100 with height 50 becomes 600 - 150 = 450.
        const glm::vec4 topLeft{e.rect.x, screenH - (e.rect.y + e.rect.height), e.rect.width, e.rect.height};
        if (UiImage* img = e.image) {
            const Sprite* sprite = img->stateSprite.get() ? img->stateSprite.get() : img->sprite.get();
            UiItem item;
            item.rect = topLeft;
            item.color = mul(img->color, img->stateTint);
            item.texture = d.textureOf(sprite);
            item.uv = sprite ? sprite->uv() : glm::vec4(0, 0, 1, 1);
            // The height checks keep both ratios below from dividing by zero.
            if (img->preserveAspect && sprite && sprite->textureRect.height > 0 && item.rect.w > 0) {
                const float want = sprite->textureRect.width / sprite->textureRect.height;
                const float have = item.rect.z / item.rect.w;
                // Shrinks the longer side and centres the result. A 2:1 sprite in a 300×100 rect
                // becomes 200×100, moved right by 50; in a 100×100 rect it becomes 100×50, moved
                // down by 25.
                if (have > want) {
                    const float w = item.rect.w * want;
                    item.rect.x += 0.5f * (item.rect.z - w);
                    item.rect.z = w;
                } else {
                    const float h = item.rect.z / want;
                    item.rect.y += 0.5f * (item.rect.w - h);
                    item.rect.w = h;
                }
            }
            // Applied after the aspect fit, so the fraction is of the visible image and not of the
            // whole element.
            const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            if (fill < 1.0f) {
                if (img->fillMethod == FillMethod::Horizontal) {
                    item.rect.z *= fill;
                    // Cutting u by the same fraction crops the image instead of squashing it: at
                    // 0.25, a 200-pixel width becomes 50 and shows the first quarter.
                    item.uv.z = item.uv.x + (item.uv.z - item.uv.x) * fill;
                } else {
                    // Filled from the bottom: keep the lower part of the rect and of the image.
                    const float h = item.rect.w * fill;
                    // With y pointing down, the top edge moves and the bottom stays. At 0.25 a
                    // height of 100 becomes 25, starting 75 lower, with v running from 0.75 to 1
                    // for a full image.
                    item.rect.y += item.rect.w - h;
                    item.rect.w = h;
                    item.uv.y = item.uv.w - (item.uv.w - item.uv.y) * fill;
                }
            }
            item.sortingOrder = order;
            if (fill > 0.0f) f.ui.push_back(item);
        }
        if (UiText* t = e.text; t && !t->text.empty()) {
            UiItem item;
            // Uses the element's full rect, so aspect fitting and fill on the image do not move
            // its text.
            item.rect = topLeft;
            item.color = vec(t->color);
            item.text = t->text;
            item.textSize = t->fontSize * e.scale;
            item.align = t->alignment;
            // Shares the image's order. Equal orders keep submission order, so the text, pushed
            // second, lands on top of its own image.
            item.sortingOrder = order;
            f.ui.push_back(std::move(item));
        }
        ++order;
    }
    for (const UiItem& g : Gui::items()) f.ui.push_back(g);
}

void RenderSystem::renderNow() {
    gather(impl_->frame);
    impl_->renderer.render(impl_->frame, Screen::size());
}

RenderSystems::RenderSystems() = default;
// The body runs before the members are destroyed, so the engine drops both systems while the
// objects they call still exist. The engine must therefore outlive this object.
RenderSystems::~RenderSystems() {
    if (engine) {
        engine->removeSystem(uiSystemId);
        engine->removeSystem(renderSystemId);
    }
}

// The backend is held by reference, so it must outlive the returned object.
std::unique_ptr<RenderSystems> installRenderSystems(Engine& engine, RenderBackend& backend) {
    auto s = std::make_unique<RenderSystems>();
    s->engine = &engine;
    s->ui = std::make_unique<UiEventSystem>();
    s->render = std::make_unique<RenderSystem>(backend);
    s->uiSystemId = s->ui->install(engine);
    // The callback keeps this plain pointer; it stays valid when the returned owner is moved,
    // because the RenderSystem itself stays in place on the heap.
    RenderSystem* r = s->render.get();
    s->renderSystemId = engine.addSystem(Phase::Render, [r] {
        // Checked on every call, so drawing can be switched on and off without reinstalling.
        if (r->running) r->renderNow();
    });
    return s;
}

HeadlessRender::HeadlessRender(Engine& engine)
    : backend_(std::make_unique<NullBackend>()), systems_(installRenderSystems(engine, *backend_)) {
    systems_->render->running = false;
}
// The systems refer to the backend, so they go first.
HeadlessRender::~HeadlessRender() { systems_.reset(); }

} // namespace engine
