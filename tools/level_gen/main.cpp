// Writes the gameplay scene Level_1.json: the railway route as a PathWay of 400 nodes laid through a
// few control points (hills, curves, two bridges, straight runs), the train with its three route
// followers, the ten level start locations, the sound manager and primitive scenery along the route.
// Output is deterministic: no clock, no random device, numbers rounded to fixed decimals.
//   level_gen OUTPUT_DIR   (writes OUTPUT_DIR/Level_1.json)
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double length(V3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

constexpr double kPi = 3.14159265358979323846;
/// Number of route nodes and the spacing between them along the route, in units.
constexpr int kNodes = 400;
constexpr double kSpacing = 4.0;
/// Start node of each career level (0-based level number), where its start location sits.
constexpr int kStartNodes[10] = {0, 0, 41, 41, 124, 44, 162, 271, 0, 41};
/// Node ranges carried over a valley on a bridge.
constexpr int kBridges[2][2] = {{60, 74}, {300, 316}};

double round3(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r; // no "-0"
}
Json vec(V3 v) { return Json::array({round3(v.x), round3(v.y), round3(v.z)}); }
double wrap(double deg) {
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

/// The route's ground plan: control points in the x-z plane (units), joined by a Catmull-Rom curve.
const std::vector<V3> kControl = {
    {0, 0, -40}, {0, 0, 0},     {0, 0, 160},    {40, 0, 300},   {160, 0, 360},  {300, 0, 330},
    {380, 0, 220}, {380, 0, 80}, {440, 0, -40}, {560, 0, -60},  {640, 0, 40},   {640, 0, 200},
    {600, 0, 340}, {640, 0, 460}, {760, 0, 520}, {900, 0, 520}, {1000, 0, 600}, {1040, 0, 700},
};

V3 catmull(V3 p0, V3 p1, V3 p2, V3 p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 + (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) * 0.5;
}

/// Height of the rail above the plain at distance `s` along the route: rolling hills, level on bridges.
double railHeight(double s) { return 4.0 * std::sin(s / 190.0) + 2.0 * std::sin(s / 71.0 + 1.0) + 6.0; }

std::vector<V3> layRoute() {
    std::vector<V3> dense;
    for (std::size_t i = 1; i + 2 < kControl.size(); ++i)
        for (int k = 0; k < 200; ++k)
            dense.push_back(catmull(kControl[i - 1], kControl[i], kControl[i + 1], kControl[i + 2], k / 200.0));
    dense.push_back(kControl[kControl.size() - 2]);
    std::vector<V3> nodes{dense.front()};
    double carried = 0;
    for (std::size_t i = 1; i < dense.size() && static_cast<int>(nodes.size()) < kNodes; ++i) {
        V3 a = dense[i - 1], b = dense[i];
        double seg = length(b - a);
        while (carried + seg >= kSpacing && static_cast<int>(nodes.size()) < kNodes) {
            const double t = (kSpacing - carried) / seg;
            a = a + (b - a) * t;
            nodes.push_back(a);
            seg = length(b - a);
            carried = 0;
        }
        carried += seg;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) nodes[i].y = railHeight(kSpacing * static_cast<double>(i));
    return nodes;
}

/// Euler angles (degrees) that turn +z along `d`.
V3 facing(V3 d) {
    const double h = std::sqrt(d.x * d.x + d.z * d.z);
    return {wrap(-std::atan2(d.y, h) * 180.0 / kPi), wrap(std::atan2(d.x, d.z) * 180.0 / kPi), 0};
}

Json object(const std::string& name, V3 pos, V3 rot = {}, V3 scale = {1, 1, 1}) {
    Json o;
    o["name"] = name;
    Json t;
    t["position"] = vec(pos);
    t["rotation"] = vec(rot);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) t["scale"] = vec(scale);
    o["transform"] = t;
    o["components"] = Json::array();
    o["children"] = Json::array();
    return o;
}
Json mesh(const std::string& kind, const std::string& color) {
    return Json{{"type", "MeshDrawer"}, {"mesh", kind}, {"color", color}};
}
Json solid(const std::string& name, const std::string& kind, const std::string& color, V3 pos, V3 rot, V3 scale) {
    Json o = object(name, pos, rot, scale);
    o["components"].push_back(mesh(kind, color));
    return o;
}

/// Cheap deterministic hash in [0, 1) for scenery placement.
double hash01(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0x1000000);
}

/// The HUD lives on its own layer, seen only by the orthographic HUD camera drawn over the world, and far
/// below the route so no world camera or shot ray ever meets it.
constexpr int kHudLayer = 5;
constexpr int kWorldLayers = ~(1 << kHudLayer);
constexpr double kHudY = -500.0;

