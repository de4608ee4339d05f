#pragma once
#include "engine/core/Component.h"

namespace engine {
class AudioClipAsset;
class FieldVisitor;
class Template;
template <class T> class MethodTable;
} // namespace engine

namespace game {

class JoyStickFPSController;

/// A missile that flies by itself, homing on `target` when it has one. On touching its target (or the
/// train's "Engine", for an enemy's missile) it explodes and deals `hitPower`: to the player through
/// the player controller when shot by an enemy, else to the target enemy. A missile without a live
/// target (gone, inactive or a dead enemy) flies straight on and removes itself after `orphanLifetime`
/// seconds of game time.
class MissileScript : public engine::Component {
public:
    /// Damage dealt on contact.
    int hitPower = 0;
    /// True: an enemy's missile aimed at the player; false: the player's missile aimed at an enemy.
    bool shotByEnemy = false;
    engine::Ref<JoyStickFPSController> joyStickFpsController;
    /// What the missile homes on and must touch.
    engine::Ref<engine::SceneObject> target;
    /// The missile moves and homes.
    bool isMoveEnable = false;
    /// True: speeds are along the missile's own axes; false: along the world's.
    bool local = false;
    /// Speed along each axis, world units per second of game time.
    float translationSpeedX = 0.0f;
    float translationSpeedY = 0.0f;
    float translationSpeedZ = 0.0f;
    /// Left at the missile's pose on contact.
    engine::Ref<engine::Template> explosion;
    /// Played on a trigger contact.
    engine::Ref<engine::AudioClipAsset> clip;
    /// The missile has hit; it then stops moving.
    bool hitTarget = false;

    /// Game seconds a missile flies on without a live target before it is removed.
    static constexpr double orphanLifetime = 10.0;

    void onReady() override;
    void onFrame() override;
    void onContactBegin(const engine::Contact& contact) override;
    void onTriggerBegin(engine::Collider& other) override;
    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<MissileScript>& t);

private:
    /// The target while it can still be hit: it exists, is active and, if an enemy, is alive.
    engine::SceneObject* liveTarget() const;
    /// True when the contact with `other` counts; the missile then explodes and deals its damage.
    bool counts(const engine::SceneObject& other) const;
    void explode(bool trigger);
    void damage();
    void playHitSound();

    /// Game time at which the missile was last seen without a live target; negative while it has one.
    double orphanSince_ = -1.0;
};

} // namespace game
