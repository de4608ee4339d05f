#pragma once
// On the progress-bar object: the progress animation's events show the bar and, at its end, tell the
// subscribers (the HUD) which object finished, then hide the bar.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class AnimationEventsScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> progressBar;
    /// Raised with this component's own object when the progress animation completes.
    engine::Event<engine::Ref<engine::SceneObject>> progressBarFinished_Event;

    void showProgressBar();
    void progressBarCompleteTrigger();

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<AnimationEventsScript>& t);
};

} // namespace game
