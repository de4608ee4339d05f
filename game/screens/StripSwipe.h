#pragma once
// Feeds the level selection's swipe step every frame with the card strip, so dragging a finger across
// the strip's touch area moves it (the screen itself only keeps the strip in bounds).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class LevelSelectionScript;

class StripSwipe : public engine::Component {
public:
    /// The screen whose swipe step moves the strip.
    engine::Ref<LevelSelectionScript> screen;
    /// The strip carrying the cards.
    engine::Ref<engine::SceneObject> strip;

    void onFrame() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<StripSwipe>& t);
};

} // namespace game
