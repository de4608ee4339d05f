#pragma once
// The gameplay scene's level scenery: shows the scenery of the level being played.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class SceneObject;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class GamePlayController : public engine::Component {
public:
    /// One child per career level, indexed by levelNo; each holds that level's scenery.
    engine::Ref<engine::SceneObject> LevelObject;
    /// Not used.
    engine::Ref<engine::SceneObject> Player;

    static engine::Ref<GamePlayController> Instance;

    void onCreate() override;
    void onReady() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<GamePlayController>& t);
};

} // namespace game
