/*
 * Runs the in-game pause menu from two engine callbacks. Set-up resolves the HUD controller, fits
 * the background sprite and writes the reminder line for GameConstants::levelNo. After that each
 * frame casts a ray from the pointer through HudCamera, and a press that lands on a collider goes
 * to buttonFunctions, which compares the hit object with the three button references. Main menu
 * and restart load a scene, while resume is passed on to the HUD controller.
 */
#include "game/ride/PauseMenuScript.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/resources/Resources.h"
#include "game/core/GameConstants.h"
#include "game/ride/HudCameraScript.h"

#include <array>

namespace game {

namespace {

/// What the pause menu reminds the player of, one line per career level (levelNo 0..9).
constexpr std::array<const char*, 10> kObjectives = {
    "Kill 6 Troops",
    "Kill 7 Troops & Destroy 2 Tanks",
    "Destroy 4 Cars & 2 Helicopters",
    "Kill 6 Troops & Destroy 3 Cars & 2 Planes",
    "Kill 3 Troops & Destroy 3 Cars,\n2 Helicopters & 2 Planes",
    "Destroy 5 Cars",
    "Kill 6 Troops & Destroy 2 Cars",
    "Kill 6 Troops & Destroy 3 Cars",
    "Kill 8 Troops & Destroy 4 Cars",
    "Kill 10 Troops & Destroy 5 Cars",
};

/// The objective text for a level index (GameConstants::levelNo); empty outside the ten levels.
std::string objectiveText(int levelNo) {
    // The range check comes before the cast because a negative level would turn into a huge index.
    // Level 0 gives "Kill 6 Troops", while -1 and 10 both give an empty string.
    if (levelNo < 0 || levelNo >= static_cast<int>(kObjectives.size())) return {};
    return kObjectives[static_cast<std::size_t>(levelNo)];
}

} // namespace

void PauseMenuScript::fields(engine::FieldVisitor& v) {
    FIELD(v, HudCamera);
    FIELD(v, hudScript);
    FIELD(v, mainMenuButton);
    FIELD(v, restartButton);
    FIELD(v, resumeButton);
    FIELD(v, audioSource);
    FIELD(v, clickSound);
    FIELD(v, text);
    FIELD(v, hit);
    FIELD(v, myRay);
}

void PauseMenuScript::methods(engine::MethodTable<PauseMenuScript>& t) { METHOD(t, buttonFunctions); }

void PauseMenuScript::onReady() {
    // Without a HudCamera the reference keeps what it held before, so the check below tests
    // hudScript itself and not the camera.
    if (engine::Camera* camera = HudCamera.get()) hudScript = camera->sceneObject().getComponent<HudCameraScript>();
    if (!hudScript.exists()) engine::Log::warn(describe() + ": no HudCameraScript on HudCamera; resume does nothing");

    engine::SceneObject* background = sceneObject().findChild("Background");
    engine::SpriteDrawer* drawer = background ? background->getComponent<engine::SpriteDrawer>() : nullptr;
    if (drawer)
        drawer->setSprite(engine::Resources::load<engine::Sprite>("2D/Game Pause/pauseBg"));
    else
        engine::Log::warn(describe() + ": no \"Background\" child with a sprite drawer");

    text->setText(objectiveText(GameConstants::levelNo));
}

void PauseMenuScript::onFrame() {
    engine::Camera* camera = HudCamera.get();
    if (!camera) return;
    myRay = camera->screenPointToRay(glm::vec3(engine::Input::mousePosition(), 0.0f));
    // The cast reaches only as far as the camera's far clip distance, so a collider beyond what
    // the camera draws cannot be pressed.
    const bool hitSomething = engine::Physics::raycast(myRay, hit, camera->farClip);
    // A miss clears the stored hit, so the field does not go on naming an object from an earlier
    // frame.
    if (!hitSomething) hit = engine::RaycastHit{};
    // The menu reacts on press, while the game stands at time scale 0.
    if (hitSomething && engine::Input::getMouseButtonDown(0)) buttonFunctions(hit.object);
}

void PauseMenuScript::buttonFunctions(engine::Ref<engine::SceneObject> mhit) {
    audioSource->playOneShot(clickSound);
    engine::SceneObject* target = mhit.get();
    // Leaving on null also keeps a button reference that resolves to null from matching an empty
    // hit in the comparisons below.
    if (!target) return;
    if (target == mainMenuButton.get()) {
        // The menu is used at time scale 0, so normal speed is restored before the next scene
        // loads; restart does the same.
        engine::Time::setTimeScale(1.0f);
        engine::SceneManager::load("Main Menu");
    }
    if (target == restartButton.get()) {
        engine::Time::setTimeScale(1.0f);
        // The free-mode level restarts itself; every career level plays in "Level_1".
        engine::SceneManager::load(engine::SceneManager::activeName() == "Level_0" ? "Level_0" : "Level_1");
    }
    if (target == resumeButton.get()) {
        if (HudCameraScript* hud = hudScript.get())
            hud->resumeFunction();
        else
            engine::Log::warn(describe() + ": no HUD controller to resume");
    }
}

} // namespace game
