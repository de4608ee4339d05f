#include "game/ride/ObjectiveScreenScript.h"

#include "game/core/LevelObjectives.h"

#include "engine/audio/AudioClipAsset.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/Text3D.h"
#include "engine/render/UiText.h"
#include "game/ads/AdsController.h"
#include "game/core/GameConstants.h"
#include "game/weapons/SoundManager.h"

#include <utility>

namespace game {

void ObjectiveScreenScript::fields(engine::FieldVisitor& v) {
    FIELD(v, enemy);
    FIELD(v, enviroment2d);
    FIELD(v, guns);
    FIELD(v, ObjectiveScreen);
    FIELD(v, backButton);
    FIELD(v, playButton);
    FIELD(v, recomendedGun);
    FIELD(v, levelObjectiveText);
    FIELD(v, objectiveText);
    FIELD(v, bulletCount);
    FIELD(v, gunImage);
    FIELD(v, audioSource);
    FIELD(v, clickSound);
    FIELD(v, trainHorn);
    FIELD(v, soundManager);
}

void ObjectiveScreenScript::methods(engine::MethodTable<ObjectiveScreenScript>& t) {
    METHOD(t, enableObjectiveScreen);
    METHOD(t, enableScreen);
    METHOD(t, beginButtonClicked);
    METHOD(t, backButtonClicked);
    METHOD(t, playHornSound);
    METHOD(t, sentenceFor);
}

void ObjectiveScreenScript::onCreate() {
    // The rectangle ad of the menus must not stay over the level; without an ads controller there is
    // nothing to remove.
    if (AdsController* ads = AdsController::Instance.get()) ads->DestroyRectangle();
}

void ObjectiveScreenScript::onReady() {
    engine::Time::setTimeScale(slowMotionScale);
    recomendedGun = {1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 6};
    levelObjectiveText = levelObjectiveTexts();
}

std::string ObjectiveScreenScript::sentenceFor(int levelNo) const {
    if (levelNo < 0 || levelNo >= static_cast<int>(levelObjectiveText.size())) return {};
    return levelObjectiveText[static_cast<std::size_t>(levelNo)];
}

void ObjectiveScreenScript::enableObjectiveScreen() {
    engine::Time::setTimeScale(1.0f);
    callLater("enableScreen", screenDelaySeconds);
}

void ObjectiveScreenScript::enableScreen() {
    ObjectiveScreen->setActive(true);
    objectiveText->text = sentenceFor(GameConstants::levelNo);
}

void ObjectiveScreenScript::beginButtonClicked() {
    // The click is a nicety: a missing source must not keep the level from starting.
    if (engine::AudioSource* source = audioSource.get()) source->playOneShot(clickSound);
    // Normal speed even when begin comes before the briefing's animation restored it.
    engine::Time::setTimeScale(1.0f);
    sceneObject().setActive(false);
    // Each root on its own: a level built without one of them (no enemies, say) still gets the others.
    const std::pair<const char*, engine::Ref<engine::SceneObject>*> roots[] = {
        {"guns", &guns}, {"enemy", &enemy}, {"enviroment2d", &enviroment2d}};
    for (const auto& [name, root] : roots) {
        if (engine::SceneObject* o = root->get())
            o->setActive(true);
        else
            engine::Log::warn(describe() + ": " + name + " is not set; nothing to show for it");
    }
}

void ObjectiveScreenScript::backButtonClicked(engine::Ref<engine::SceneObject> /*sender*/) {
    audioSource->playOneShot(clickSound);
    engine::Time::setTimeScale(1.0f);
    engine::SceneManager::load("Truck Selection");
}

void ObjectiveScreenScript::playHornSound() { soundManager->playSoundEffect(trainHorn, 0.0f); }

} // namespace game
