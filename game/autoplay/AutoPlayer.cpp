#include "game/autoplay/AutoPlayer.h"

#include "engine/app/ScriptAim.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/services/Os.h"
#include "engine/storage/StoredSettings.h"
#include "game/enemies/Enemy.h"
#include "game/ride/ObjectiveScreenScript.h"
#include "game/ride/TrainController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStickFPSController.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace game {
namespace {

using engine::SceneObject;

constexpr float kDegrees = 57.2957795f;

/// Enemy tags the bot aims at, air units last so ties go to the ground (no weapon switch).
const std::vector<std::string> kTargetTags{"EnemyTroop", "EnemyCar", "EnemyTank", "EnemyParatroop",
                                           "EnemyHeli", "EnemyPlane"};

bool isAirTag(const std::string& tag) { return tag == "EnemyHeli" || tag == "EnemyPlane"; }

bool isEnemyTag(const std::string& tag) {
    return std::find(kTargetTags.begin(), kTargetTags.end(), tag) != kTargetTags.end() || tag == "EnemyParachute";
}

/// The enemy an object belongs to: itself or the nearest ancestor carrying an enemy tag.
SceneObject* enemyOf(SceneObject* o) {
    for (; o; o = o->parent())
        if (isEnemyTag(o->tag)) return o;
    return nullptr;
}

bool isLiveEnemy(SceneObject& o) {
    if (o.isDestroyed() || !o.activeInHierarchy()) return false;
    if (const Enemy* e = o.getComponentInParent<Enemy>(); e && e->isDead) return false;
    return o.getComponentInChildren<engine::Collider>() != nullptr;
}

/// Where a shot should land: the centre of the object's (or its first child's) collider.
glm::vec3 aimPoint(SceneObject& o) {
    if (const engine::Collider* c = o.getComponentInChildren<engine::Collider>())
        return c->sceneObject().transform().transformPoint(c->localCenter());
    return o.transform().position();
}

/// Yaw (right positive) and pitch (up positive) of `d`, in degrees.
glm::vec2 anglesOf(glm::vec3 d) {
    return {std::atan2(d.x, d.z) * kDegrees, std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kDegrees};
}

template <class T> T* findInScene() {
    for (const engine::Scene* scene : {&engine::SceneManager::persistent(), &engine::SceneManager::active()})
        for (SceneObject* root : scene->roots())
            if (T* c = root->getComponentInChildren<T>(true)) return c;
    return nullptr;
}

} // namespace

void AutoPlayer::fields(engine::FieldVisitor& v) {
    FIELD(v, maxAttempts);
    FIELD(v, tapInterval);
    FIELD(v, aimDeadband);
    FIELD(v, runLimit);
    FIELD(v, level);
    FIELD(v, attempts);
    FIELD(v, wins);
    FIELD(v, finished);
    FIELD(v, target);
}

void AutoPlayer::methods(engine::MethodTable<AutoPlayer>&) {}

void AutoPlayer::start() {
    SceneObject* o = SceneObject::create("AutoPlayer");
    o->keepAcrossScenes();
    o->addComponent<AutoPlayer>();
}

void AutoPlayer::report(const std::string& line) { std::cout << "autoplay: " << line << std::endl; }

void AutoPlayer::finish(const std::string& line) {
    if (finished) return;
    finished = true;
    releaseKeys();
    report(line);
    engine::Os::quit();
}

void AutoPlayer::onAppQuit() {
    if (!finished) report("stopped at level " + std::to_string(level) + " (" + std::to_string(wins) + " won)");
}

void AutoPlayer::setKey(engine::Key key, bool down) {
    const auto it = std::find(held_.begin(), held_.end(), key);
    if (down && it == held_.end()) {
        engine::Input::keyDown(key);
        held_.push_back(key);
    } else if (!down && it != held_.end()) {
        engine::Input::keyUp(key);
        held_.erase(it);
    }
}

void AutoPlayer::releaseKeys() {
    while (!held_.empty()) setKey(held_.back(), false);
}

bool AutoPlayer::tapObject(SceneObject* object) {
    if (!object || object->isDestroyed() || !object->activeInHierarchy()) return false;
    std::string error;
    const auto at = engine::scriptAimPoint(object->path(), "", error);
    if (!at) return false;
    engine::Input::touchDown(0, *at);
    tap_ = {*at, true};
    lastTapAt_ = engine::Time::realTime();
    return true;
}

bool AutoPlayer::tapPath(const std::string& path) { return tapObject(SceneObject::findIncludingInactive(path)); }

bool AutoPlayer::tapFirst(const std::vector<std::string>& paths) {
    for (const std::string& p : paths)
        if (tapPath(p)) return true;
    return false;
}

