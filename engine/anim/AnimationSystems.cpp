/*
 * Connects animation to an engine by emptying its static state, registering two resource loaders
 * and adding a per-frame system and an after-load system.
 */
#include "engine/anim/AnimationSystems.h"

#include "engine/anim/AnimationController.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/app/Engine.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"

namespace engine {

void installAnimationSystems(Engine& engine) {
    // The component lists are static and outlast an engine, so a repeated install has to start
    // from empty ones.
    Tween::clear();
    ClipAnimation::clearAll();
    AnimationController::clearAll();
    Resources::registerLoader<AnimationClipAsset>("anim", [](const std::string& path) -> std::unique_ptr<Asset> {
        return AnimationClipAsset::load(path);
    });
    Resources::registerLoader<AnimationControllerAsset>(
        "controller", [](const std::string& path) -> std::unique_ptr<Asset> { return AnimationControllerAsset::load(path); });
    engine.addSystem(Phase::Animation, [] {
        // One time value serves all three, and tweens run last, after the clips have written their
        // poses.
        const float dt = Time::frameTime();
        AnimationController::updateAll(dt);
        ClipAnimation::updateAll(dt);
        Tween::update(dt);
    });
    engine.addSystem(Phase::AfterLoad, [] { Tween::dropGone(); });
}

} // namespace engine
