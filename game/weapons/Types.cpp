/*
 * Enters the weapon components in the engine's type registry, each under a string equal to its
 * class name. Two of them also register a static reference to an instance. A new component here
 * needs both its header above and an add line below.
 */
#include "engine/core/Registry.h"
#include "game/weapons/BlastManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/BulletHandler.h"
#include "game/weapons/CameraShake.h"
#include "game/weapons/CrossHairHandler.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunHandler.h"
#include "game/weapons/GunsManager.h"
#include "game/weapons/JoyStick.h"
#include "game/weapons/JoyStickFPSController.h"
#include "game/weapons/MGE_rocketExplosionOnContactCSharp.h"
#include "game/weapons/MissileScript.h"
#include "game/weapons/Scope.h"
#include "game/weapons/ScopeZoomHandler.h"
#include "game/weapons/WeaponsController.h"
#include "game/weapons/missile.h"
#include "game/weapons/SoundManager.h"
#include "game/weapons/simpleFireGatling.h"
#include "game/weapons/simpleFire.h"
#include "game/weapons/simpleFireDrone.h"
#include "game/weapons/simpleFireFlak.h"
#include "game/weapons/simpleFireGuardian.h"
#include "game/weapons/simpleFireLaser.h"
#include "game/weapons/simpleFireLightning.h"
#include "game/weapons/Fire_Flak.h"
#include "game/weapons/Fire_Flamethrower.h"
#include "game/weapons/Fire_Gatling.h"
#include "game/weapons/Fire_Guardian.h"
#include "game/weapons/Fire_Laser.h"
#include "game/weapons/Fire_LightningGun.h"
#include "game/weapons/flameThrower.h"

namespace game {

// Some names differ only slightly and must be kept apart: missile and MissileScript are separate
// types, as are simpleFireFlak and Fire_Flak.
void registerWeaponsTypes(engine::TypeRegistry& r) {
    r.add<JoyStickFPSController>("JoyStickFPSController");
    // The registered name follows the member's own spelling, a capital Instance here but a
    // lower-case instance for WeaponsController.
    r.addStatic("JoyStickFPSController", "Instance", JoyStickFPSController::Instance);
    r.add<GunsManager>("GunsManager");
    r.add<Gun>("Gun");
    r.add<GunHandler>("GunHandler");
    r.add<JoyStick>("JoyStick");
    r.add<ScopeZoomHandler>("ScopeZoomHandler");
    r.add<Scope>("Scope");
    r.add<CrossHairHandler>("CrossHairHandler");
    r.add<WeaponsController>("WeaponsController");
    // This is the reference that WeaponsController::onCreate publishes and flag() reads, through
    // which turrets learn whether they are selected.
    r.addStatic("WeaponsController", "instance", WeaponsController::instance);
    // The simpleFire names do not form a class family: simpleFireDrone, for one, derives from
    // Component directly and not from simpleFire, so an entry for one does not cover the other.
    r.add<simpleFireGatling>("simpleFireGatling");
    r.add<simpleFire>("simpleFire");
    r.add<simpleFireDrone>("simpleFireDrone");
    r.add<simpleFireFlak>("simpleFireFlak");
    r.add<simpleFireGuardian>("simpleFireGuardian");
    r.add<simpleFireLaser>("simpleFireLaser");
    r.add<simpleFireLightning>("simpleFireLightning");
    r.add<Fire_Flak>("Fire_Flak");
    r.add<Fire_Flamethrower>("Fire_Flamethrower");
    r.add<Fire_Gatling>("Fire_Gatling");
    r.add<Fire_Guardian>("Fire_Guardian");
    r.add<Fire_Laser>("Fire_Laser");
    r.add<Fire_LightningGun>("Fire_LightningGun");
    r.add<flameThrower>("flameThrower");
    r.add<SoundManager>("SoundManager");
    r.add<MissileScript>("MissileScript");
    r.add<BulletHandler>("BulletHandler");
    r.add<Bullet>("Bullet");
    r.add<missile>("missile");
    r.add<BlastManager>("BlastManager");
    r.add<MGE_rocketExplosionOnContactCSharp>("MGE_rocketExplosionOnContactCSharp");
    r.add<CameraShake>("CameraShake");
}

} // namespace game
