// Shared pieces of the scene generator: small vector maths, the route's shape, JSON object builders,
// the HUD layer and the scene paths other builders refer to.
#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace gen {

using Json = nlohmann::ordered_json;

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline V3 operator-(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline V3 operator*(V3 a, double s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline double length(V3 a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

inline constexpr double kPi = 3.14159265358979323846;
/// Number of route nodes and the spacing between them along the route, in units.
inline constexpr int kNodes = 400;
inline constexpr double kSpacing = 4.0;
/// Start node of each career level (0-based level number), where its start location sits.
inline constexpr int kStartNodes[10] = {0, 0, 41, 41, 124, 44, 162, 271, 0, 41};
/// Node at which each career level's ride ends (the train controller's stop table).
inline constexpr int kEndNodes[10] = {80, 80, 82, 82, 162, 82, 220, 360, 41, 82};
/// Node ranges carried over a valley on a bridge.
inline constexpr int kBridges[2][2] = {{60, 74}, {300, 316}};

inline double round3(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r; // no "-0"
}
inline Json vec(V3 v) {
    return Json::array({round3(v.x), round3(v.y), round3(v.z)});
}
inline double wrap(double deg) {
    deg = std::fmod(deg, 360.0);
    return deg < 0 ? deg + 360.0 : deg;
}

/// The route's ground plan: control points in the x-z plane (units), joined by a Catmull-Rom curve.
inline const std::vector<V3> kControl = {
    {0, 0, -40},   {0, 0, 0},     {0, 0, 160},   {40, 0, 300},  {160, 0, 360},  {300, 0, 330},
    {380, 0, 220}, {380, 0, 80},  {440, 0, -40}, {560, 0, -60}, {640, 0, 40},   {640, 0, 200},
    {600, 0, 340}, {640, 0, 460}, {760, 0, 520}, {900, 0, 520}, {1000, 0, 600}, {1040, 0, 700},
};

inline V3 catmull(V3 p0, V3 p1, V3 p2, V3 p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0 + (p2 - p0) * t + (p0 * 2.0 - p1 * 5.0 + p2 * 4.0 - p3) * t2 +
            (p1 * 3.0 - p0 - p2 * 3.0 + p3) * t3) *
           0.5;
}

/// Height of the rail above the plain at distance `s` along the route: rolling hills, level on bridges.
inline double railHeight(double s) {
    return 4.0 * std::sin(s / 190.0) + 2.0 * std::sin(s / 71.0 + 1.0) + 6.0;
}

inline std::vector<V3> layRoute() {
    std::vector<V3> dense;
    for (std::size_t i = 1; i + 2 < kControl.size(); ++i)
        for (int k = 0; k < 200; ++k)
            dense.push_back(
                catmull(kControl[i - 1], kControl[i], kControl[i + 1], kControl[i + 2], k / 200.0));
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
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i].y = railHeight(kSpacing * static_cast<double>(i));
    return nodes;
}

/// Euler angles (degrees) that turn +z along `d`.
inline V3 facing(V3 d) {
    const double h = std::sqrt(d.x * d.x + d.z * d.z);
    return {wrap(-std::atan2(d.y, h) * 180.0 / kPi), wrap(std::atan2(d.x, d.z) * 180.0 / kPi), 0};
}

inline Json object(const std::string& name, V3 pos, V3 rot = {}, V3 scale = {1, 1, 1}) {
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
inline Json mesh(const std::string& kind, const std::string& color) {
    return Json{{"type", "MeshDrawer"}, {"mesh", kind}, {"color", color}};
}
inline Json solid(const std::string& name, const std::string& kind, const std::string& color, V3 pos, V3 rot,
                  V3 scale) {
    Json o = object(name, pos, rot, scale);
    o["components"].push_back(mesh(kind, color));
    return o;
}

/// Cheap deterministic hash in [0, 1) for scenery placement.
inline double hash01(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0x1000000);
}

/// The HUD lives on its own layer, seen only by the orthographic HUD camera drawn over the world, and far
/// below the route so no world camera or shot ray ever meets it.
inline constexpr int kHudLayer = 5;
inline constexpr int kWorldLayers = ~(1 << kHudLayer);
inline constexpr double kHudY = -500.0;

inline Json hudObject(const std::string& name, V3 pos, V3 scale = {1, 1, 1}) {
    Json o = object(name, pos, {}, scale);
    o["layer"] = kHudLayer;
    return o;
}
inline Json sprite(const std::string& path, int order) {
    return Json{
        {"type", "SpriteDrawer"}, {"sprite", "sprite:" + path}, {"sortingLayer", 5}, {"sortingOrder", order}};
}
/// A HUD sprite control the HUD camera's tap rays find: its collider covers the sprite (pixels / 100).
inline Json hudButton(const std::string& name, const std::string& path, double pixels, V3 pos, double scale) {
    Json o = hudObject(name, pos, {scale, scale, 1});
    o["components"].push_back(sprite(path, 3));
    o["components"].push_back(
        Json{{"type", "BoxCollider"}, {"size", Json::array({pixels / 100.0, pixels / 100.0, 0.1})}});
    return o;
}
/// A bar whose fill the HUD scales along x: the named object sits at the bar's left end and the fill
/// hangs to its right, so a smaller x scale shortens the bar towards its left end.
inline Json hudBar(const std::string& name, const std::string& kind, V3 pos) {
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
inline Json uiRect(V3 anchor, V3 size, V3 offset = {}) {
    return Json{{"type", "UiRect"},
                {"anchorMin", Json::array({anchor.x, anchor.y})},
                {"anchorMax", Json::array({anchor.x, anchor.y})},
                {"sizeDelta", Json::array({size.x, size.y})},
                {"anchoredPosition", Json::array({offset.x, offset.y})}};
}
inline Json call(const std::string& target, const std::string& method) {
    return Json{{"target", target}, {"method", method}};
}

inline bool onBridge(int node) {
    for (const auto& b : kBridges)
        if (node >= b[0] && node <= b[1]) return true;
    return false;
}

/// Scene paths of the gun seat on the train: the mount (moved when the weapon switches), the gun position
/// under it (its default clip is the firing recoil) and the player object on that.
inline const std::string kSeat = "Train/Bogie1/GunMount/PlayerPosition";
inline const std::string kPlayer = kSeat + "/Player";
inline const std::string kGuns = kPlayer + "/Guns";

/// One route position: a point at a fractional node index, the route's direction there and the ground
/// to its right (both level).
struct Spot {
    V3 at;
    V3 forward; // along the route, level
    V3 right;   // to the right of the route, level
};

inline Spot spotAt(const std::vector<V3>& nodes, double node) {
    const int last = static_cast<int>(nodes.size()) - 1;
    int i = static_cast<int>(std::floor(node));
    i = std::max(0, std::min(i, last - 1));
    const double f = std::max(0.0, std::min(1.0, node - i));
    const V3 a = nodes[static_cast<std::size_t>(i)], b = nodes[static_cast<std::size_t>(i + 1)];
    V3 d = b - a;
    d.y = 0;
    const double len = length(d);
    const V3 fwd = len > 0 ? d * (1.0 / len) : V3{0, 0, 1};
    return {a + (b - a) * f, fwd, {fwd.z, 0, -fwd.x}};
}

/// Finds the object at a slash-separated path of object names among `roots`, or nullptr.
Json* findPath(Json& roots, const std::string& path);

// ---- builders, one file each ----
/// The gun seat on the first bogie (Weapons.cpp).
Json gunSeat();
/// The HUD camera, HUD sprites, overlays and interface canvas, appended to `roots` (Hud.cpp).
void buildHud(Json& roots);
/// One inactive scenery group per level (Hud.cpp).
Json levelObject(const std::vector<V3>& nodes);

/// The enemy manager with the ten level groups, the enemy counter and what they share (Enemies.cpp).
void addEnemies(Json& roots, const std::vector<V3>& nodes);

/// Air units and paratroopers of a level group, each a complete enemy ready to be a child of the group
/// of `level` (0-based), `index` counting that kind within the level (AirUnits.cpp).
Json helicopterUnit(const std::vector<V3>& nodes, int level, int index);
Json planeUnit(const std::vector<V3>& nodes, int level, int index);
Json paratrooperUnit(const std::vector<V3>& nodes, int level, int index);
/// The roots the air units need: the paratrooper release points ("ParatroopEnabler"), plane firing
/// zones, blast zones and the "AttackInsideCamera" (AirUnits.cpp).
void addAirRoots(Json& roots, const std::vector<V3>& nodes);

/// The briefing before a level: objective screen, pause menu content, objective bar, checklist and the
/// level controller's route points; runs last, so it can hide roots the other builders made (Briefing.cpp).
void addBriefing(Json& roots, const std::vector<V3>& nodes);

} // namespace gen
