// Helicopters, planes and paratroopers, and the scene pieces they fly through: their waypoint paths,
// the planes' firing zones, the paratroopers' release points, the blast zones past the ends of the
// rides and the inside-attack camera.
//
// Every air unit flies over its level's stretch of the route. Paratroopers drop beside the track ahead
// of the train and land well within the main gun's reach (about 50 units out, a few degrees below the
// gun); helicopters hover and planes circle 40 or more units to the side, where the anti-aircraft gun
// (20 units up and 35 back on its mount) reaches them inside its turning limits.
#include "Gen.h"

#include <algorithm>

namespace gen {
namespace {

/// The train's speed (units per second, as main.cpp sets it) and the gun seat's distance behind the
/// engine, used to time the paratroopers' drops against the ride.
constexpr double kTrainSpeed = 8.0;
constexpr double kSeatBehindEngine = 9.0;
/// In level 4 the enemy manager drops the paratroopers on a timer from the level's start, and the
/// train may stand at its start for up to 3 s before riding on: the drops are timed for half of that,
/// so the paratroopers land within reach however long the train stands.
constexpr double kStartWaitSeconds = 1.5;

/// Route nodes at which the engine passes the release points of levels 1 and 2.
constexpr int kReleaseNodes[2] = {10, 14};
/// A paratrooper drops this high over its landing spot, for this many seconds.
constexpr double kDropHeight = 30.0;
constexpr double kDropSeconds = 5.0;
/// Seconds between two releases (the release point's and the enemy manager's delay).
constexpr double kReleaseGap = 1.0;
/// How far ahead of the gun seat a paratrooper lands, in route nodes.
constexpr double kLandAhead = 13.0;


/// A point `side` units right of the rail at `node` (negative: left), `up` units above the rail.
V3 beside(const std::vector<V3>& nodes, double node, double side, double up) {
    const Spot s = spotAt(nodes, node);
    return s.at + s.right * side + V3{0, up, 0};
}

/// The ground beside the track lies this far below the rail.
constexpr double kGround = -0.8;

std::string unitName(const char* kind, int level, int index) {
    return std::string(kind) + std::to_string(level + 1) + "_" + std::to_string(index);
}
std::string unitPath(const char* kind, int level, int index) {
    return "Enemies/Level" + std::to_string(level + 1) + "/" + unitName(kind, level, index);
}
std::string pathOf(const char* kind, int level, int index) { return "AirPaths/" + unitName(kind, level, index); }

Json box(V3 center, V3 size, bool trigger = false) {
    Json b{{"type", "BoxCollider"}, {"center", vec(center)}, {"size", vec(size)}};
    if (trigger) b["isTrigger"] = true;
    return b;
}
Json deathClip(const std::string& clip) {
    return Json{{"type", "ClipAnimation"},
                {"clip", nullptr},
                {"clips", Json::array({"anim:Enemies/" + clip})},
                {"playAutomatically", false}};
}
Json enemy(double range, int hitPower, double delay, bool missiles, const std::string& gun) {
    return Json{{"type", "Enemy"},
                {"shootingRange", range},
                {"hitPower", hitPower},
                {"delayBetweenShoot", delay},
                {"life", 100},
                {"externalGun", gun.empty() ? Json(nullptr) : Json(gun)},
                {"isMissile", missiles},
                {"isTankMissile", false},
                {"shootingNotAllowed", true}};
}
Json mover(const std::string& path, double speed, bool orient, int loop, bool onStart) {
    return Json{{"type", "PathMover"},
                {"path", path},
                {"speed", round3(speed)},
                {"orientToPath", orient},
                {"loopType", loop},
                {"moveOnStart", onStart}};
}
/// The red lamp an enemy lights while it fires at the player.
Json warning(V3 at) {
    Json w = solid("warning", "sphere", "#E53935", at, {}, {0.45, 0.45, 0.45});
    w["active"] = false;
    return w;
}

// ---- where each unit flies ----

/// Paratroopers of the two levels released from points on the route, as the enemy manager lists them.
constexpr int kReleasedParatroopers[2] = {3, 3};

/// Node and side of paratrooper `index`'s landing spot.
struct Landing {
    double node, side;
};
Landing landing(int level, int index) {
    // The gun seat's node when the paratrooper lands, counted from when the engine passes the release
    // point; in level 4 from the level's start.
    double seatNode;
    const double landsAfter = kReleaseGap * (index + 1) + kDropSeconds;
    if (level == 3) {
        seatNode = kStartNodes[3] - kSeatBehindEngine / kSpacing + std::max(0.0, landsAfter - kStartWaitSeconds) * kTrainSpeed / kSpacing;
    } else {
        seatNode = kReleaseNodes[level] - kSeatBehindEngine / kSpacing + landsAfter * kTrainSpeed / kSpacing;
    }
    const double sides[3] = {16.0, -18.0, 20.0};
    return {seatNode + kLandAhead, sides[index % 3]};
}

std::vector<V3> paratrooperPath(const std::vector<V3>& nodes, int level, int index) {
    const Landing l = landing(level, index);
    const V3 ground = beside(nodes, l.node, l.side, kGround);
    // Drifting in from further out and ahead as it comes down.
    const V3 top = beside(nodes, l.node + 2.0, l.side * 1.4, kGround + kDropHeight);
    return {top, ground};
}

/// A helicopter comes in high from far ahead and hovers beside the track, 40 units out.
std::vector<V3> helicopterPath(const std::vector<V3>& nodes, int level, int index) {
    const double start = kStartNodes[level];
    const double hoverNode = start + (index == 0 ? 24.0 : 30.0);
    const double side = index == 0 ? 40.0 : -42.0;
    const double up = index == 0 ? 16.0 : 18.0;
    return {beside(nodes, hoverNode + 26.0, side * 2.4, up + 30.0), beside(nodes, hoverNode + 12.0, side * 1.6, up + 14.0),
            beside(nodes, hoverNode, side, up)};
}

/// A plane circles a long oval beside its level's stretch: towards the train on its inner leg, 40
/// units out, away on the outer leg. The second plane flies on the left and starts on its outer leg.
struct Circuit {
    std::vector<V3> points;
    V3 startFiring, stopFiring;
};
Circuit planeCircuit(const std::vector<V3>& nodes, int level, int index) {
    const double s = kStartNodes[level], e = kEndNodes[level];
    const double sign = index == 0 ? 1.0 : -1.0;
    const double up = index == 0 ? 24.0 : 30.0;
    const double inner = 40.0 * sign, outer = 120.0 * sign, turn = 80.0 * sign;
    std::vector<V3> p = {beside(nodes, e + 4, inner, up),  beside(nodes, s + 16, inner, up),
                         beside(nodes, s + 8, turn, up),   beside(nodes, s + 16, outer, up),
                         beside(nodes, e + 4, outer, up),  beside(nodes, e + 12, turn, up)};
    if (index == 1) std::rotate(p.begin(), p.begin() + 3, p.end());
    return {p, beside(nodes, e - 2, inner, up), beside(nodes, s + 22, inner, up)};
}

Json waypoints(const std::string& name, const std::vector<V3>& points) {
    Json path = object(name, {0, 0, 0});
    for (std::size_t i = 0; i < points.size(); ++i)
        path["children"].push_back(object("Waypoint" + std::to_string(i), points[i]));
    return path;
}
/// The paths (and plane firing zones) of the units made so far, written out by addAirRoots: every unit
/// gets its path, whichever units the level groups ask for.
struct PendingPath {
    std::string name;
    std::vector<V3> points;
    bool plane = false;
    V3 startFiring, stopFiring;
};
std::vector<PendingPath>& pendingPaths() {
    static std::vector<PendingPath> paths;
    return paths;
}

double pathLength(const std::vector<V3>& p) {
    double total = 0;
    for (std::size_t i = 1; i < p.size(); ++i) total += length(p[i] - p[i - 1]);
    return total;
}

/// A soldier standing: legs, body, head, helmet and rifle (the landed paratrooper).
void soldier(Json& into, const char* uniform) {
    into["children"].push_back(solid("LegL", "capsule", uniform, {-0.14, 0.4, 0}, {}, {0.22, 0.42, 0.22}));
    into["children"].push_back(solid("LegR", "capsule", uniform, {0.14, 0.4, 0}, {}, {0.22, 0.42, 0.22}));
    into["children"].push_back(solid("Body", "capsule", "#6B5B3A", {0, 1.15, 0}, {}, {0.55, 0.45, 0.4}));
    into["children"].push_back(solid("Head", "sphere", "#D2A679", {0, 1.68, 0}, {}, {0.3, 0.3, 0.3}));
    into["children"].push_back(solid("Helmet", "sphere", "#4A3F2A", {0, 1.76, 0}, {}, {0.36, 0.2, 0.36}));
}

} // namespace

Json paratrooperUnit(const std::vector<V3>& nodes, int level, int index) {
    const std::vector<V3> path = paratrooperPath(nodes, level, index);
    pendingPaths().push_back({unitName("Paratrooper", level, index), path});
    Json o = object(unitName("Paratrooper", level, index), path.front());
    o["tag"] = "EnemyParatroop";
    o["components"].push_back(enemy(75.0, 2, 2.5, false, ""));
    o["components"].push_back(box({0, 0.95, 0}, {0.9, 1.9, 0.9}));
    o["components"].push_back(Json{{"type", "paratroops"}});
    o["components"].push_back(mover(pathOf("Paratrooper", level, index), pathLength(path) / kDropSeconds, false, 0, false));

    // 1: the parachute, with the soldier hanging under it; shots through it reach the paratrooper.
    Json chute = object("Parachute", {0, 0, 0});
    chute["tag"] = "EnemyParachute";
    chute["components"].push_back(deathClip("ChuteDeath"));
    chute["components"].push_back(box({0, 4.6, 0}, {4.4, 1.6, 4.4}));
    Json canopy = solid("Canopy", "sphere", "#E8DFC4", {0, 4.6, 0}, {}, {4.4, 1.4, 4.4});
    canopy["children"].push_back(solid("Stripe", "sphere", "#B3261E", {0, 0.05, 0}, {}, {0.5, 1.02, 1.02}));
    chute["children"].push_back(canopy);
    for (int k = 0; k < 4; ++k) {
        const double x = k % 2 ? 1.6 : -1.6, z = k < 2 ? 1.6 : -1.6;
        chute["children"].push_back(solid("Cord" + std::to_string(k), "cylinder", "#3A3A3A",
                                          {x * 0.5, 3.0, z * 0.5}, {z > 0 ? 25.0 : -25.0, 0, x > 0 ? -25.0 : 25.0},
                                          {0.04, 1.6, 0.04}));
    }
    Json hanging = object("Hanging", {0, 0, 0});
    soldier(hanging, "#6B5B3A");
    chute["children"].push_back(hanging);
    o["children"].push_back(chute);

    // 2: the soldier on the ground, shown on landing, rifle raised.
    Json landed = object("Landed", {0, 0, 0});
    landed["active"] = false;
    landed["components"].push_back(deathClip("TroopDeath"));
    soldier(landed, "#6B5B3A");
    landed["children"].push_back(solid("Rifle", "cube", "#2B2B2B", {0.18, 1.2, 0.35}, {}, {0.08, 0.1, 0.95}));
    o["children"].push_back(landed);

    // 3: the muzzle.
    o["children"].push_back(object("Muzzle", {0.18, 1.2, 0.85}));
    return o;
}

Json helicopterUnit(const std::vector<V3>& nodes, int level, int index) {
    const std::vector<V3> path = helicopterPath(nodes, level, index);
    pendingPaths().push_back({unitName("Helicopter", level, index), path});
    Json o = object(unitName("Helicopter", level, index), path.front());
    o["tag"] = "EnemyHeli";
    // The nose gun turns to the player while the helicopter flies; at the end of its path the whole
    // helicopter does.
    o["components"].push_back(enemy(110.0, 3, 1.5, false, unitPath("Helicopter", level, index) + "/Model/Gun"));
    o["components"].push_back(box({0, 0, 0}, {3.2, 2.8, 8.0}));
    o["components"].push_back(Json{{"type", "Helicopter"}});
    o["components"].push_back(mover(pathOf("Helicopter", level, index), 14.0, true, 0, true));

    Json m = object("Model", {0, 0, 0});
    m["components"].push_back(deathClip("HeliDeath"));
    m["children"].push_back(solid("Cabin", "sphere", "#4B5A3A", {0, 0, 0.6}, {}, {2.6, 2.3, 4.2}));
    m["children"].push_back(solid("Canopy", "sphere", "#4A6A80", {0, 0.3, 2.2}, {}, {1.7, 1.3, 1.4}));
    m["children"].push_back(solid("Boom", "cube", "#4B5A3A", {0, 0.4, -3.2}, {}, {0.5, 0.5, 4.4}));
    m["children"].push_back(solid("Fin", "cube", "#3E4A30", {0, 1.1, -5.2}, {}, {0.15, 1.4, 0.8}));
    m["children"].push_back(solid("TailRotor", "cube", "#222222", {0.3, 1.2, -5.2}, {}, {0.05, 1.8, 0.2}));
    m["children"].push_back(solid("Mast", "cylinder", "#2B2B2B", {0, 1.35, 0.4}, {}, {0.2, 0.25, 0.2}));
    m["children"].push_back(solid("RotorA", "cube", "#222222", {0, 1.6, 0.4}, {}, {9.0, 0.06, 0.35}));
    m["children"].push_back(solid("RotorB", "cube", "#222222", {0, 1.6, 0.4}, {0, 90, 0}, {9.0, 0.06, 0.35}));
    for (double x : {-0.9, 0.9})
        m["children"].push_back(solid(x < 0 ? "SkidL" : "SkidR", "cube", "#2B2B2B", {x, -1.35, 0.4}, {}, {0.12, 0.12, 3.6}));
    Json gun = object("Gun", {0, -0.9, 2.4});
    gun["children"].push_back(solid("Barrel", "cylinder", "#2B2B2B", {0, 0, 0.5}, {90, 0, 0}, {0.14, 0.6, 0.14}));
    m["children"].push_back(gun);
    o["children"].push_back(m);
    o["children"].push_back(object("Muzzle", {0, -0.9, 3.4}));
    o["children"].push_back(warning({0, 2.0, 0.6}));
    return o;
}

Json planeUnit(const std::vector<V3>& nodes, int level, int index) {
    const Circuit c = planeCircuit(nodes, level, index);
    pendingPaths().push_back({unitName("Plane", level, index), c.points, true, c.startFiring, c.stopFiring});
    Json o = object(unitName("Plane", level, index), c.points.front());
    o["tag"] = "EnemyPlane";
    // The missile pod under the nose turns to the player; the plane keeps to its heading.
    o["components"].push_back(enemy(140.0, 4, 2.5, true, unitPath("Plane", level, index) + "/Model/Gun"));
    o["components"].push_back(box({0, 0, 0}, {10.0, 2.0, 8.0}));
    // A kinematic body: the plane is moved by its path and meets the firing zones' triggers.
    o["components"].push_back(Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}});
    o["components"].push_back(Json{{"type", "Aeroplane"}});
    o["components"].push_back(mover(pathOf("Plane", level, index), 28.0, true, 1, true));

    Json m = object("Model", {0, 0, 0});
    m["components"].push_back(deathClip("PlaneDeath"));
    m["children"].push_back(solid("Fuselage", "cylinder", "#7D858C", {0, 0, 0}, {90, 0, 0}, {1.1, 3.8, 1.1}));
    m["children"].push_back(solid("Nose", "sphere", "#5A5F66", {0, 0, 3.8}, {}, {1.0, 1.0, 1.4}));
    m["children"].push_back(solid("Cockpit", "sphere", "#4A6A80", {0, 0.55, 1.8}, {}, {0.8, 0.6, 1.6}));
    m["children"].push_back(solid("Wings", "cube", "#6B737A", {0, -0.1, 0.4}, {}, {10.0, 0.15, 2.2}));
    m["children"].push_back(solid("Tailplane", "cube", "#6B737A", {0, 0.1, -3.4}, {}, {3.6, 0.12, 1.0}));
    m["children"].push_back(solid("Fin", "cube", "#6B737A", {0, 0.9, -3.4}, {}, {0.14, 1.6, 1.0}));
    m["children"].push_back(solid("Roundel", "cylinder", "#B3261E", {3.6, 0.0, 0.4}, {}, {0.9, 0.09, 0.9}));
    for (double x : {-2.6, 2.6})
        m["children"].push_back(
            solid(x < 0 ? "PylonL" : "PylonR", "cylinder", "#3A3F45", {x, -0.4, 0.6}, {90, 0, 0}, {0.25, 0.9, 0.25}));
    Json gun = object("Gun", {0, -0.7, 2.2});
    gun["children"].push_back(solid("Pod", "cylinder", "#2B2B2B", {0, 0, 0.3}, {90, 0, 0}, {0.3, 0.5, 0.3}));
    m["children"].push_back(gun);
    o["children"].push_back(m);
    o["children"].push_back(object("Muzzle", {0, -0.7, 2.9}));
    o["children"].push_back(warning({0, 1.0, 1.0}));
    return o;
}

