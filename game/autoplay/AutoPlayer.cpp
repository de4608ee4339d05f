#include "game/autoplay/AutoPlayer.h"

#include "engine/app/ScriptAim.h"
#include "engine/core/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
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

/// The gun's turn, seen from its seat: about 90 degrees to either side, 20 up and 16 down.
constexpr float kMaxYaw = 88.0f, kMaxPitch = 19.0f, kMinPitch = -15.0f;

bool isWithinTurn(glm::vec2 a) { return std::abs(a.x) <= kMaxYaw && a.y <= kMaxPitch && a.y >= kMinPitch; }

glm::vec2 clampToTurn(glm::vec2 a) {
    return {std::clamp(a.x, -kMaxYaw + 2.0f, kMaxYaw - 2.0f), std::clamp(a.y, kMinPitch + 2.0f, kMaxPitch - 2.0f)};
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

bool AutoPlayer::isHeld(engine::Key key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void AutoPlayer::releaseKeys() {
    while (!held_.empty()) setKey(held_.back(), false);
}

bool AutoPlayer::tapObject(SceneObject* object) {
    if (!object || object->isDestroyed() || !object->activeInHierarchy()) return false;
    std::string error;
    const auto at = engine::scriptAimPoint(object->path(), "", error);
    if (!at) return false;
    engine::Log::debug("autoplay: tap " + object->path());
    engine::Input::touchDown(0, *at);
    tap_ = {*at, true};
    lastTapAt_ = engine::Time::realTime();
    return true;
}

void AutoPlayer::swipe(float direction) {
    // A slow drag across the middle of the level strip (under the throw speed, so the strip follows
    // the finger): 80 frames of 10 pixels move it by about one card.
    const float width = static_cast<float>(engine::Screen::width());
    const float height = static_cast<float>(engine::Screen::height());
    swipe_.at = {width * 0.5f - direction * width * 0.32f, height * 0.35f};
    swipe_.step = direction * 10.0f;
    swipe_.frames = 80;
    engine::Input::touchDown(0, swipe_.at);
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
    if (swipe_.frames > 0) {
        swipe_.at.x += swipe_.step;
        engine::Input::touchMove(0, swipe_.at);
        if (--swipe_.frames == 0) {
            engine::Input::touchUp(0, swipe_.at);
            lastTapAt_ = engine::Time::realTime();
        }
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
    onTargetFor_ = 0;
    ignoredUntil_.clear();
    lastSeen_.clear();
    target.clear();
    releaseKeys();
}

void AutoPlayer::menus(const std::string& scene) {
    if (leaving_) return;
    // Panels that can cover any screen: the first-start and daily reward panels are closed (the bot
    // earns its levels); a video offer is taken only for the level skip the bot asked for.
    if (tapFirst({"Managers/RewardPopUps/Canvas/LoginRwd_Panel/Close",
                  "Managers/RewardPopUps/Canvas/DailyRwd_Panel/Close"}))
        return;
    if (SceneObject* panel = SceneObject::find("Managers/VideoHandler/Canvas/WatchVideoPanel");
        panel && panel->activeInHierarchy()) {
        if (!(skipping_ && tapPath("Managers/VideoHandler/Canvas/WatchVideoPanel/WatchVideo")))
            tapPath("Managers/VideoHandler/Canvas/WatchVideoPanel/Cancel");
        return;
    }
    if (scene == "Consent") tapPath("Canvas/TermsPanel/Yes"); // asked once; later starts move on by themselves
    else if (scene == "Main Menu") {
        // The first level through the modes and the gun selection; a later one through the level cards.
        leaving_ = level == 1 && !skipping_ ? tapPath("Canvas/Mode") : tapPath("Canvas/Play");
    } else if (scene == "Mode Selection") leaving_ = tapPath("Career");
    else if (scene == "Truck Selection") {
        // Dialogs first (they slide in over the selection), then the selected gun.
        if (!tapFirst({"RecommendationDialog/No", "UnlockDialog/No", "CashDialog/Ok"})) leaving_ = tapPath("Select");
    } else if (scene == "Level Selection") levelSelection();
    else if (scene == "Game Over") resultScreen();
}

void AutoPlayer::levelSelection() {
    if (level > 10) return;
    // A level the bot could not win is passed by the level-skip video, which unlocks the next one.
    if (skipping_ && engine::StoredSettings::getInt("UnlockedLevel", 1) < level) {
        if (++skipTaps_ > 3) {
            finish("gave up at level " + std::to_string(level - 1) + ": no level-skip video");
            return;
        }
        tapPath("Canvas/Skip");
        return;
    }
    if (skipping_) {
        report("level " + std::to_string(level - 1) + " skipped by the level-skip video");
        skipping_ = false;
    }
    const std::string card = "Levels/Level " + std::to_string(level);
    if (!cardChosen_) {
        SceneObject* o = SceneObject::findIncludingInactive(card);
        engine::Camera* camera = engine::Camera::main();
        if (!o || !camera) return;
        // A card near the middle is tapped; one further along is brought in by dragging the strip.
        const float width = static_cast<float>(engine::Screen::width());
        const glm::vec3 p = camera->worldToScreenPoint(o->transform().position());
        if (p.z > 0 && p.x > 0.15f * width && p.x < 0.85f * width) cardChosen_ = tapObject(o);
        else swipe(p.x > 0.5f * width ? -1.0f : 1.0f);
        return;
    }
    leaving_ = tapPath("Play");
}

void AutoPlayer::resultScreen() {
    const int played = engine::StoredSettings::getInt("Level");
    const std::string outcome = engine::StoredSettings::getString("GameOver");
    const bool won = outcome == "LevelComplete";
    if (!resultSeen_) {
        resultSeen_ = true;
        ++attempts;
        report("level " + std::to_string(played) + " " + (outcome.empty() ? "(no outcome)" : outcome));
        if (won) {
            ++wins;
            level = played + 1;
            attempts = 0;
        } else {
            level = played;
        }
        if (!won && attempts >= maxAttempts) {
            report("gave up at level " + std::to_string(played) + " after " + std::to_string(attempts) + " attempts");
            notWon_.push_back(played);
            level = played + 1;
            attempts = 0;
            skipping_ = true;
            skipTaps_ = 0;
        }
        if (played >= 10 && (won || skipping_)) {
            std::string line = notWon_.empty() ? "career complete" : "career ended, levels not won:";
            for (int n : notWon_) line += " " + std::to_string(n);
            finish(line + ", UnlockedLevel " + std::to_string(engine::StoredSettings::getInt("UnlockedLevel")));
            return;
        }
    }
    // The rate-us dialog slides up to y 0 over a second after a win; answer it once it is there.
    if (engine::Time::realTime() - enteredAt_ < 1.5) return;
    if (SceneObject* dialog = SceneObject::find("RateUsDialog"); dialog && std::abs(dialog->transform().position().y) < 0.01f)
        if (tapPath("RateUsDialog/No")) return;
    if (won) leaving_ = tapPath("Canvas/Buttons/Next");
    else if (skipping_) leaving_ = tapPath("Canvas/Buttons/MainMenu");
    else leaving_ = tapPath("Canvas/Buttons/Restart");
}

SceneObject* AutoPlayer::pickTarget(JoyStickFPSController& player, glm::vec3 origin, float reach, bool& inTurn) {
    SceneObject* seat = player.sceneObject().parent();
    const engine::Transform& frame = seat ? seat->transform() : player.transform();
    const glm::vec3 forward = player.transform().forward();
    // The anti-aircraft gun's mount stands raised and back; the main gun comes back to the mount's
    // rest place, so ground enemies are judged from there.
    glm::vec3 groundOrigin = origin;
    if (SceneObject* mount = seat ? seat->parent() : nullptr; mount && player.isAntiAircraftActive)
        if (SceneObject* base = mount->parent())
            groundOrigin -= base->transform().transformVector(mount->transform().localPosition());
    SceneObject* best = nullptr;
    float bestScore = 0;
    inTurn = false;
    standingInTurn_ = false;
    for (const std::string& tag : kTargetTags) {
        for (SceneObject* o : SceneObject::findAllWithTag(tag)) {
            if (!isLiveEnemy(*o)) continue;
            if (const auto it = ignoredUntil_.find(o->path());
                it != ignoredUntil_.end() && engine::Time::gameTime() < it->second)
                continue;
            const glm::vec3 to = aimPoint(*o) - (isAirTag(tag) ? origin : groundOrigin);
            const float distance = glm::length(to);
            if (distance > reach || distance < 0.5f) continue;
            const glm::vec2 a = anglesOf(frame.inverseTransformDirection(to));
            const bool within = isWithinTurn(a);
            // One just beyond the side of the turn may still step into it: wait for it too.
            if (tag != "EnemyCar" && !isAirTag(tag) && (within || (std::abs(a.x) < 100.0f && isWithinTurn({0.0f, a.y}))))
                standingInTurn_ = true;
            // How soon it leaves the gun's turn sideways, from how fast it moved across the turn since
            // the last frame (the train's ride and its own motion).
            float leavesIn = 20.0f;
            if (const auto seen = lastSeen_.find(o->path()); seen != lastSeen_.end() && within) {
                const float dt = std::max(engine::Time::frameTime(), 1e-3f);
                const float sweep = (a.x - seen->second.x) / dt;
                if (sweep > 1.0f) leavesIn = std::min(leavesIn, (kMaxYaw - a.x) / sweep);
                if (sweep < -1.0f) leavesIn = std::min(leavesIn, (a.x + kMaxYaw) / -sweep);
            }
            lastSeen_[o->path()] = a;
            // Seconds of turning at the aiming rate to reach it, plus a share of the time it stays in
            // the turn, so the one about to get away comes first; nearer ones first among equals. One
            // that will be gone before the gun gets there, or is outside the turn already, only when
            // there is nothing better (the gun then waits at the nearest edge of its turn). The current
            // target keeps its place unless another is much more pressing, so the gun does not swing
            // between two enemies.
            const float turn = std::acos(std::clamp(glm::dot(forward, to / distance), -1.0f, 1.0f)) * kDegrees;
            const float turnTime = turn / 15.0f;
            float score = turnTime + 0.4f * leavesIn + distance / 100.0f;
            if (!within) score += 25.0f;
            else if (turnTime > leavesIn) score += 5.0f;
            if (o->path() == target) score = score * 0.7f - 0.5f;
            if (!best || score < bestScore) {
                best = o;
                bestScore = score;
                inTurn = within;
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

    bool inTurn = false;
    SceneObject* aim = pickTarget(*player, origin, reach, inTurn);
    if ((aim ? aim->path() : std::string()) != target) {
        engine::Log::debug("autoplay: aiming at " + (aim ? aim->path() : std::string("nothing")));
        onTargetFor_ = 0;
    }
    target = aim ? aim->path() : std::string();

    // Weapon: the anti-aircraft gun for air units, the main gun for everything else (Tab toggles).
    if (switchPending_) {
        setKey(engine::Key::Tab, false);
        switchPending_ = false;
        return;
    }
    const bool wantAir = aim && inTurn && isAirTag(aim->tag);
    if (aim && inTurn && wantAir != player->isAntiAircraftActive) {
        setKey(engine::Key::Space, false);
        for (engine::Key k : {engine::Key::W, engine::Key::A, engine::Key::S, engine::Key::D}) setKey(k, false);
        setKey(engine::Key::Tab, true);
        switchPending_ = true;
        return;
    }

    // Aiming: the aiming keys turn the gun at a fixed rate; steer towards the target in the gun's own
    // frame, or, for one outside the gun's turn, towards the nearest edge of the turn, where it will
    // come in.
    glm::vec2 error{0.0f};
    float deadband = aimDeadband;
    if (aim && inTurn) {
        const glm::vec3 to = aimPoint(*aim) - origin;
        error = anglesOf(gun.inverseTransformDirection(to));
        // A far target is small: aim finer, but not so fine that a key step (0.25 degrees a frame)
        // cannot settle inside.
        const float radius = std::atan2(0.5f, std::max(glm::length(to), 1.0f)) * kDegrees;
        deadband = std::clamp(radius, 0.15f, aimDeadband);
    } else if (aim) {
        SceneObject* seat = player->sceneObject().parent();
        const engine::Transform& frame = seat ? seat->transform() : gun;
        const glm::vec2 want = clampToTurn(anglesOf(frame.inverseTransformDirection(aimPoint(*aim) - origin)));
        error = want - anglesOf(frame.inverseTransformDirection(gun.forward()));
        deadband = 1.0f;
    }
    // Keys given now turn the gun from the next frame on, and the keys given last frame are still to
    // turn it once: steer on the error that will be left after that turn.
    const float step = 15.0f * engine::Time::frameTime();
    error.x -= step * (static_cast<float>(isHeld(engine::Key::D)) - static_cast<float>(isHeld(engine::Key::A)));
    error.y -= step * (static_cast<float>(isHeld(engine::Key::W)) - static_cast<float>(isHeld(engine::Key::S)));
    setKey(engine::Key::D, error.x > deadband);
    setKey(engine::Key::A, error.x < -deadband);
    setKey(engine::Key::W, error.y > deadband);
    setKey(engine::Key::S, error.y < -deadband);

    // Fire only while the shot ray lies on a live enemy, so no shot is spent on the scenery.
    bool onTarget = false;
    if (reach > 0) {
        engine::RaycastHit hit;
        if (engine::Physics::raycast(origin, gun.forward(), reach, hit))
            if (SceneObject* e = enemyOf(hit.object.get())) onTarget = isLiveEnemy(*e);
    }
    setKey(engine::Key::Space, onTarget);
    // An enemy the shots do not bring down (out of the shots' reach, or missing what kills it) is
    // left alone for a while, so the others are not neglected for it.
    if (onTarget) onTargetFor_ += engine::Time::frameTime();
    if (aim && onTargetFor_ > 6.0) {
        engine::Log::debug("autoplay: " + target + " does not go down, left for now");
        ignoredUntil_[target] = engine::Time::gameTime() + 30.0;
        onTargetFor_ = 0;
    }

    // Brake while an enemy that keeps its place (troops, tanks, paratroopers) is within the gun's
    // turn, so the ride does not carry the gun past it; never for cars and air units alone, which
    // would overtake a standing train. Ride on when there is none, or when one fight has held the
    // train too long (then keep riding for a while).
    TrainController* train = TrainController::Instance.get();
    if (!train || !canTap) return;
    const bool holdFor = standingInTurn_;
    const double time = engine::Time::gameTime();
    const double since = time - brakeToggledAt_;
    if (holdFor && !train->isStoped && since > 1.0 && time >= rideOnUntil_) {
        if (tapPath("HUD/BreakButton")) {
            brakeToggledAt_ = time;
            braked_ = true;
        }
    } else if (train->isStoped && braked_ && ((!holdFor && since > 1.0) || since > 30.0)) {
        if (tapPath("HUD/BreakButton")) {
            brakeToggledAt_ = time;
            braked_ = false;
            if (aim) rideOnUntil_ = time + 15.0;
        }
    }
}

} // namespace game
