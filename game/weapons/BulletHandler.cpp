/*
 * Drives a projectile from launch to removal: onReady schedules its destruction, onFrame pushes
 * it, and onContactBegin decides what a hit does. The camera movement is left to a CameraShake on
 * the main camera's object, and this class only picks its length and height.
 */
#include "game/weapons/BulletHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene_io/Instantiate.h"
#include "game/core/GameConstants.h"
#include "game/weapons/CameraShake.h"
#include "game/core/LogOnce.h"

namespace game {

void BulletHandler::onReady() { engine::SceneObject::destroy(&sceneObject(), autodestroySec); }

void BulletHandler::onFrame() {
    // Once the game is over the push ends, but the body is not halted here and the removal timer
    // still runs.
    if (GameConstants::isGameOver) return;
    engine::RigidBody* body = sceneObject().getComponent<engine::RigidBody>();
    if (!body) {
        logOnce("BulletHandler: " + sceneObject().path() + " has no rigid body to push");
        return;
    }
    body->addForce(transform().forward() * speedFactor);
}

void BulletHandler::onContactBegin(const engine::Contact& contact) {
    engine::SceneObject* other = contact.object.get();
    if (!other) return;
    // Returns before any effect, so touching the jet causes no shake, explosion or removal.
    if (other->name == "Jet") return;
    if (other->tag == "PlayerCollider") shakeCamera();
    if (explosion.exists()) engine::instantiate(explosion, contact.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    else logOnce("BulletHandler: " + sceneObject().path() + " has no explosion template");
    // The destructible case comes first: a bullet that hits such an object is not removed here,
    // and the object goes 1 second later.
    if (other->tag == objectDestructibleTag) engine::SceneObject::destroy(other, destructibleDelay);
    else if (isBullet) engine::SceneObject::destroy(&sceneObject());
}

void BulletHandler::shakeCamera() {
    engine::Camera* main = engine::Camera::main();
    if (!main) {
        logOnce("BulletHandler: no main camera to shake");
        return;
    }
    float height = shakeLift;
    // The search also returns inactive objects, so the camera component's own enabled state
    // decides between 8 and 2 units.
    if (engine::SceneObject* inside = engine::SceneObject::findIncludingInactive("AttackInsideCamera"))
        if (auto* insideCamera = inside->getComponent<engine::Camera>(); insideCamera && insideCamera->enabled())
            height = insideShakeLift;
    engine::SceneObject& cameraObject = main->sceneObject();
    CameraShake* shaker = cameraObject.getComponent<CameraShake>();
    // Added on the first hit and reused afterwards, so a running shake is restarted rather than
    // doubled.
    if (!shaker) shaker = cameraObject.addComponent<CameraShake>();
    if (shaker) shaker->shake(duration, height);
}

void BulletHandler::fields(engine::FieldVisitor& v) {
    FIELD(v, explosion);
    FIELD(v, damage);
    FIELD(v, speedFactor);
    FIELD(v, autodestroySec);
    FIELD(v, smoke);
    FIELD(v, objectDestructibleTag);
    FIELD(v, camera);
    FIELD(v, isBullet);
    FIELD(v, isfollow);
    FIELD(v, duration);
    FIELD(v, magnitude);
}

void BulletHandler::methods(engine::MethodTable<BulletHandler>& t) { METHOD(t, shakeCamera); }

} // namespace game