namespace {

/// The free mode repeats its loop to the career route's length: a point placed by career node there can
/// land on the loop's own track, so only the career route gets the blast zones.
bool repeatsItself(const std::vector<V3>& nodes) {
    for (std::size_t i = 1; i < nodes.size(); ++i)
        if (length(nodes[i] - nodes[0]) < 1e-9) return true;
    return false;
}

Json releasePoint(const std::vector<V3>& nodes, int level) {
    const int node = kReleaseNodes[level];
    const Spot s = spotAt(nodes, node);
    Json p = object("ReleasePoint" + std::to_string(level + 1), s.at, {0, facing(s.forward).y, 0});
    Json troops = Json::array();
    for (int i = 0; i < kReleasedParatroopers[level]; ++i) troops.push_back(unitPath("Paratrooper", level, i));
    p["components"].push_back(Json{{"type", "TroopsEnabler"}, {"troops", troops}, {"troopersStartFallingDown", false}});
    // Across the track, so the engine's collider runs through it.
    p["components"].push_back(box({0, 2.0, 0}, {10.0, 8.0, 6.0}, true));
    // A smoke flare beside the track marks the drop zone.
    Json flare = object("Flare", {4.5, 0, 0});
    flare["children"].push_back(solid("Post", "cylinder", "#5A5F66", {0, 0.8, 0}, {}, {0.12, 0.8, 0.12}));
    flare["children"].push_back(solid("Light", "sphere", "#FF7043", {0, 1.7, 0}, {}, {0.35, 0.35, 0.35}));
    flare["components"].push_back(Json{{"type", "ParticleEmitter"},
                                       {"rate", 8.0},
                                       {"lifetime", 2.5},
                                       {"speed", 1.5},
                                       {"spreadAngle", 12.0},
                                       {"startSize", 0.6},
                                       {"endSize", 2.2},
                                       {"startColor", "#FF7043C0"},
                                       {"endColor", "#9E9E9E00"},
                                       {"gravity", -0.3},
                                       {"looping", true},
                                       {"playOnAwake", true},
                                       {"maxParticles", 40}});
    p["children"].push_back(flare);
    return p;
}

/// Mined track past a level's end: if a train ever rode on beyond its stop it would blow up there.
Json blastZone(const std::vector<V3>& nodes, const std::string& name, int node) {
    const Spot s = spotAt(nodes, node);
    Json z = object(name, s.at, {0, facing(s.forward).y, 0});
    z["components"].push_back(Json{{"type", "BlastManager"}});
    z["components"].push_back(box({0, 2.0, 0}, {8.0, 6.0, 4.0}, true));
    z["children"].push_back(solid("Barricade", "cube", "#B3261E", {0, 0.9, 0}, {}, {4.0, 0.5, 0.3}));
    z["children"].push_back(solid("Stripe", "cube", "#E8DFC4", {0, 0.9, 0.02}, {}, {1.0, 0.52, 0.3}));
    for (double x : {-2.6, 2.6})
        z["children"].push_back(solid(x < 0 ? "BarrelL" : "BarrelR", "cylinder", "#8C2A1E", {x, 0.5, 0}, {}, {0.8, 0.5, 0.8}));
    return z;
}

} // namespace

