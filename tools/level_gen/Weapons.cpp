// The gun seat on the train: mount, gun position, the player object with its guns, camera, crosshair
// and scope view.
#include "Gen.h"

namespace gen {
namespace {

/// One gun under the guns manager: its first child is its visible model, its "GunAnimation" clip calls
/// `shoot` once per shot while it fires; each shot plays `shotClip` and ejects two cartridge cases.
Json gunObject(const std::string& name, double power, bool scoped, double scopePower, const std::string& shotClip,
               Json model) {
    Json g = object(name, {0, 0, 0});
    g["components"].push_back(Json{{"type", "Gun"},
                                   {"power", power},
                                   {"isScoped", scoped},
                                   {"aClip", "clip:" + shotClip},
                                   {"scopePower", scopePower},
                                   {"muzzlePosition", kGuns + "/" + name + "/Muzzle"},
                                   {"cartridgePosition", kGuns + "/" + name + "/Ejector"},
                                   {"cartridgePosition2", kGuns + "/" + name + "/Ejector2"},
                                   {"catridge", "template:Weapons/Cartridge"},
                                   {"fireParticles", kGuns + "/" + name + "/Muzzle/Flash"},
                                   {"gManager", kGuns + ":GunsManager"}});
    g["components"].push_back(
        Json{{"type", "ClipAnimation"}, {"clip", "anim:Guns/GunAnimation"}, {"playAutomatically", false}});
    g["children"].push_back(model);
    // Each shot shows a copy of the hidden flash at the muzzle for a moment.
    Json muzzle = object("Muzzle", {0, 0.6, 2.2});
    Json flash = solid("Flash", "sphere", "#FFB300", {0, 0, 0.2}, {}, {0.5, 0.5, 0.7});
    flash["active"] = false;
    muzzle["children"].push_back(flash);
    g["children"].push_back(muzzle);
    // Two cases a shot, thrown out to the right just clear of the player's colliders, so they fall
    // free instead of being pushed out of them.
    g["children"].push_back(object("Ejector", {0.95, 0.6, 0.3}));
    g["children"].push_back(object("Ejector2", {0.95, 0.6, 0.05}));
    return g;
}

/// The anti-aircraft gun's launcher effect at its muzzle: a kick (trigger "Fire"), a flash, a smoke
/// burst and the launch sound for each press of fire while the anti-aircraft gun is selected.
Json grenadeLauncher() {
    const std::string path = kGuns + "/AntiAirGun/Launcher";
    Json launcher = object("Launcher", {0, 0.6, 2.2});
    launcher["components"].push_back(Json{{"type", "AnimationController"}, {"controller", "controller:Guns/Launcher"}});
    launcher["components"].push_back(Json{{"type", "AudioSource"},
                                          {"clip", "clip:Sounds/rocketLaunch"},
                                          {"loop", false},
                                          {"playOnAwake", false},
                                          {"volume", 0.9}});
    launcher["components"].push_back(Json{{"type", "GrenadeLauncher"},
                                          {"grenadeSmoke", path + "/Smoke:ParticleEmitter"},
                                          {"grenadeFlash", path + "/Flash"},
                                          {"hasSound", true}});
    Json flash = solid("Flash", "sphere", "#FFD54F", {0, 0, 0.4}, {}, {0.45, 0.45, 0.6});
    flash["active"] = false;
    launcher["children"].push_back(flash);
    Json smoke = object("Smoke", {0, 0, 0.3});
    smoke["components"].push_back(Json{{"type", "ParticleEmitter"},
                                       {"rate", 40.0},
                                       {"lifetime", 1.2},
                                       {"speed", 2.0},
                                       {"spreadAngle", 30.0},
                                       {"startSize", 0.6},
                                       {"endSize", 2.0},
                                       {"startColor", "#B0B0A8C0"},
                                       {"endColor", "#80807800"},
                                       {"looping", true},
                                       {"playOnAwake", false}});
    launcher["children"].push_back(smoke);
    return launcher;
}

} // namespace

/// The gun seat: mount, recoiling gun position, the player with its guns, camera, crosshair and scope view.
Json gunSeat() {
    Json mount = object("GunMount", {0, 3.0, 0});
    Json seat = object("PlayerPosition", {0, 0, 0});
    seat["components"].push_back(
        Json{{"type", "ClipAnimation"}, {"clip", "anim:Guns/Recoil"}, {"playAutomatically", false}});
    seat["components"].push_back(Json{{"type", "AnimationController"}, {"controller", "controller:Guns/Gatling"}});
    Json player = object("Player", {0, 0, 0});
    player["tag"] = "Player";
    player["components"].push_back(Json{{"type", "JoyStickFPSController"},
                                        {"joyStickObject", "HUD/Stick"},
                                        {"crossHair", kPlayer + "/CrossHair"},
                                        {"enemyManager", "Enemies:EnemyManager"},
                                        {"trainController", "Train:TrainController"},
                                        {"hudCameraScript", "HudCamera:HudCameraScript"},
                                        {"scope", kPlayer + "/ScopeView"},
                                        {"gun", kGuns + "/MainGun/Model"},
                                        {"playerMissile", "template:Weapons/PlayerMissile"},
                                        {"grenadeLauncher", kGuns + "/AntiAirGun/Launcher:GrenadeLauncher"},
                                        {"fireGatling", kGuns + "/MainGun/Model:simpleFireGatling"}});
    // Enemy missiles must touch the player; enemy fire that meets the "PlayerCollider" box around the
    // seat shakes the camera.
    const Json seatBox{{"type", "BoxCollider"},
                       {"size", Json::array({1.6, 1.6, 2.4})},
                       {"center", Json::array({0, 0.6, 0.4})}};
    player["components"].push_back(seatBox);
    Json playerCollider = object("PlayerCollider", {0, 0, 0});
    playerCollider["tag"] = "PlayerCollider";
    playerCollider["components"].push_back(seatBox);

    Json guns = object("Guns", {0, 0, 0});
    guns["components"].push_back(Json{{"type", "GunsManager"},
                                      {"scopeButton", "HUD/ScopeButton"},
                                      {"gunParticles", kGuns + "/MainGun/Muzzle/Flash"},
                                      {"crossHair", kPlayer + "/CrossHair"},
                                      {"scope", kPlayer + "/ScopeView"},
                                      {"crossHairCamera", kPlayer + "/PlayerCamera:Camera"},
                                      {"sManager", "SoundManager:SoundManager"},
                                      {"bulletShots", "HUD/ShotCounter"},
                                      {"zoomLever", "HUD/ZoomLever/Lever"},
                                      {"joyStickFpsController", kPlayer + ":JoyStickFPSController"}});
    guns["components"].push_back(Json{{"type", "WeaponsController"}});
    // Main gun: a long barrel on a breech block, with the spinning-barrel effect on the model.
    Json mainModel = solid("Model", "cube", "#3A3F45", {0, 0.5, 0.4}, {}, {0.5, 0.4, 0.9});
    mainModel["children"].push_back(
        solid("Barrel", "cylinder", "#5A5F66", {0, 0.1, 1.4}, {90, 0, 0}, {0.35, 1.6, 0.35}));
    mainModel["components"].push_back(Json{{"type", "AnimationController"}, {"controller", "controller:Guns/Gatling"}});
    mainModel["components"].push_back(Json{{"type", "AudioSource"}, {"playOnAwake", false}});
    mainModel["components"].push_back(Json{{"type", "simpleFireGatling"},
                                           {"firingAnimation", kSeat + ":AnimationController"},
                                           {"ThisAnim", kGuns + "/MainGun/Model:AnimationController"},
                                           {"FiringSound", "clip:Sounds/firingLoop"},
                                           {"stopfiringSound", "clip:Sounds/firingStop"},
                                           {"audio", kGuns + "/MainGun/Model:AudioSource"},
                                           {"hasSound", true}});
    guns["children"].push_back(gunObject("MainGun", 500, true, 20, "Sounds/gunshot", mainModel));
    // Anti-aircraft gun: twin short barrels on a round base.
    Json aaModel = solid("Model", "cylinder", "#4A5238", {0, 0.3, 0}, {}, {0.9, 0.25, 0.9});
    aaModel["children"].push_back(
        solid("BarrelL", "cylinder", "#5A5F66", {-0.25, 0.5, 1.0}, {90, 0, 0}, {0.2, 1.1, 0.2}));
    aaModel["children"].push_back(
        solid("BarrelR", "cylinder", "#5A5F66", {0.25, 0.5, 1.0}, {90, 0, 0}, {0.2, 1.1, 0.2}));
    Json antiAir = gunObject("AntiAirGun", 1000, false, 0, "Sounds/antiAircraftShot", aaModel);
    antiAir["children"].push_back(grenadeLauncher());
    guns["children"].push_back(antiAir);
    player["children"].push_back(guns);

    // Over and behind the gun, high enough to see the route over the engine's cab.
    Json cam = object("PlayerCamera", {0, 2.4, -2.0});
    cam["components"].push_back(Json{{"type", "Camera"},
                                     {"fieldOfView", 60.0},
                                     {"farClip", 800.0},
                                     {"isMain", true},
                                     {"layerMask", kWorldLayers}});
    player["children"].push_back(cam);
    // The crosshair sits on the gun's forward axis; the shot ray and its own ray start there.
    Json cross = object("CrossHair", {0, 2.4, 30});
    cross["components"].push_back(Json{{"type", "SpriteDrawer"}, {"sprite", "sprite:2D/HUD/crosshair"}});
    cross["components"].push_back(Json{{"type", "CrossHairHandler"}});
    player["children"].push_back(cross);
    // The anti-aircraft sight: drifts slightly around the aim while shown.
    Json scopeView = object("ScopeView", {0, 2.4, 4});
    scopeView["active"] = false;
    scopeView["components"].push_back(Json{{"type", "Scope"},
                                           {"camera", kPlayer + "/PlayerCamera:Camera"},
                                           {"xDivider", 1.0 / 4800.0},
                                           {"yDivider", 1.0 / 4800.0}});
    // An open sight frame with a small cross: the view through its middle stays clear.
    Json ring = object("Ring", {0, 0, 0});
    for (int k = 0; k < 4; ++k) {
        const double a = k * 90.0;
        const double r = 0.32, c = std::cos(a * kPi / 180.0), sn = std::sin(a * kPi / 180.0);
        ring["children"].push_back(solid("Bar" + std::to_string(k), "cube", "#1A1A1A", {r * c, r * sn, 0}, {0, 0, a},
                                         {0.03, 0.66, 0.02}));
        ring["children"].push_back(solid("Tick" + std::to_string(k), "cube", "#B3261E", {0.06 * c, 0.06 * sn, 0},
                                         {0, 0, a}, {0.06, 0.008, 0.01}));
    }
    scopeView["children"].push_back(ring);
    player["children"].push_back(scopeView);
    // After the guns: the player controller takes its guns manager from its first child.
    player["children"].push_back(playerCollider);

    seat["children"].push_back(player);
    mount["children"].push_back(seat);
    return mount;
}

} // namespace gen
