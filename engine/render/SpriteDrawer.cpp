/*
 * Reports a sprite's size, exposes its fields and methods by name, and keeps each enabled drawer
 * in a shared live list.
 */
#include "engine/render/SpriteDrawer.h"

#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LiveList.h"
#include "engine/render/Sprite.h"

namespace engine {

glm::vec2 SpriteDrawer::size() const {
    const Sprite* s = sprite.get();
    return s ? s->worldSize() : glm::vec2(0.0f);
}

glm::vec2 SpriteDrawer::boundsSize() const {
    const glm::vec3 scale = transform().lossyScale();
    // A mirrored object has negative scale; abs keeps the size positive, so 2 by 1 scaled by (-3,
    // 1) gives 6 by 1.
    return size() * glm::abs(glm::vec2(scale));
}

bool SpriteDrawer::hasSprite() const { return sprite.exists(); }

void SpriteDrawer::fields(FieldVisitor& v) {
    FIELD(v, sprite);
    FIELD(v, color);
    FIELD(v, sortingLayer);
    FIELD(v, sortingOrder);
    FIELD(v, flipX);
    FIELD(v, flipY);
}

void SpriteDrawer::methods(MethodTable<SpriteDrawer>& t) {
    METHOD(t, setSprite);
    METHOD(t, setColor);
    METHOD(t, size);
    METHOD(t, boundsSize);
    METHOD(t, hasSprite);
}

void SpriteDrawer::onEnabled() { liveList<SpriteDrawer>().add(this); }
void SpriteDrawer::onDisabled() { liveList<SpriteDrawer>().remove(this); }
void SpriteDrawer::onEngineDetach() { liveList<SpriteDrawer>().remove(this); }
// The list stores raw pointers, so none may outlast its object, even if onDisabled was not called.
SpriteDrawer::~SpriteDrawer() { liveList<SpriteDrawer>().remove(this); }

} // namespace engine
