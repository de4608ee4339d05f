/*
 * Writes the score once, then lifts the text each frame until a delayed call by name to
 * delAfterAnimation destroys the object.
 */
#include "game/practice/TextAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Text3D.h"

#include <string>

namespace game {

void TextAnimation::showScore(int score) {
    if (auto* text = sceneObject().getComponent<engine::Text3D>()) text->setText("+" + std::to_string(score));
    else engine::Log::warn("TextAnimation: no Text3D on " + sceneObject().path());
    // Scheduled even when no Text3D was found, so the object is removed either way.
    callLater("delAfterAnimation", lifetime);
}

void TextAnimation::delAfterAnimation() { engine::SceneObject::destroy(&sceneObject()); }

void TextAnimation::onFrame() {
    // At 100 units per second the text climbs about 300 units in its three seconds.
    transform().translate(glm::vec3(0.0f, riseSpeed * engine::Time::frameTime(), 0.0f), engine::Space::World);
}

void TextAnimation::methods(engine::MethodTable<TextAnimation>& t) {
    METHOD(t, showScore);
    METHOD(t, delAfterAnimation);
}

} // namespace game
