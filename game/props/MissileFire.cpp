/*
 * Runs a missile rack that fires only while the missiles are selected. On the first selected frame
 * onFrame starts the demo, and after that it handles the key and the pointer. The demo, the key
 * and outside calls share fireMissile and its counter, so they draw on one salvo.
 */
#include "game/props/MissileFire.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Registry.h"
#include "engine/core/SceneObject.h"
#include "game/props/LauncherShot.h"
#include "game/props/Salvo.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/missile.h"

namespace game {

namespace {
bool selected() { return WeaponsController::flag(&WeaponsController::atMissile); }
} // namespace

void MissileFire::onReady() {
    anim = sceneObject().getComponent<engine::AnimationController>();
    num = 0;
}

void MissileFire::onFrame() {
    if (!selected()) return;
    if (!didFire) {
        // Set before the demo's wait of 3 s; otherwise each selected frame would start another
        // demo.
        didFire = true;
        demoFire();
    }
    if (launcher_shot::fireKeyDown()) fireMissile();
    launcher_shot::turnWithPointer(transform());
}

void MissileFire::fireMissile() {
    // Checked when the shot is due: deselecting during the demo's wait leaves the rack raised and
    // the missile unfired.
    if (selected()) salvo::fireNext(missileList, num, salvo::lastMissile);
}

void MissileFire::raiseRack() { anim->setBool("RaiseMissileRack", true); }

void MissileFire::lowerRack() { anim->setBool("RaiseMissileRack", false); }

void MissileFire::demoFire() { startRoutine(demo()); }

engine::Routine MissileFire::demo() {
    raiseRack();
    co_await engine::waitSeconds(demoDelay);
    fireMissile();
}

void MissileFire::fields(engine::FieldVisitor& v) {
    FIELD(v, missileList);
    FIELD(v, anim);
    FIELD(v, num);
    FIELD(v, didFire);
}

void MissileFire::methods(engine::MethodTable<MissileFire>& t) {
    METHOD(t, fireMissile);
    METHOD(t, raiseRack);
    METHOD(t, lowerRack);
    METHOD(t, demoFire);
}

} // namespace game
