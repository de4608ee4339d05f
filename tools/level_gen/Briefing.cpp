// The briefing before a level and the route objectives: the objective screen (a camera on the braked
// train, the level's objective, begin and back), the level controller with each level's route points,
// and, last of all, hiding the roots the briefing brings in on begin.
#include "Gen.h"

#include <algorithm>
#include <cstdio>

namespace gen {

namespace {

/// Where the objective screen sits: on the engine, so its camera rides with the train wherever the
/// level starts. Begin hides it, camera included.
const std::string kScreen = "Train/Engine/ObjectiveScreen";
/// The roots the objective screen hides at load and shows on begin.
const std::string kEnemiesRoot = "Enemies";
const std::string kGunsRoot = "Train/Bogie1/GunMount";
const std::string kHudRoot = "HUD";

/// What a route point stands for: a stop named by one of the level controller's objective sentences,
/// the fuel stop every level passes midway, or the level's end.
enum class Stop { Depot, Station, Sleep, Repair, Gas, End };

/// The route stops of each career level (stored "Level" 1..10), in the order of the level
/// controller's objective sentences for that level.
const std::vector<Stop> kLevelStops[10] = {
    {Stop::Station},
    {Stop::Depot, Stop::Sleep},
    {Stop::Repair, Stop::Station},
    {Stop::Depot, Stop::Station},
    {Stop::Repair, Stop::Depot},
    {Stop::Sleep, Stop::Station},
    {Stop::Depot, Stop::Station},
    {Stop::Repair, Stop::Depot, Stop::Station},
    {Stop::Depot, Stop::Sleep, Stop::Station},
    {Stop::Depot, Stop::Sleep, Stop::Station},
};

struct StopLook {
    const char* name;
    const char* color;
};
StopLook look(Stop s) {
    switch (s) {
    case Stop::Depot:
        return {"FuelDepot", "#FFB300"};
    case Stop::Station:
        return {"FuelStation", "#1E88E5"};
    case Stop::Sleep:
        return {"SleepingPoint", "#E8DFC4"};
    case Stop::Repair:
        return {"RepairShop", "#43A047"};
    case Stop::Gas:
        return {"GasStation", "#FFB300"};
    case Stop::End:
        return {"EndPosition", "#B3261E"};
    }
    return {"Stop", "#FFFFFF"};
}

/// The tag the HUD's progress bar reads when a stop is completed: the depot is where the cargo is
/// loaded, the fuel station where it is unloaded (by the first or second unloading routine, level by
/// level).
std::string tagOf(Stop s, int level) {
    switch (s) {
    case Stop::Depot:
        return "startPosition";
    case Stop::Station:
        return level % 2 == 0 ? "endPosition1" : "endPosition2";
    case Stop::Sleep:
        return "sleepingPosition";
    case Stop::Repair:
        return "repairShop";
    case Stop::Gas:
        return "gasStation";
    case Stop::End:
        return "endPosition";
    }
    return "Untagged";
}

/// A route point beside the track at `node`: a post with a coloured sign, on the right of the route.
Json routePoint(const std::vector<V3>& nodes, int node, const std::string& name, const std::string& tag,
                const char* color) {
    const V3 d = nodes[node + 1] - nodes[node];
    const V3 side{d.z / length(d), 0, -d.x / length(d)};
    Json p = object(name, nodes[node] + side * 4.0, {0, facing(d).y, 0});
    p["tag"] = tag;
    p["children"].push_back(solid("Post", "cylinder", "#5A5F66", {0, 1.5, 0}, {}, {0.15, 1.5, 0.15}));
    p["children"].push_back(solid("Sign", "cube", color, {0, 3.2, 0}, {}, {1.6, 0.8, 0.1}));
    return p;
}

/// The level controller: one child per career level ("Level1" … "Level10", indexed by stored "Level"
/// − 1), each with its "StartPosition" at the level's start node and its route points spread between
/// start and end, the level's end last. The controller shows only the stored level's child, and of it
/// the first route point.
Json levelController(const std::vector<V3>& nodes) {
    Json root = object("LevelController", {0, 0, 0});
    root["components"].push_back(Json{{"type", "LevelController"},
                                      {"isFuelComplete", false},
                                      {"isRepairDone", false},
                                      {"isSleepDone", false},
                                      {"isStartDone", false},
                                      {"isEndDone", false},
                                      {"hudCamera", "HudCamera"}});
    const int last = static_cast<int>(nodes.size()) - 2;
    for (int level = 0; level < 10; ++level) {
        const int start = std::min(kStartNodes[level], last), end = std::min(kEndNodes[level], last);
        Json group = object("Level" + std::to_string(level + 1), {0, 0, 0});
        group["children"].push_back(routePoint(nodes, start, "StartPosition", "startPosition1", "#E8DFC4"));
        std::vector<Stop> stops = kLevelStops[level];
        stops.insert(stops.begin() + static_cast<long>(stops.size() / 2 + 1), Stop::Gas);
        const int count = static_cast<int>(stops.size());
        for (int i = 0; i < count; ++i) {
            const int node = start + (end - start) * (i + 1) / (count + 1);
            const StopLook l = look(stops[static_cast<std::size_t>(i)]);
            group["children"].push_back(
                routePoint(nodes, node, l.name, tagOf(stops[static_cast<std::size_t>(i)], level), l.color));
        }
        const StopLook l = look(Stop::End);
        group["children"].push_back(
            routePoint(nodes, std::max(start, end - 1), l.name, tagOf(Stop::End, level), l.color));
        root["children"].push_back(group);
    }
    return root;
}

/// The objective screen: a screen-space canvas over a camera that looks back at the braked train,
/// the screen's own script and clip (which sounds the horn and brings up the panel), and the panel
/// with the level's objective sentence, begin and back. `enemyRoot` is the enemies' root path, or
/// empty when this scene has none.
Json objectiveScreen(const std::string& enemyRoot) {
    const std::string script = kScreen + ":ObjectiveScreenScript";
    Json screen = object("ObjectiveScreen", {0, 0, 0});
    screen["components"].push_back(
        Json{{"type", "UiCanvas"}, {"referenceResolution", Json::array({1280, 720})}, {"sortOrder", 10}});
    screen["components"].push_back(Json{{"type", "ObjectiveScreenScript"},
                                        {"enemy", enemyRoot.empty() ? Json(nullptr) : Json(enemyRoot)},
                                        {"enviroment2d", kHudRoot},
                                        {"guns", kGunsRoot},
                                        {"ObjectiveScreen", kScreen + "/Panel"},
                                        {"backButton", kScreen + "/Panel/Back"},
                                        {"playButton", kScreen + "/Panel/Begin"},
                                        {"objectiveText", kScreen + "/Panel/Objective:UiText"},
                                        {"bulletCount", nullptr},
                                        {"gunImage", nullptr},
                                        {"audioSource", kScreen + ":AudioSource"},
                                        {"clickSound", "clip:Sounds/click"},
                                        {"trainHorn", "clip:Sounds/horn"},
                                        {"soundManager", "SoundManager:SoundManager"}});
    screen["components"].push_back(Json{
        {"type", "ClipAnimation"}, {"clip", "anim:Briefing/ObjectiveScreen"}, {"playAutomatically", true}});
    screen["components"].push_back(Json{{"type", "AudioSource"}, {"playOnAwake", false}});

    // Ahead of the engine and off to its right, looking back along the train: the gun seat's camera
    // is hidden with the guns until begin.
    const V3 eye{9, 6, 14}, target{0, 1.5, -9};
    Json cam = object("BriefingCamera", eye, facing(target - eye));
    cam["components"].push_back(Json{{"type", "Camera"},
                                     {"fieldOfView", 50.0},
                                     {"farClip", 800.0},
                                     {"isMain", true},
                                     {"layerMask", kWorldLayers}});
    screen["children"].push_back(cam);

    // A dim layer over the whole scene behind the panel.
    Json backdrop = object("Backdrop", {0, 0, 0});
    backdrop["components"].push_back(Json{{"type", "UiRect"},
                                          {"anchorMin", Json::array({0, 0})},
                                          {"anchorMax", Json::array({1, 1})},
                                          {"sizeDelta", Json::array({0, 0})},
                                          {"anchoredPosition", Json::array({0, 0})}});
    backdrop["components"].push_back(Json{{"type", "UiImage"}, {"color", "#0000008C"}});
    screen["children"].push_back(backdrop);

    Json panel = object("Panel", {0, 0, 0});
    panel["active"] = false;
    panel["components"].push_back(uiRect({0.5, 0.5}, {800, 450}));
    panel["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/Dialogs/objectiveScreen"}});
    Json sentence = object("Objective", {0, 0, 0});
    sentence["components"].push_back(uiRect({0.5, 0.5}, {720, 140}, {0, 30}));
    sentence["components"].push_back(
        Json{{"type", "UiText"}, {"text", ""}, {"fontSize", 40}, {"color", "#FFFFFF"}});
    panel["children"].push_back(sentence);
    auto button = [](const std::string& name, const std::string& picture, double x, Json onClick) {
        Json b = object(name, {0, 0, 0});
        b["components"].push_back(uiRect({0.5, 0.5}, {240, 84}, {x, -150}));
        b["components"].push_back(Json{{"type", "UiImage"}, {"sprite", "sprite:2D/Buttons/" + picture}});
        b["components"].push_back(Json{{"type", "UiButton"}, {"onClick", onClick}});
        return b;
    };
    // Begin brings in the guns, the enemies and the HUD, then releases the train's brake (the train
    // stands braked until now) and hands the level controller its sentences.
    panel["children"].push_back(button("Begin", "begin", 160,
                                       Json::array({call(script, "beginButtonClicked"),
                                                    call("HudCamera:HudCameraScript", "startTrainOnStart"),
                                                    call("LevelController:LevelController", "initTexts")})));
    Json back = call(script, "backButtonClicked");
    back["arg"] = kScreen + "/Panel/Back";
    panel["children"].push_back(button("Back", "back", -160, Json::array({back})));
    screen["children"].push_back(panel);
    return screen;
}

/// Hides a root the objective screen shows on begin; says so when the scene has no such object.
void hide(Json& roots, const std::string& path) {
    if (Json* o = findPath(roots, path))
        (*o)["active"] = false;
    else
        std::fprintf(stderr, "level_gen: no %s to hide behind the briefing\n", path.c_str());
}

} // namespace

void addBriefing(Json& roots, const std::vector<V3>& nodes) {
    roots.push_back(levelController(nodes));
    // The enemies' root may not be part of this scene yet: the screen then shows what there is.
    const std::string enemyRoot = findPath(roots, kEnemiesRoot) ? kEnemiesRoot : std::string();
    if (Json* engine = findPath(roots, "Train/Engine"))
        (*engine)["children"].push_back(objectiveScreen(enemyRoot));
    if (!enemyRoot.empty()) hide(roots, enemyRoot);
    hide(roots, kGunsRoot);
    hide(roots, kHudRoot);
}

} // namespace gen
