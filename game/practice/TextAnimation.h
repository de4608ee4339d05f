#pragma once
#include "engine/core/Component.h"

namespace engine {
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

/// The rising score text of a target hit: shows "+points" on its own Text3D, rises and removes itself.
class TextAnimation : public engine::Component {
public:
    /// World units per second the text rises.
    static constexpr float riseSpeed = 100.0f;
    /// Game seconds from showScore to the removal of the text.
    static constexpr double lifetime = 3.0;

    /// Shows "+" and `score` and schedules the removal.
    void showScore(int score);
    /// Destroys its own object.
    void delAfterAnimation();

    void onFrame() override;
    static void methods(engine::MethodTable<TextAnimation>& t);
};

} // namespace game
