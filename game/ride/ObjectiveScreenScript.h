#pragma once
// The briefing before a level's action: the scene runs in slow motion behind it until an animation of
// the scene calls enableObjectiveScreen, which shows the level's objective sentence. Begin hides the
// screen and brings in the guns, the enemies and the 2D interface; back leaves for the gun selection.
#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class AudioClipAsset;
class AudioSource;
class SceneObject;
class SpriteDrawer;
class Text3D;
class UiText;
class FieldVisitor;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class SoundManager;

class ObjectiveScreenScript : public engine::Component {
public:
    /// Roots shown on begin: the enemies, the 2D interface and the guns.
    engine::Ref<engine::SceneObject> enemy;
    engine::Ref<engine::SceneObject> enviroment2d;
    engine::Ref<engine::SceneObject> guns;
    /// The briefing panel, shown by enableScreen.
    engine::Ref<engine::SceneObject> ObjectiveScreen;
    engine::Ref<engine::SceneObject> backButton;
    engine::Ref<engine::SceneObject> playButton;
    /// Recommended gun number per level; filled at set-up, read by nothing.
    std::vector<int> recomendedGun;
    /// The objective sentence per level index (GameConstants::levelNo), filled at set-up.
    std::vector<std::string> levelObjectiveText;
    engine::Ref<engine::UiText> objectiveText;
    /// Not used by the briefing.
    engine::Ref<engine::Text3D> bulletCount;
    engine::Ref<engine::SpriteDrawer> gunImage;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClipAsset> clickSound;
    engine::Ref<engine::AudioClipAsset> trainHorn;
    engine::Ref<SoundManager> soundManager;

    /// Time scale while the briefing waits for its animation: a quarter of normal speed.
    static constexpr float slowMotionScale = 0.25f;
    /// Seconds of game time between enableObjectiveScreen and the panel appearing.
    static constexpr double screenDelaySeconds = 0.5;

    void onCreate() override;
    void onReady() override;

    void enableObjectiveScreen();
    void enableScreen();
    void beginButtonClicked();
    void backButtonClicked(engine::Ref<engine::SceneObject> sender);
    void playHornSound();

    /// The sentence for a level index; empty outside the table.
    std::string sentenceFor(int levelNo) const;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<ObjectiveScreenScript>& t);
};

} // namespace game