void addAirRoots(Json& roots, const std::vector<V3>& nodes) {
    // The release points' parent: the enemy manager switches on the current level's point, if any.
    Json enabler = object("ParatroopEnabler", {0, 0, 0});
    for (int level = 0; level < 2; ++level) enabler["children"].push_back(releasePoint(nodes, level));
    roots.push_back(enabler);

    // The air units' waypoint paths, and the zones where planes open and cease fire.
    Json paths = object("AirPaths", {0, 0, 0});
    Json zones = object("PlaneZones", {0, 0, 0});
    for (const PendingPath& p : pendingPaths()) {
        paths["children"].push_back(waypoints(p.name, p.points));
        if (!p.plane) continue;
        for (const auto& [tag, at] : {std::pair<const char*, V3>{"PlaneStartFiring", p.startFiring},
                                      std::pair<const char*, V3>{"PlaneStopFiring", p.stopFiring}}) {
            Json zone = object(std::string(tag) + "_" + p.name, at);
            zone["tag"] = tag;
            zone["components"].push_back(box({0, 0, 0}, {30.0, 30.0, 30.0}, true));
            zones["children"].push_back(zone);
        }
    }
    pendingPaths().clear();
    roots.push_back(paths);
    roots.push_back(zones);

    // Past the stops of the rides that end at nodes 82, 220 and 360; no level rides through these.
    if (!repeatsItself(nodes)) {
        Json blasts = object("BlastZones", {0, 0, 0});
        blasts["children"].push_back(blastZone(nodes, "BlastZone1", 85));
        blasts["children"].push_back(blastZone(nodes, "BlastZone2", 224));
        blasts["children"].push_back(blastZone(nodes, "BlastZone3", 364));
        roots.push_back(blasts);
    }

    // The camera inside the engine's cab, off during the ride; a hit while it is on shakes the view more.
    Json inside = object("AttackInsideCamera", {0, 3.3, -2.6});
    inside["components"].push_back(Json{{"type", "Camera"},
                                        {"enabled", false},
                                        {"fieldOfView", 70.0},
                                        {"farClip", 800.0},
                                        {"isMain", false},
                                        {"layerMask", kWorldLayers}});
    if (Json* engineCar = findPath(roots, "Train/Engine")) (*engineCar)["children"].push_back(inside);
    else roots.push_back(inside);
}

} // namespace gen