Json hudObject(const std::string& name, V3 pos, V3 scale = {1, 1, 1}) {
    Json o = object(name, pos, {}, scale);
    o["layer"] = kHudLayer;
    return o;
}
Json sprite(const std::string& path, int order) {
    return Json{{"type", "SpriteDrawer"}, {"sprite", "sprite:" + path}, {"sortingLayer", 5}, {"sortingOrder", order}};
}
/// A HUD sprite control the HUD camera's tap rays find: its collider covers the sprite (pixels / 100).
Json hudButton(const std::string& name, const std::string& path, double pixels, V3 pos, double scale) {
    Json o = hudObject(name, pos, {scale, scale, 1});
    o["components"].push_back(sprite(path, 3));
    o["components"].push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({pixels / 100.0, pixels / 100.0, 0.1})}});
    return o;
}
/// A bar whose fill the HUD scales along x: the named object sits at the bar's left end and the fill
/// hangs to its right, so a smaller x scale shortens the bar towards its left end.
Json hudBar(const std::string& name, const std::string& kind, V3 pos) {
    const double scale = 0.5, halfWidth = 5.12 * scale / 2.0;
    Json group = hudObject(name + "Frame", pos, {scale, scale, 1});
    group["components"].push_back(sprite("2D/HUD/" + kind + "Bar", 1));
    Json bar = hudObject(name, {-halfWidth / scale, 0, 0}, {1, 1, 1});
    Json fill = hudObject("Fill", {halfWidth / scale, 0, 0}, {0.96, 0.7, 1});
    fill["components"].push_back(sprite("2D/HUD/" + kind + "Fill", 2));
    bar["children"].push_back(fill);
    group["children"].push_back(bar);
    return group;
}
Json uiRect(V3 anchor, V3 size, V3 offset = {}) {
    return Json{{"type", "UiRect"}, {"anchorMin", Json::array({anchor.x, anchor.y})}, {"anchorMax", Json::array({anchor.x, anchor.y})},
                {"sizeDelta", Json::array({size.x, size.y})}, {"anchoredPosition", Json::array({offset.x, offset.y})}};
}
Json call(const std::string& target, const std::string& method) { return Json{{"target", target}, {"method", method}}; }

bool onBridge(int node) {
    for (const auto& b : kBridges)
        if (node >= b[0] && node <= b[1]) return true;
    return false;
}


/// Scene paths of the gun seat on the train: the mount (moved when the weapon switches), the gun position
/// under it (its default clip is the firing recoil) and the player object on that.
const std::string kSeat = "Train/Bogie1/GunMount/PlayerPosition";
const std::string kPlayer = kSeat + "/Player";
const std::string kGuns = kPlayer + "/Guns";

