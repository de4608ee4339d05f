// The gun seat on the train: mount, gun position, the player object with its guns, camera, crosshair
// and scope view.
#include "Gen.h"

namespace gen {
namespace {

/// One gun under the guns manager: its first child is its visible model, its "GunAnimation" clip calls
/// `shoot` once per shot while it fires.
Json gunObject(const std::string& name, double power, bool scoped, double scopePower, Json model) {
    Json g = object(name, {0, 0, 0});
    g["components"].push_back(Json{{"type", "Gun"},
                                   {"power", power},
                                   {"isScoped", scoped},
                                   {"scopePower", scopePower},
                                   {"muzzlePosition", kGuns + "/" + name + "/Muzzle"},
                                   {"cartridgePosition", kGuns + "/" + name + "/Ejector"},
                                   {"cartridgePosition2", kGuns + "/" + name + "/Ejector"},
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
    g["children"].push_back(object("Ejector", {0.4, 0.6, 0.2}));
    return g;
}

} // namespace

/// The gun seat: mount, recoiling gun position, the player with its guns, camera, crosshair and scope view.
Json gunSeat() {
    Json mount = object("GunMount", {0, 3.0, 0});
    Json seat = object("PlayerPosition", {0, 0, 0});
    seat["components"].push_back(
        Json{{"type", "ClipAnimation"}, {"clip", "anim:Guns/Recoil"}, {"playAutomatically", false}});
    seat["components"].push_back(Json{{"type", "AnimationController"}});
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
                                        {"playerMissile", nullptr},
                                        {"grenadeLauncher", nullptr},
                                        {"fireGatling", kGuns + "/MainGun/Model:simpleFireGatling"}});
    // Enemy missiles must touch the player.
    player["components"].push_back(Json{{"type", "BoxCollider"},
                                        {"size", Json::array({1.6, 1.6, 2.4})},
                                        {"center", Json::array({0, 0.6, 0.4})}});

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
    mainModel["components"].push_back(Json{{"type", "AnimationController"}});
    mainModel["components"].push_back(Json{{"type", "AudioSource"}, {"playOnAwake", false}});
    mainModel["components"].push_back(Json{{"type", "simpleFireGatling"},
                                           {"firingAnimation", kSeat + ":AnimationController"},
                                           {"ThisAnim", kGuns + "/MainGun/Model:AnimationController"},
                                           {"audio", kGuns + "/MainGun/Model:AudioSource"},
                                           {"hasSound", false}});
    guns["children"].push_back(gunObject("MainGun", 500, true, 20, mainModel));
    // Anti-aircraft gun: twin short barrels on a round base.
    Json aaModel = solid("Model", "cylinder", "#4A5238", {0, 0.3, 0}, {}, {0.9, 0.25, 0.9});
    aaModel["children"].push_back(
        solid("BarrelL", "cylinder", "#5A5F66", {-0.25, 0.5, 1.0}, {90, 0, 0}, {0.2, 1.1, 0.2}));
    aaModel["children"].push_back(
        solid("BarrelR", "cylinder", "#5A5F66", {0.25, 0.5, 1.0}, {90, 0, 0}, {0.2, 1.1, 0.2}));
    guns["children"].push_back(gunObject("AntiAirGun", 1000, false, 0, aaModel));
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
    scopeView["children"].push_back(
        solid("Ring", "cylinder", "#1A1A1A", {0, 0, 0}, {90, 0, 0}, {0.6, 0.02, 0.6}));
    player["children"].push_back(scopeView);

    seat["children"].push_back(player);
    mount["children"].push_back(seat);
    return mount;
}

} // namespace gen
