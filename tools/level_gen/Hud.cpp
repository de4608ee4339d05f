// The HUD of the gameplay scene and the per-level scenery switch.
#include "Gen.h"

namespace gen {

namespace {

/// The pause menu, in HUD space in front of the HUD camera: the pause menu script casts its presses
/// through that camera onto the buttons' colliders. Hidden until the HUD's pause shows it; its set-up
/// (the background picture, the level's objective) runs then.
Json pauseMenu() {
    Json menu = hudObject("PauseMenu", {0, 0, 0});
    menu["active"] = false;
    menu["components"].push_back(Json{{"type", "PauseMenuScript"},
                                      {"HudCamera", "HudCamera:Camera"},
                                      {"hudScript", "HudCamera:HudCameraScript"},
                                      {"mainMenuButton", "HudOverlays/PauseMenu/MainMenu"},
                                      {"restartButton", "HudOverlays/PauseMenu/Restart"},
                                      {"resumeButton", "HudOverlays/PauseMenu/Resume"},
                                      {"audioSource", "HudOverlays/PauseMenu:AudioSource"},
                                      {"clickSound", "clip:Sounds/click"},
                                      {"text", "HudOverlays/PauseMenu/Objective:Text3D"}});
    menu["components"].push_back(Json{{"type", "AudioSource"}, {"playOnAwake", false}});
    // A collider behind the buttons: a press on the panel clicks and does nothing else.
    menu["components"].push_back(Json{{"type", "BoxCollider"},
                                      {"size", Json::array({7.68, 4.32, 0.1})},
                                      {"center", Json::array({0, 0, 0.2})}});
    Json background = hudObject("Background", {0, 0, 0});
    background["components"].push_back(sprite("2D/Game Pause/pauseBg", 10));
    menu["children"].push_back(background);
    Json objective = hudObject("Objective", {0, 0.4, 0});
    objective["components"].push_back(Json{{"type", "Text3D"},
                                           {"text", ""},
                                           {"fontSize", 0.32},
                                           {"color", "#FFFFFF"},
                                           {"sortingLayer", 5},
                                           {"sortingOrder", 11}});
    menu["children"].push_back(objective);
    // Buttons drawn from 320x112 pictures at 0.6: 1.92 x 0.67 units, 230 x 80 pixels on a 720p screen.
    auto button = [](const std::string& name, const std::string& picture, double x) {
        const double scale = 0.6;
        Json b = hudObject(name, {x, -1.0, 0}, {scale, scale, 1});
        b["components"].push_back(sprite("2D/Buttons/" + picture, 11));
        b["components"].push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({3.2, 1.12, 0.1})}});
        return b;
    };
    menu["children"].push_back(button("Restart", "restart", -2.2));
    menu["children"].push_back(button("Resume", "resume", 0));
    menu["children"].push_back(button("MainMenu", "home", 2.2));
    return menu;
}

} // namespace