/// One gun under the guns manager: its first child is its visible model, its "GunAnimation" clip calls
/// `shoot` once per shot while it fires.
Json gunObject(const std::string& name, double power, bool scoped, double scopePower, Json model) {
    Json g = object(name, {0, 0, 0});
    g["components"].push_back(Json{{"type", "Gun"}, {"power", power}, {"isScoped", scoped}, {"scopePower", scopePower},
                                   {"muzzlePosition", kGuns + "/" + name + "/Muzzle"},
                                   {"cartridgePosition", kGuns + "/" + name + "/Ejector"},
                                   {"cartridgePosition2", kGuns + "/" + name + "/Ejector"},
                                   {"fireParticles", kGuns + "/" + name + "/Muzzle/Flash"},
                                   {"gManager", kGuns + ":GunsManager"}});
    g["components"].push_back(Json{{"type", "ClipAnimation"}, {"clip", "anim:Guns/GunAnimation"}, {"playAutomatically", false}});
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

/// The gun seat: mount, recoiling gun position, the player with its guns, camera, crosshair and scope view.
Json gunSeat() {
    Json mount = object("GunMount", {0, 3.0, 0});
    Json seat = object("PlayerPosition", {0, 0, 0});
    seat["components"].push_back(Json{{"type", "ClipAnimation"}, {"clip", "anim:Guns/Recoil"}, {"playAutomatically", false}});
    seat["components"].push_back(Json{{"type", "AnimationController"}});
    Json player = object("Player", {0, 0, 0});
    player["tag"] = "Player";
    player["components"].push_back(Json{{"type", "JoyStickFPSController"},
                                        {"joyStickObject", "HUD/Stick"},
                                        {"crossHair", kPlayer + "/CrossHair"},
                                        {"enemyManager", nullptr},
                                        {"trainController", "Train:TrainController"},
                                        {"hudCameraScript", "HudCamera:HudCameraScript"},
                                        {"scope", kPlayer + "/ScopeView"},
                                        {"gun", kGuns + "/MainGun/Model"},
                                        {"playerMissile", nullptr},
                                        {"grenadeLauncher", nullptr},
                                        {"fireGatling", kGuns + "/MainGun/Model:simpleFireGatling"}});
    // Enemy missiles must touch the player.
    player["components"].push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({1.6, 1.6, 2.4})}, {"center", Json::array({0, 0.6, 0.4})}});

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
    mainModel["children"].push_back(solid("Barrel", "cylinder", "#5A5F66", {0, 0.1, 1.4}, {90, 0, 0}, {0.35, 1.6, 0.35}));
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
    aaModel["children"].push_back(solid("BarrelL", "cylinder", "#5A5F66", {-0.25, 0.5, 1.0}, {90, 0, 0}, {0.2, 1.1, 0.2}));
    aaModel["children"].push_back(solid("BarrelR", "cylinder", "#5A5F66", {0.25, 0.5, 1.0}, {90, 0, 0}, {0.2, 1.1, 0.2}));
    guns["children"].push_back(gunObject("AntiAirGun", 1000, false, 0, aaModel));
    player["children"].push_back(guns);

    // Over and behind the gun, high enough to see the route over the engine's cab.
    Json cam = object("PlayerCamera", {0, 2.4, -2.0});
    cam["components"].push_back(Json{{"type", "Camera"}, {"fieldOfView", 60.0}, {"farClip", 800.0}, {"isMain", true}, {"layerMask", kWorldLayers}});
    player["children"].push_back(cam);
    // The crosshair sits on the gun's forward axis; the shot ray and its own ray start there.
    Json cross = object("CrossHair", {0, 2.4, 30});
    cross["components"].push_back(Json{{"type", "SpriteDrawer"}, {"sprite", "sprite:2D/HUD/crosshair"}});
    cross["components"].push_back(Json{{"type", "CrossHairHandler"}});
    player["children"].push_back(cross);
    // The anti-aircraft sight: drifts slightly around the aim while shown.
    Json scopeView = object("ScopeView", {0, 2.4, 4});
    scopeView["active"] = false;
    scopeView["components"].push_back(Json{{"type", "Scope"}, {"camera", kPlayer + "/PlayerCamera:Camera"},
                                           {"xDivider", 1.0 / 4800.0}, {"yDivider", 1.0 / 4800.0}});
    scopeView["children"].push_back(solid("Ring", "cylinder", "#1A1A1A", {0, 0, 0}, {90, 0, 0}, {0.6, 0.02, 0.6}));
    player["children"].push_back(scopeView);

    seat["children"].push_back(player);
    mount["children"].push_back(seat);
    return mount;
}