void AutoPlayer::onFrame() {
    // A tap is a touch held for one frame: lift the finger first.
    if (tap_.down) {
        engine::Input::touchUp(0, tap_.at);
        tap_.down = false;
        return;
    }
    if (finished) return;
    if (engine::Time::gameTime() > runLimit) {
        finish("gave up at level " + std::to_string(level) + ": the run took too long");
        return;
    }
    const std::string& scene = engine::SceneManager::activeName();
    if (scene != scene_) sceneEntered(scene);
    if (scene == "Level_1") ride();
    else {
        releaseKeys();
        const double now = engine::Time::realTime();
        if (now - enteredAt_ < tapInterval || now - lastTapAt_ < tapInterval) return;
        menus(scene);
    }
}

void AutoPlayer::sceneEntered(const std::string& scene) {
    scene_ = scene;
    enteredAt_ = engine::Time::realTime();
    leaving_ = false;
    resultSeen_ = false;
    cardChosen_ = false;
    switchPending_ = false;
    brakeToggledAt_ = -100;
    rideOnUntil_ = 0;
    braked_ = false;
    target.clear();
    releaseKeys();
}

void AutoPlayer::menus(const std::string& scene) {
    if (leaving_) return;
    // Panels that can cover any screen: the first-start and daily reward panels are closed (the bot
    // earns its levels), an open video offer outside the ride is declined.
    if (tapFirst({"Managers/RewardPopUps/Canvas/LoginRwd_Panel/Close",
                  "Managers/RewardPopUps/Canvas/DailyRwd_Panel/Close",
                  "Managers/VideoHandler/Canvas/WatchVideoPanel/Cancel"}))
        return;
    if (scene == "Consent") tapPath("Canvas/TermsPanel/Yes"); // asked once; later starts move on by themselves
    else if (scene == "Main Menu") leaving_ = tapPath("Canvas/Mode");
    else if (scene == "Mode Selection") leaving_ = tapPath("Career");
    else if (scene == "Truck Selection") {
        // Dialogs first (they slide in over the selection), then the selected gun.
        if (!tapFirst({"RecommendationDialog/No", "UnlockDialog/No", "CashDialog/Ok"})) leaving_ = tapPath("Select");
    } else if (scene == "Level Selection") levelSelection();
    else if (scene == "Game Over") resultScreen();
}

void AutoPlayer::levelSelection() {
    // Reached after level 10's Next, or from the main menu's Play: choose the level to play.
    if (level > 10) return;
    const std::string card = "Levels/Level " + std::to_string(level);
    if (!cardChosen_) {
        if (tapPath(card)) cardChosen_ = true;
        else tapPath("Right"); // the card strip scrolls one page
        return;
    }
    leaving_ = tapPath("Play");
}

void AutoPlayer::resultScreen() {
    const int played = engine::StoredSettings::getInt("Level");
    const std::string outcome = engine::StoredSettings::getString("GameOver");
    if (!resultSeen_) {
        resultSeen_ = true;
        ++attempts;
        report("level " + std::to_string(played) + " " + (outcome.empty() ? "(no outcome)" : outcome));
        if (outcome == "LevelComplete") {
            ++wins;
            level = played + 1;
            attempts = 0;
            if (played >= 10) {
                finish("career complete, UnlockedLevel " +
                       std::to_string(engine::StoredSettings::getInt("UnlockedLevel")));
                return;
            }
        } else {
            level = played;
        }
    }
    // The rate-us dialog slides up to y 0; answer it once it is there.
    if (SceneObject* dialog = SceneObject::find("RateUsDialog"); dialog && std::abs(dialog->transform().position().y) < 0.01f)
        if (tapPath("RateUsDialog/No")) return;
    if (outcome == "LevelComplete") {
        leaving_ = tapPath("Canvas/Buttons/Next");
        return;
    }
    if (attempts >= maxAttempts) {
        finish("gave up at level " + std::to_string(level) + " after " + std::to_string(attempts) + " attempts");
        return;
    }
    leaving_ = tapPath("Canvas/Buttons/Restart");
}

SceneObject* AutoPlayer::pickTarget(JoyStickFPSController& player, glm::vec3 origin, float reach) {
    SceneObject* seat = player.sceneObject().parent();
    const engine::Transform& frame = seat ? seat->transform() : player.transform();
    SceneObject* best = nullptr;
    float bestScore = 0;
    for (const std::string& tag : kTargetTags) {
        for (SceneObject* o : SceneObject::findAllWithTag(tag)) {
            if (!isLiveEnemy(*o)) continue;
            const glm::vec3 to = aimPoint(*o) - origin;
            const float distance = glm::length(to);
            if (distance > reach || distance < 0.5f) continue;
            // Within the gun's turn: about 90 degrees to either side, 20 up and 16 down of the seat.
            const glm::vec2 a = anglesOf(frame.inverseTransformDirection(to));
            if (std::abs(a.x) > 88.0f || a.y > 19.0f || a.y < -15.0f) continue;
            // Nearest first; the current target keeps its place unless another is much nearer, so the
            // gun does not swing between two enemies.
            float score = distance;
            if (o->path() == target) score *= 0.6f;
            if (!best || score < bestScore) {
                best = o;
                bestScore = score;
            }
        }
    }
    return best;
}

