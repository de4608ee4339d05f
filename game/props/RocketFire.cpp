/*
 * Drives a rocket rack from the weapon selection: a one-time demo trigger, key shots and pointer
 * turning while selected. Every shot passes through fireRocket, which checks the selection again
 * because it can also be called from outside onFrame.
 */
#include "game/props/RocketFire.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/Registry.h"
#include "game/props/LauncherShot.h"
#include "game/props/Rocket.h"
#include "game/props/Salvo.h"
#include "game/weapons/WeaponsController.h"

namespace game {

namespace {
bool selected() { return WeaponsController::flag(&WeaponsController::atRockets); }
} // namespace

void RocketFire::onReady() { num = 0; }

void RocketFire::onFrame() {
    // Read once so that both blocks below act on the same answer.
    const bool on = selected();
    if (on) {
        if (!didFire) {
            didFire = true;
            anim->setTrigger("DemoFire");
        }
        if (launcher_shot::fireKeyDown()) fireRocket();
        launcher_shot::turnWithPointer(transform());
    }
    if (rotating) {
        launcher_shot::turnTable(transform());
        // Cleared after the turn, so the table moves once more in the frame that finds the rockets
        // deselected.
        if (!on) rotating = false;
    }
}

void RocketFire::fireRocket() {
    if (selected()) salvo::fireNext(RocketList, num, salvo::lastRocket);
}

void RocketFire::fields(engine::FieldVisitor& v) {
    FIELD(v, RocketList);
    FIELD(v, anim);
    FIELD(v, num);
    FIELD(v, didFire);
    FIELD(v, rotating);
}

void RocketFire::methods(engine::MethodTable<RocketFire>& t) { METHOD(t, fireRocket); }

} // namespace game