/// The HUD: its camera (with the HUD controller, the listener and the one-shot sources), the sprite
/// controls and bars under "HUD", the overlays that outlive a hidden HUD (loading, help, blood), the
/// interface canvas (weapon switch, run, pause menu), the progress bar and the per-level scenery switch.
void buildHud(Json& roots) {
    const std::string hudScript = "HudCamera:HudCameraScript";
    Json cam = object("HudCamera", {0, kHudY, -10});
    cam["tag"] = "HUDCamera";
    cam["components"].push_back(Json{{"type", "Camera"}, {"orthographic", true}, {"orthographicSize", 3.0},
                                     {"nearClip", 0.3}, {"farClip", 20.0}, {"drawOrder", 1},
                                     {"clearMode", 1 /* depth only: the world stays */}, {"layerMask", 1 << kHudLayer}});
    cam["components"].push_back(Json{{"type", "AudioListener"}});
    Json hc{{"type", "HudCameraScript"},
            {"HudCamera", "HudCamera:Camera"},
            {"audioListener", "HudCamera:AudioListener"},
            {"pauseButton", "HUD/PauseButton"},
            {"raceButton", "HUD/RaceButton"},
            {"breakButton", "HUD/BreakButton"},
            {"switchButton", "HudCanvas/SwitchButton"},
            {"healthBar", "HUD/HealthBarFrame/HealthBar"},
            {"timeBar", "HUD/life and time/TimeBarFrame/TimeBar"},
            {"progressBar", "HUD/ProgressBar"},
            {"lifesNumber", "HUD/life and time/Lives"},
            {"objectiveDialog", "HudOverlays/ObjectiveDialog"},
            {"objectiveText", "HudOverlays/ObjectiveDialog/ObjectiveText"},
            {"levelStrip", "HUD/LevelStrip"},
            {"insideView", "HUD/InsideView"},
            {"outsideView", "HUD/OutsideView"},
            {"pauseMenu", "HudCanvas/PauseMenu"},
            {"hudObj", "HUD"},
            {"checkListDialog", "HudOverlays/CheckListDialog"},
            {"objectiveCheck", "HudOverlays/ObjectiveDialog/ObjectiveCheck"},
            {"hornClip", "clip:Sounds/horn"},
            {"breakClip", "clip:Sounds/brake"},
            {"busStartClip", "clip:Sounds/engineHum"},
            {"busSoundClip", "clip:Sounds/running"},
            {"crashSoundClip", "clip:Sounds/crash"},
            {"lightSoundClip", "clip:Sounds/light"},
            {"bumpClip", "clip:Sounds/crash"},
            {"ringCollectionClip", "clip:Sounds/ringCollection"},
            {"helpButton", "HUD/HelpButton"},
            {"helpScreen", "HudOverlays/HelpScreen"},
            {"blood", "HudOverlays/Blood"},
            {"mAudioSource", "HudCamera/HornSource:AudioSource"},
            {"mAudioSource1", "HudCamera/EngineSource:AudioSource"},
            {"mAudioSource2", "HudCamera/EffectsSource:AudioSource"},
            {"soundManager", "SoundManager:SoundManager"},
            {"lifeAndTimeBar", "HUD/life and time"},
            {"loading", "HudOverlays/Loading"},
            {"jSFpsController", kPlayer + ":JoyStickFPSController"}};
    cam["components"].push_back(hc);
    // The banner clip only times the ride's start: the banner itself is slid by the HUD's tweens and is
    // gone after 3 s, when the train's brake comes off.
    cam["components"].push_back(Json{{"type", "ClipAnimation"}, {"clip", "anim:HUD/LevelBanner"}, {"playAutomatically", true}});
    for (const char* name : {"HornSource", "EngineSource", "EffectsSource"}) {
        Json src = object(name, {0, 0, 0});
        src["components"].push_back(Json{{"type", "AudioSource"}, {"playOnAwake", false}});
        cam["children"].push_back(src);
    }
    roots.push_back(cam);

    // HUD space: x in [-5.3, 5.3] and y in [-3, 3] around (0, kHudY) at 16:9.
    Json hud = hudObject("HUD", {0, kHudY, 0});
    hud["children"].push_back(hudButton("RaceButton", "2D/GamePlay/Race", 224, {4.2, -1.95, 0}, 0.75));
    Json brake = hudButton("BreakButton", "2D/GamePlay/Break", 160, {2.5, -2.3, 0}, 0.6);
    brake["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/GamePlay/Break"}, {"raycastTarget", false}});
    hud["children"].push_back(brake);
    hud["children"].push_back(hudButton("PauseButton", "2D/HUD/pause", 128, {-4.8, 2.5, 0}, 0.6));
    hud["children"].push_back(hudButton("HelpButton", "2D/HUD/help", 128, {-3.95, 2.5, 0}, 0.6));
    hud["children"].push_back(hudBar("HealthBar", "health", {-1.2, 2.55, 0}));
    Json lifeAndTime = hudObject("life and time", {0, 0, 0});
    lifeAndTime["children"].push_back(hudBar("TimeBar", "time", {1.9, 2.55, 0}));
    Json lives = hudObject("Lives", {4.6, 1.9, 0}, {0.1, 0.1, 1});
    lives["components"].push_back(Json{{"type", "Text3D"}, {"text", "LIVES"}, {"fontSize", 3.0}, {"color", "#FFFFFF"},
                                       {"sortingLayer", 5}, {"sortingOrder", 3}});
    lifeAndTime["children"].push_back(lives);
    hud["children"].push_back(lifeAndTime);
    Json strip = hudObject("LevelStrip", {8, 1.2, 0});
    strip["components"].push_back(sprite("2D/LevelSelection/Levels Text/l1", 4));
    hud["children"].push_back(strip);
    hud["children"].push_back(hudObject("InsideView", {0, 0, 0}));
    hud["children"].push_back(hudObject("OutsideView", {0, 0, 0}));
    // The route progress strip: "ShowProgress" shows the bar, fills it and reports the end.
    Json progress = hudObject("ProgressBar", {0, 1.9, 0});
    progress["components"].push_back(Json{{"type", "AnimationEventsScript"}, {"progressBar", "HUD/ProgressBar/Bar"}});
    progress["components"].push_back(Json{{"type", "ClipAnimation"}, {"clip", "anim:HUD/ShowProgress"}, {"playAutomatically", false}});
    Json bar = hudObject("Bar", {0, 0, 0}, {0.4, 0.4, 1});
    bar["active"] = false;
    bar["components"].push_back(sprite("2D/HUD/timeFill", 3));
    progress["children"].push_back(bar);
    hud["children"].push_back(progress);
    // The aiming stick: its knob follows the finger over the HUD plane, within its radius.
    Json stick = hudObject("Stick", {-2.4, -1.9, 0}, {0.7, 0.7, 1});
    stick["components"].push_back(sprite("2D/HUD/stickKnob", 3));
    stick["components"].push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({1.8, 1.8, 0.1})}});
    stick["components"].push_back(Json{{"type", "JoyStick"}, {"cameraObject", "HudCamera"},
                                       {"radius", 0.8}});
    hud["children"].push_back(stick);
    // The zoom lever: sliding the knob up narrows the view of the scoped gun.
    Json zoom = hudObject("ZoomLever", {5.0, 0.2, 0});
    zoom["components"].push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({0.6, 2.2, 0.1})}, {"center", Json::array({0, 0.5, 0})}});
    zoom["components"].push_back(Json{{"type", "ScopeZoomHandler"}, {"weapon", kGuns + "/MainGun"}, {"Lever", "HUD/ZoomLever/Lever"},
                                      {"HudCamera", "HudCamera:Camera"}, {"scopeCam", kPlayer + "/PlayerCamera:Camera"},
                                      {"gManager", kGuns + ":GunsManager"}, {"leverMinY", 0.0}, {"leverMaxY", 1.0}});
    Json lever = hudObject("Lever", {0, 0, 0}, {0.25, 0.25, 1});
    lever["components"].push_back(sprite("2D/HUD/stickKnob", 4));
    zoom["children"].push_back(lever);
    hud["children"].push_back(zoom);
    hud["children"].push_back(hudButton("ScopeButton", "2D/HUD/zoom", 128, {5.0, -0.6, 0}, 0.6));
    Json counter = hudObject("ShotCounter", {3.4, 1.9, 0}, {0.1, 0.1, 1});
    counter["components"].push_back(Json{{"type", "Text3D"}, {"text", "0/50"}, {"fontSize", 3.0}, {"color", "#FFFFFF"},
                                         {"sortingLayer", 5}, {"sortingOrder", 3}});
    hud["children"].push_back(counter);
    roots.push_back(hud);

    Json overlays = hudObject("HudOverlays", {0, kHudY, 0});
    auto overlay = [](const std::string& name, const std::string& path, V3 scale, int order) {
        Json o = hudObject(name, {0, 0, 0}, scale);
        o["active"] = false;
        o["components"].push_back(sprite(path, order));
        return o;
    };
    overlays["children"].push_back(overlay("Blood", "2D/HUD/bloodFlash", {4.2, 4.2, 1}, 6));
    overlays["children"].push_back(overlay("HelpScreen", "2D/Dialogs/help", {1.2, 1.2, 1}, 7));
    overlays["children"].push_back(overlay("Loading", "2D/Dialogs/Loading", {1.4, 1.4, 1}, 9));
    Json objective = overlay("ObjectiveDialog", "2D/HUD/objectiveBar", {0.8, 0.8, 1}, 5);
    Json objectiveText = hudObject("ObjectiveText", {0, -0.1, 0});
    objectiveText["components"].push_back(Json{{"type", "Text3D"}, {"text", ""}, {"fontSize", 0.3}, {"color", "#FFFFFF"},
                                               {"sortingLayer", 5}, {"sortingOrder", 6}});
    objective["children"].push_back(objectiveText);
    Json check = hudObject("ObjectiveCheck", {2.2, 0, 0}, {0.5, 0.5, 1});
    check["active"] = false;
    check["components"].push_back(sprite("2D/HUD/hitMarker", 6));
    objective["children"].push_back(check);
    overlays["children"].push_back(objective);
    Json checkList = hudObject("CheckListDialog", {0, 0, 0});
    checkList["active"] = false;
    overlays["children"].push_back(checkList);
    roots.push_back(overlays);

    // Interface buttons: the weapon switch (showing the weapon it switches to), the run toggle and the
    // pause menu with its resume button.
    Json canvas = object("HudCanvas", {0, 0, 0});
    canvas["components"].push_back(Json{{"type", "UiCanvas"}, {"referenceResolution", Json::array({1280, 720})}});
    Json sw = object("SwitchButton", {0, 0, 0});
    sw["components"].push_back(uiRect({1, 0}, {140, 140}, {-420, 120}));
    sw["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/Update/antiair-craft"}});
    sw["components"].push_back(Json{{"type", "UiButton"}, {"onClick", Json::array({call(hudScript, "SwitchWeapon")})}});
    canvas["children"].push_back(sw);
    Json run = object("RunButton", {0, 0, 0});
    run["components"].push_back(uiRect({0, 0}, {110, 110}, {90, 90}));
    run["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/GamePlay/Break2"}});
    run["components"].push_back(Json{{"type", "UiButton"}, {"onClick", Json::array({call(hudScript, "RunTrain")})}});
    canvas["children"].push_back(run);
    Json pause = object("PauseMenu", {0, 0, 0});
    pause["active"] = false;
    pause["components"].push_back(uiRect({0.5, 0.5}, {768, 432}));
    pause["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/Game Pause/pauseBg"}});
    auto menuButton = [&](const std::string& name, const std::string& label, double x, const std::string& method) {
        Json b = object(name, {0, 0, 0});
        b["components"].push_back(uiRect({0.5, 0.5}, {200, 80}, {x, -100}));
        b["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/HUD/objectiveBar"}});
        b["components"].push_back(Json{{"type", "UiButton"}, {"onClick", Json::array({call(hudScript, method)})}});
        Json text = object("Label", {0, 0, 0});
        text["components"].push_back(uiRect({0.5, 0.5}, {200, 80}));
        text["components"].push_back(Json{{"type", "UiText"}, {"text", label}, {"fontSize", 32}, {"color", "#FFFFFF"}});
        b["children"].push_back(text);
        return b;
    };
    pause["children"].push_back(menuButton("Resume", "RESUME", 0, "resumeFunction"));
    pause["children"].push_back(menuButton("Restart", "RESTART", -230, "Restart"));
    pause["children"].push_back(menuButton("Home", "HOME", 230, "Home"));
    canvas["children"].push_back(pause);
    roots.push_back(canvas);
}