void AutoPlayer::ride() {
    const double now = engine::Time::realTime();
    const bool canTap = now - lastTapAt_ >= tapInterval && now - enteredAt_ >= tapInterval;
    // The extra-health offer freezes the game: take the video when one is ready, else close the panel.
    if (SceneObject* panel = SceneObject::find("Managers/VideoHandler/Canvas/WatchVideoPanel");
        panel && panel->activeInHierarchy()) {
        releaseKeys();
        if (canTap)
            tapFirst({"Managers/VideoHandler/Canvas/WatchVideoPanel/WatchVideo",
                      "Managers/VideoHandler/Canvas/WatchVideoPanel/Cancel"});
        return;
    }
    // The briefing before the action: its begin control starts the ride.
    if (ObjectiveScreenScript* briefing = findInScene<ObjectiveScreenScript>();
        briefing && briefing->sceneObject().activeInHierarchy()) {
        releaseKeys();
        if (canTap) tapObject(briefing->playButton.get());
        return;
    }
    JoyStickFPSController* player = JoyStickFPSController::Instance.get();
    if (!player || !player->isLive() || engine::Time::timeScale() == 0.0f) {
        releaseKeys();
        return;
    }
    engine::Transform& gun = player->transform();
    SceneObject* crossHair = player->crossHair.get();
    const glm::vec3 origin = crossHair ? crossHair->transform().position() : gun.position();
    const Gun* selected = player->gunManager ? player->gunManager->gun.get() : nullptr;
    const float reach = (selected ? selected->power : 0.0f) * player->gunPowerController;

    SceneObject* aim = pickTarget(*player, origin, reach);
    target = aim ? aim->path() : std::string();

    // Weapon: the anti-aircraft gun for air units, the main gun for everything else (Tab toggles).
    if (switchPending_) {
        setKey(engine::Key::Tab, false);
        switchPending_ = false;
        return;
    }
    const bool wantAir = aim && isAirTag(aim->tag);
    if (aim && wantAir != player->isAntiAircraftActive) {
        setKey(engine::Key::Space, false);
        for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D}) setKey(k, false);
        setKey(engine::Key::Tab, true);
        switchPending_ = true;
        return;
    }

    // Aiming: the aiming keys turn the gun at a fixed rate; steer towards the target in the gun's frame.
    glm::vec2 error{0.0f};
    float deadband = aimDeadband;
    if (aim) {
        const glm::vec3 to = aimPoint(*aim) - origin;
        error = anglesOf(gun.inverseTransformDirection(to));
        // A far target is small: aim finer, but not below one key step (0.25 degrees a frame).
        const float radius = std::atan2(0.5f, std::max(glm::length(to), 1.0f)) * kDegrees;
        deadband = std::clamp(radius, 0.15f, aimDeadband);
    }
    setKey(engine::Key::D, error.x > deadband);
    setKey(engine::Key::A, error.x < -deadband);
    setKey(engine::Key::W, error.y > deadband);
    setKey(engine::Key::S, error.y < -deadband);

    // Fire while the shot ray lies on a live enemy; every shot counts against the level's allowance.
    bool onTarget = false;
    if (reach > 0) {
        engine::RaycastHit hit;
        if (engine::Physics::raycast(origin, gun.forward(), reach, hit))
            if (SceneObject* e = enemyOf(hit.object.get())) onTarget = isLiveEnemy(*e);
    }
    setKey(engine::Key::Space, onTarget);

    // Brake while an enemy is within reach, so the ride does not run out under a fight; ride on when
    // none is, or when one fight has held the train too long (then keep riding for a while).
    TrainController* train = TrainController::Instance.get();
    if (!train || !canTap) return;
    const double time = engine::Time::gameTime();
    const double since = time - brakeToggledAt_;
    if (aim && !train->isStoped && since > 1.0 && time >= rideOnUntil_) {
        if (tapPath("HUD/BreakButton")) {
            brakeToggledAt_ = time;
            braked_ = true;
        }
    } else if (train->isStoped && braked_ && ((!aim && since > 1.0) || since > 30.0)) {
        if (tapPath("HUD/BreakButton")) {
            brakeToggledAt_ = time;
            braked_ = false;
            if (aim) rideOnUntil_ = time + 15.0;
        }
    }
}

} // namespace game