/// The HUD: its camera (with the HUD controller, the listener and the one-shot sources), the sprite
/// controls and bars under "HUD", the overlays that outlive a hidden HUD (loading, help, blood, the
/// objective bar, the checklist, the pause menu and the app-pause label), the interface canvas (weapon
/// switch, run, on the HUD), the progress bar and the per-level scenery switch. The train stands braked until
/// the briefing's begin (Briefing.cpp) starts it.
void buildHud(Json& roots) {
    const std::string hudScript = "HudCamera:HudCameraScript";
    Json cam = object("HudCamera", {0, kHudY, -10});
    cam["tag"] = "HUDCamera";
    cam["components"].push_back(Json{{"type", "Camera"},
                                     {"orthographic", true},
                                     {"orthographicSize", 3.0},
                                     {"nearClip", 0.3},
                                     {"farClip", 20.0},
                                     {"drawOrder", 1},
                                     {"clearMode", 1 /* depth only: the world stays */},
                                     {"layerMask", 1 << kHudLayer}});
    cam["components"].push_back(Json{{"type", "AudioListener"}});
    Json hc{{"type", "HudCameraScript"},
            {"HudCamera", "HudCamera:Camera"},
            {"audioListener", "HudCamera:AudioListener"},
            {"pauseButton", "HUD/PauseButton"},
            {"raceButton", "HUD/RaceButton"},
            {"breakButton", "HUD/BreakButton"},
            {"switchButton", "HUD/HudCanvas/SwitchButton"},
            {"healthBar", "HUD/HealthBarFrame/HealthBar"},
            {"timeBar", "HUD/life and time/TimeBarFrame/TimeBar"},
            {"progressBar", "HUD/ProgressBar"},
            {"lifesNumber", "HUD/life and time/Lives"},
            {"objectiveDialog", "HudOverlays/ObjectiveDialog"},
            {"objectiveText", "HudOverlays/ObjectiveDialog/ObjectiveText"},
            {"levelStrip", "HUD/LevelStrip"},
            {"insideView", "HUD/InsideView"},
            {"outsideView", "HUD/OutsideView"},
            {"pauseMenu", "HudOverlays/PauseMenu"},
            {"hudObj", "HUD"},
            {"checkListDialog", "HudOverlays/CheckListDialog"},
            {"startPosition", false},
            {"endPosition", false},
            {"gasStation", false},
            {"repairShop", false},
            {"sleepStation", false},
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
    brake["components"].push_back(
        Json{{"type", "UiImage"}, {"sprite", "sprite:2D/GamePlay/Break"}, {"raycastTarget", false}});
    hud["children"].push_back(brake);
    hud["children"].push_back(hudButton("PauseButton", "2D/HUD/pause", 128, {-4.8, 2.5, 0}, 0.6));
    hud["children"].push_back(hudButton("HelpButton", "2D/HUD/help", 128, {-3.95, 2.5, 0}, 0.6));
    hud["children"].push_back(hudBar("HealthBar", "health", {-1.2, 2.55, 0}));
    Json lifeAndTime = hudObject("life and time", {0, 0, 0});
    lifeAndTime["children"].push_back(hudBar("TimeBar", "time", {1.9, 2.55, 0}));
    Json lives = hudObject("Lives", {4.6, 1.9, 0}, {0.1, 0.1, 1});
    lives["components"].push_back(Json{{"type", "Text3D"},
                                       {"text", "LIVES"},
                                       {"fontSize", 3.0},
                                       {"color", "#FFFFFF"},
                                       {"sortingLayer", 5},
                                       {"sortingOrder", 3}});
    lifeAndTime["children"].push_back(lives);
    hud["children"].push_back(lifeAndTime);
    Json strip = hudObject("LevelStrip", {8, 1.2, 0});
    strip["components"].push_back(sprite("2D/LevelSelection/Levels Text/l1", 4));
    hud["children"].push_back(strip);
    hud["children"].push_back(hudObject("InsideView", {0, 0, 0}));
    hud["children"].push_back(hudObject("OutsideView", {0, 0, 0}));
    // The route progress strip: "ShowProgress" shows the bar, fills it and reports the end.
    Json progress = hudObject("ProgressBar", {0, 1.9, 0});
    progress["components"].push_back(
        Json{{"type", "AnimationEventsScript"}, {"progressBar", "HUD/ProgressBar/Bar"}});
    progress["components"].push_back(
        Json{{"type", "ClipAnimation"}, {"clip", "anim:HUD/ShowProgress"}, {"playAutomatically", false}});
    Json bar = hudObject("Bar", {0, 0, 0}, {0.4, 0.4, 1});
    bar["active"] = false;
    bar["components"].push_back(sprite("2D/HUD/timeFill", 3));
    progress["children"].push_back(bar);
    hud["children"].push_back(progress);
    // The aiming stick: its knob follows the finger over the HUD plane, within its radius.
    Json stick = hudObject("Stick", {-2.4, -1.9, 0}, {0.7, 0.7, 1});
    stick["components"].push_back(sprite("2D/HUD/stickKnob", 3));
    stick["components"].push_back(Json{{"type", "BoxCollider"}, {"size", Json::array({1.8, 1.8, 0.1})}});
    stick["components"].push_back(Json{{"type", "JoyStick"}, {"cameraObject", "HudCamera"}, {"radius", 0.8}});
    hud["children"].push_back(stick);
    // The zoom lever: sliding the knob up narrows the view of the scoped gun.
    Json zoom = hudObject("ZoomLever", {5.0, 0.2, 0});
    zoom["components"].push_back(Json{{"type", "BoxCollider"},
                                      {"size", Json::array({0.6, 2.2, 0.1})},
                                      {"center", Json::array({0, 0.5, 0})}});
    zoom["components"].push_back(Json{{"type", "ScopeZoomHandler"},
                                      {"weapon", kGuns + "/MainGun"},
                                      {"Lever", "HUD/ZoomLever/Lever"},
                                      {"HudCamera", "HudCamera:Camera"},
                                      {"scopeCam", kPlayer + "/PlayerCamera:Camera"},
                                      {"gManager", kGuns + ":GunsManager"},
                                      {"leverMinY", 0.0},
                                      {"leverMaxY", 1.0}});
    Json lever = hudObject("Lever", {0, 0, 0}, {0.25, 0.25, 1});
    lever["components"].push_back(sprite("2D/HUD/stickKnob", 4));
    zoom["children"].push_back(lever);
    hud["children"].push_back(zoom);
    hud["children"].push_back(hudButton("ScopeButton", "2D/HUD/zoom", 128, {5.0, -0.6, 0}, 0.6));
    Json counter = hudObject("ShotCounter", {3.4, 1.9, 0}, {0.1, 0.1, 1});
    counter["components"].push_back(Json{{"type", "Text3D"},
                                         {"text", "0/50"},
                                         {"fontSize", 3.0},
                                         {"color", "#FFFFFF"},
                                         {"sortingLayer", 5},
                                         {"sortingOrder", 3}});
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
    // The objective bar rests just below the screen; each notice slides it up by 5 into view and back.
    Json objective = overlay("ObjectiveDialog", "2D/HUD/objectiveBar", {0.8, 0.8, 1}, 5);
    objective["active"] = true;
    objective["transform"]["position"] = vec({0, -4.0, 0});
    Json objectiveText = hudObject("ObjectiveText", {0, -0.1, 0});
    objectiveText["components"].push_back(Json{{"type", "Text3D"},
                                               {"text", ""},
                                               {"fontSize", 0.3},
                                               {"color", "#FFFFFF"},
                                               {"sortingLayer", 5},
                                               {"sortingOrder", 6}});
    objective["children"].push_back(objectiveText);
    Json check = hudObject("ObjectiveCheck", {2.2, 0, 0}, {0.5, 0.5, 1});
    check["active"] = false;
    check["components"].push_back(sprite("2D/HUD/hitMarker", 6));
    objective["children"].push_back(check);
    overlays["children"].push_back(objective);
    // The checklist rests below the screen too (the HUD takes its resting height at set-up) and slides
    // up to the middle: a backing with one row per kind of route point.
    Json checkList = hudObject("CheckListDialog", {0, -5.0, 0});
    checkList["components"].push_back(sprite("2D/Dialogs/checkList", 5));
    const char* rows[] = {"StartPosition", "GasStation", "RepairShop", "SleepingPoint", "EndingPosition"};
    for (int i = 0; i < 5; ++i) {
        // Rows drawn from 448x96 pictures at 0.55, under the backing's title band.
        Json row = hudObject(rows[i], {0, 0.8 - 0.6 * i, 0}, {0.55, 0.55, 1});
        row["components"].push_back(sprite(std::string("2D/CheckList/") + rows[i], 6));
        checkList["children"].push_back(row);
    }
    overlays["children"].push_back(checkList);
    overlays["children"].push_back(pauseMenu());
    // Draws "Game paused" while the app is in the background or has lost focus; never hidden.
    Json appPaused = object("AppPaused", {0, 0, 0});
    appPaused["components"].push_back(Json{{"type", "AppPaused"}});
    overlays["children"].push_back(appPaused);
    roots.push_back(overlays);

    // Interface buttons: the weapon switch (showing the weapon it switches to) and the run toggle. Their
    // canvas is part of the HUD, so it goes with the HUD while paused and before the briefing's begin.
    Json canvas = object("HudCanvas", {0, 0, 0});
    canvas["components"].push_back(
        Json{{"type", "UiCanvas"}, {"referenceResolution", Json::array({1280, 720})}});
    Json sw = object("SwitchButton", {0, 0, 0});
    sw["components"].push_back(uiRect({1, 0}, {140, 140}, {-420, 120}));
    sw["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/Update/antiair-craft"}});
    sw["components"].push_back(
        Json{{"type", "UiButton"}, {"onClick", Json::array({call(hudScript, "SwitchWeapon")})}});
    canvas["children"].push_back(sw);
    Json run = object("RunButton", {0, 0, 0});
    run["components"].push_back(uiRect({0, 0}, {110, 110}, {90, 90}));
    run["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/GamePlay/Break2"}});
    run["components"].push_back(
        Json{{"type", "UiButton"}, {"onClick", Json::array({call(hudScript, "RunTrain")})}});
    canvas["children"].push_back(run);
    findPath(roots, "HUD")->at("children").push_back(canvas);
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
            group["children"].push_back(solid("FlagPole" + std::to_string(k), "cylinder", "#5A5F66",
                                              at + V3{0, 2.5, 0}, {}, {0.15, 2.5, 0.15}));
            group["children"].push_back(solid("Flag" + std::to_string(k), "cube", colors[level % 5],
                                              at + V3{0.6, 4.4, 0}, {}, {1.2, 0.7, 0.05}));
        }
        levels["children"].push_back(group);
    }
    return levels;
}

} // namespace gen
