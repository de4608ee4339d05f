#pragma once
// Draws a sprite in the world at its object's transform, sized from the sprite (pixels over pixels per
// unit), tinted, flipped, and sorted against other 2D drawers by sorting layer then order in layer.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <glm/glm.hpp>

namespace engine {

class Sprite;
template <class T> class MethodTable;

class SpriteDrawer : public Component {
public:
    Ref<Sprite> sprite;
    /// Tint multiplied with the sprite's pixels.
    Color color;
    /// Ordered layer ids: a higher layer draws on top; within a layer a higher order draws on top.
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    void setSprite(Ref<Sprite> s) { sprite = s; }
    void setColor(Color c) { color = c; }
    /// Size in world units before the transform's scale; zero without a sprite.
    glm::vec2 size() const;
    /// Size in world units including the transform's scale.
    glm::vec2 boundsSize() const;
    bool hasSprite() const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<SpriteDrawer>& t);
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    ~SpriteDrawer() override;
};

} // namespace engine
