#pragma once
#include "engine/core/Component.h"

namespace engine {
template <class T> class MethodTable;
}

namespace game {

/// A pop-in: each time its object is shown it grows to a quarter size, then hides itself again so the
/// next showing grows it from nothing.
class ScaleAnimation : public engine::Component {
public:
    /// Uniform local scale the pop grows to.
    static constexpr float popScale = 0.25f;
    /// Game seconds the pop takes.
    static constexpr double popTime = 2.0;

    /// Sets the local scale to zero and hides the object.
    void delAfterAnimation();

    void onEnabled() override;
    static void methods(engine::MethodTable<ScaleAnimation>& t);
};

} // namespace game