/// One inactive scenery group per level; the gameplay controller shows the one of the level played.
Json levelObject(const std::vector<V3>& nodes) {
    Json levels = object("LevelObject", {0, 0, 0});
    const char* colors[] = {"#B3261E", "#FFB300", "#4F7FA8", "#557A2E", "#E8DFC4"};
    for (int level = 0; level < 10; ++level) {
        const int n = kStartNodes[level] + 6;
        const V3 d = nodes[n + 1] - nodes[n];
        const V3 side{d.z / length(d), 0, -d.x / length(d)};
        Json group = object("Level" + std::to_string(level + 1), {0, 0, 0});
        group["active"] = false;
        for (int k = 0; k < 2; ++k) {
            const V3 at = nodes[n] + side * (k ? -5.0 : 5.0);
            group["children"].push_back(solid("FlagPole" + std::to_string(k), "cylinder", "#5A5F66", at + V3{0, 2.5, 0}, {}, {0.15, 2.5, 0.15}));
            group["children"].push_back(solid("Flag" + std::to_string(k), "cube", colors[level % 5], at + V3{0.6, 4.4, 0}, {}, {1.2, 0.7, 0.05}));
        }
        levels["children"].push_back(group);
    }
    return levels;
}

Json buildScene() {
    const std::vector<V3> nodes = layRoute();
    Json roots = Json::array();

    roots.push_back(Json{{"include", "template:Persistent/Managers"}});

    Json light = object("Sun", {0, 50, 0}, {50, 330, 0});
    light["components"].push_back(Json{{"type", "Light"}, {"color", "#FFF4E0"}, {"intensity", 1.0}});
    roots.push_back(light);

    // The route comes before the train, so its node list is complete before any follower starts.
    Json path = object("Path", {0, 0, 0});
    path["components"].push_back(Json{{"type", "PathWay"}, {"isCircular", false}});
    for (int i = 0; i < kNodes; ++i) path["children"].push_back(object("Node" + std::to_string(i), nodes[i]));
    roots.push_back(path);

    Json starts = object("StartLocations", {0, 0, 0});
    for (int level = 0; level < 10; ++level) {
        const int n = kStartNodes[level];
        starts["children"].push_back(object("Start" + std::to_string(level + 1), nodes[n], facing(nodes[n + 1] - nodes[n])));
    }
    roots.push_back(starts);

    // The train: engine in front, then two bogies 9 units apart, each carrying its car body.
    Json train = object("Train", {0, 0, 0});
    Json tc{{"type", "TrainController"},
            {"engineWayPoint", "Train/Engine:Way_Points"},
            {"bogie1WayPoint", "Train/Bogie1:Way_Points"},
            {"bogie2WayPoint", "Train/Bogie2:Way_Points"},
            {"speed", 8.0},
            {"turnSpeed", 3.0},
            {"isStoped", true}, // braked until the level banner has gone
            {"joyStickFpsController", kPlayer + ":JoyStickFPSController"},
            {"playerPosition", "Train/Bogie1/GunMount/PlayerPosition"},
            {"lastBogie", "Train/Bogie2"},
            {"startLocations", Json::array()}};
    for (int level = 0; level < 10; ++level) tc["startLocations"].push_back("StartLocations/Start" + std::to_string(level + 1));
    train["components"].push_back(tc);
    auto car = [](const std::string& name, double z, bool engineCar) {
        Json o = object(name, {0, 0, z});
        o["components"].push_back(Json{{"type", "Way_Points"}, {"path", "Path:PathWay"}, {"isCustomStart", false}});
        o["children"].push_back(solid("Body", "cube", "#2F5D3A", {0, 1.6, 0}, {}, {2.6, 2.2, engineCar ? 8.0 : 7.0}));
        o["children"].push_back(solid("Band", "cube", "#E8DFC4", {0, 1.8, 0}, {}, {2.65, 0.3, engineCar ? 8.05 : 7.05}));
        for (int w = 0; w < 4; ++w)
            o["children"].push_back(solid("Wheel" + std::to_string(w), "cylinder", "#5A5F66",
                                          {w % 2 ? 1.1 : -1.1, 0.45, w < 2 ? 2.5 : -2.5}, {0, 0, 90}, {0.9, 0.15, 0.9}));
        if (engineCar) {
            // The engine's collider: enemies, blasts and release points meet the train here. It rides
            // on its route follower, so a kinematic body makes its touches with transform-moved
            // enemies count as contacts.
            o["components"].push_back(Json{{"type", "BoxCollider"}, {"center", {0, 1.6, 0}}, {"size", {2.6, 2.2, 8.0}}});
            o["components"].push_back(Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}});
            o["children"].push_back(solid("Cab", "cube", "#2F5D3A", {0, 3.2, -2.2}, {}, {2.4, 1.4, 3.0}));
            o["children"].push_back(solid("Chimney", "cylinder", "#5A5F66", {0, 3.3, 2.6}, {}, {0.6, 1.0, 0.6}));
        }
        return o;
    };
    train["children"].push_back(car("Engine", 0, true));
    Json bogie1 = car("Bogie1", -9, false);
    bogie1["children"].push_back(gunSeat());
    train["children"].push_back(bogie1);
    train["children"].push_back(car("Bogie2", -18, false));
    roots.push_back(train);

    // Sound manager: effects one-shots plus the looping gun-mount hum and train rumble.
    Json sound = object("SoundManager", {0, 0, 0});
    sound["components"].push_back(Json{{"type", "SoundManager"},
                                       {"targetHitSound", "clip:Sounds/targetHit"},
                                       {"ambienceSounf", "clip:Sounds/ambience"},
                                       {"soundClip", nullptr},
                                       {"bgSource", "SoundManager/BgSource:AudioSource"},
                                       {"effectsSource", "SoundManager/EffectsSource:AudioSource"},
                                       {"movementSource", "SoundManager/MovementSource:AudioSource"},
                                       {"trainSound", "SoundManager/TrainSound:AudioSource"}});
    auto source = [](const std::string& name, Json clip, bool loop, bool awake, double volume) {
        Json o = object(name, {0, 0, 0});
        o["components"].push_back(Json{{"type", "AudioSource"}, {"clip", clip}, {"loop", loop}, {"playOnAwake", awake}, {"volume", volume}});
        return o;
    };
    sound["children"].push_back(source("BgSource", "clip:Sounds/ambience", true, true, 0.4));
    sound["children"].push_back(source("EffectsSource", nullptr, false, false, 1.0));
    sound["children"].push_back(source("MovementSource", "clip:Sounds/gunMovement", true, false, 0.7));
    sound["children"].push_back(source("TrainSound", "clip:Sounds/train", true, false, 0.8));
    roots.push_back(sound);

    // Scenery: rails and sleepers per route segment, bridges over two valleys, ground tiles, trees,
    // houses, water towers and signals; the palette changes between the levels' stretches.
    Json scenery = object("Scenery", {0, 0, 0});
    Json track = object("Track", {0, 0, 0});
    for (int i = 0; i + 1 < kNodes; ++i) {
        const V3 a = nodes[i], b = nodes[i + 1], mid = (a + b) * 0.5, d = b - a;
        const V3 rot = facing(d);
        const double len = length(d);
        Json seg = object("Segment" + std::to_string(i), mid, rot);
        seg["children"].push_back(solid("RailL", "cube", "#5A5F66", {-0.75, 0.1, 0}, {}, {0.12, 0.16, len}));
        seg["children"].push_back(solid("RailR", "cube", "#5A5F66", {0.75, 0.1, 0}, {}, {0.12, 0.16, len}));
        seg["children"].push_back(solid("Sleeper", "cube", "#6B4A2E", {0, -0.05, 0}, {}, {2.4, 0.14, 0.5}));
        if (onBridge(i)) {
            seg["children"].push_back(solid("Deck", "cube", "#7D7A74", {0, -0.35, 0}, {}, {3.4, 0.4, len}));
            if (i % 3 == 0)
                seg["children"].push_back(solid("Pier", "cylinder", "#7D7A74", {0, -6.5, 0}, {}, {1.4, 6.0, 1.4}));
        } else {
            seg["children"].push_back(solid("Ballast", "cube", "#8A6A45", {0, -0.45, 0}, {}, {3.2, 0.6, len}));
        }
        track["children"].push_back(seg);
    }
    scenery["children"].push_back(track);

    const char* grass[] = {"#6E8B3D", "#A39A5B", "#6E8B3D", "#8A6A45"};
    Json ground = object("Ground", {0, 0, 0});
    for (int i = 0; i < kNodes; i += 10) {
        const V3 n = nodes[i];
        const char* color = onBridge(i) ? "#4F7FA8" : grass[(i / 100) % 4]; // water under the bridges
        const double y = onBridge(i) ? n.y - 13.0 : n.y - 0.8;
        ground["children"].push_back(solid("Tile" + std::to_string(i / 10), "plane", color, {n.x, y, n.z},
                                           V3{0, facing(nodes[i + 1] - n).y, 0},
                                           {12, 1, 12}));
    }
    scenery["children"].push_back(ground);

    Json props = object("Props", {0, 0, 0});
    int treeCount = 0, houseCount = 0, towerCount = 0, signalCount = 0;
    for (int i = 2; i + 1 < kNodes; i += 3) {
        if (onBridge(i)) continue;
        const V3 n = nodes[i], d = nodes[i + 1] - n;
        const double len = length(d);
        const V3 side{d.z / len, 0, -d.x / len}; // to the right of the route
        const double r = hash01(i, 1);
        const double dir = hash01(i, 2) < 0.5 ? -1.0 : 1.0;
        const double offset = 9.0 + 18.0 * hash01(i, 3);
        const V3 at = n + side * (dir * offset) + V3{0, -0.8, 0};
        if (r < 0.62) {
            Json tree = object("Tree" + std::to_string(treeCount++), at);
            const double h = 2.0 + 2.5 * hash01(i, 4);
            tree["children"].push_back(solid("Trunk", "cylinder", "#6B4A2E", {0, h * 0.5, 0}, {}, {0.5, h * 0.5, 0.5}));
            const bool pine = (i / 100) % 2 == 1;
            tree["children"].push_back(solid("Crown", pine ? "capsule" : "sphere", pine ? "#3E5F2A" : "#557A2E",
                                             {0, h + 1.2, 0}, {}, {2.6, pine ? 3.2 : 2.6, 2.6}));
            props["children"].push_back(tree);
        } else if (r < 0.74) {
            Json house = object("House" + std::to_string(houseCount++), at + side * (dir * 8.0), {0, facing(d).y, 0});
            house["children"].push_back(solid("Walls", "cube", "#E8DFC4", {0, 1.6, 0}, {}, {6, 3.2, 5}));
            house["children"].push_back(solid("Roof", "cube", "#B3261E", {0, 3.6, 0}, {0, 0, 45}, {3.2, 3.2, 5.2}));
            props["children"].push_back(house);
        } else if (r < 0.78) {
            Json tower = object("WaterTower" + std::to_string(towerCount++), at + side * (dir * 4.0));
            tower["children"].push_back(solid("Leg", "cylinder", "#6B4A2E", {0, 3, 0}, {}, {0.6, 3, 0.6}));
            tower["children"].push_back(solid("Tank", "cylinder", "#7D7A74", {0, 7, 0}, {}, {3.2, 1.6, 3.2}));
            props["children"].push_back(tower);
        }
        if (i % 40 == 17) {
            const V3 s = n + side * 2.6;
            Json signal = object("Signal" + std::to_string(signalCount++), s, {0, facing(d).y, 0});
            signal["tag"] = "signal";
            signal["children"].push_back(solid("Post", "cylinder", "#5A5F66", {0, 2.0, 0}, {}, {0.2, 2.0, 0.2}));
            signal["children"].push_back(solid("Lamp", "sphere", "#FFB300", {0, 4.2, 0}, {}, {0.45, 0.45, 0.45}));
            props["children"].push_back(signal);
        }
    }
    scenery["children"].push_back(props);
    roots.push_back(scenery);

    roots.push_back(levelObject(nodes));
    Json gameplay = object("GamePlay", {0, 0, 0});
    gameplay["components"].push_back(Json{{"type", "GamePlayController"}, {"LevelObject", "LevelObject"}, {"Player", kPlayer}});
    roots.push_back(gameplay);
    buildHud(roots);

    return Json{{"objects", roots}};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_gen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "Level_1.json", std::ios::binary);
    out << buildScene().dump(1) << '\n';
    if (!out) {
        std::fprintf(stderr, "level_gen: cannot write %s\n", (dir / "Level_1.json").string().c_str());
        return 1;
    }
    return 0;
}
