#pragma once
// The pause menu of the gameplay scene, shown by the HUD's pause: shows the current level's objective
// and takes presses on its three buttons (main menu, restart, resume) through the HUD camera.
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

#include <string>

namespace engine {
class AudioClipAsset;
class AudioSource;
class Camera;
class SceneObject;
class Text3D;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class HudCameraScript;

class PauseMenuScript : public engine::Component {
public:
    /// The HUD camera; taps are cast through it.
    engine::Ref<engine::Camera> HudCamera;
    /// The HUD controller on HudCamera's object, found at set-up; resume is handed to it.
    engine::Ref<HudCameraScript> hudScript;
    engine::Ref<engine::SceneObject> mainMenuButton;
    engine::Ref<engine::SceneObject> restartButton;
    engine::Ref<engine::SceneObject> resumeButton;
    /// Plays the click.
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClipAsset> clickSound;
    /// Shows the level's objective.
    engine::Ref<engine::Text3D> text;
    /// This frame's tap hit and the ray through the pointer.
    engine::RaycastHit hit;
    engine::Ray myRay;

    void onReady() override;
    void onFrame() override;

    /// The button handler: clicks on any collider, then acts on the button that was hit.
    void buttonFunctions(engine::Ref<engine::SceneObject> mhit);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<PauseMenuScript>& t);
};

} // namespace game
