#pragma once
// The mode selection ("Mode Selection"): three 3D buttons tapped through the main camera. Career and
// free mode store the stored "Level" (1 career, 0 free mode) and open the gun selection; back, and
// the device back key, return to the main menu.
#include "engine/core/Component.h"
#include "engine/physics/CameraMath.h"

#include <glm/glm.hpp>

namespace engine {
class AudioClipAsset;
class AudioSource;
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class ModeSelectionScript : public engine::Component {
public:
    /// Tap targets (objects with colliders).
    engine::Ref<engine::SceneObject> carrerButton;
    engine::Ref<engine::SceneObject> freemodeButton;
    engine::Ref<engine::SceneObject> backButton;
    /// Played on aSource for every tap on a collider.
    engine::Ref<engine::AudioClipAsset> clickSound;
    engine::Ref<engine::AudioSource> aSource;
    /// This frame's tap: the object its ray hit (none on a miss) and the ray itself.
    engine::Ref<engine::SceneObject> hit;
    engine::Ray myRay;

    void onFrame() override;
    void onAppQuit() override;
    void btnFunctions(engine::Ref<engine::SceneObject> hitObject);

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<ModeSelectionScript>& t);
};

} // namespace game
