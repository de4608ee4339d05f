// The enemies of the ten career levels: the enemy manager and its level groups, the enemy counter, and
// the roads the enemy cars drive along.
//
// Every level's enemies stand or drive beside that level's stretch of the railway, between its start and
// end nodes, so the player meets them while riding: each comes within its shooting range (and within the
// gun's reach, in front of the gun and well inside its turning limits) while the train still has time
// for the level's win to land before the end of the ride. Models are built from primitives.
#include "Gen.h"

namespace gen {
namespace {

/// Where the gun ray can reach: enemies start firing within these distances of the player, and are
/// then far enough from the gun for its shot ray (which starts at the crosshair, 30 units out).
constexpr double kTroopRange = 70.0;
constexpr double kCarRange = 70.0;
constexpr double kTankRange = 80.0;


/// A point `side` units to the right of the route at `node` (negative: left), on the ground.
V3 beside(const std::vector<V3>& nodes, double node, double side) {
    const Spot s = spotAt(nodes, node);
    return s.at + s.right * side + V3{0, -0.8, 0};
}

/// The rotation that faces the rail at `node` from a point `side` units beside it.
V3 facingRail(const std::vector<V3>& nodes, double node, double side) {
    const Spot s = spotAt(nodes, node);
    return {0, facing(s.right * (side > 0 ? -1.0 : 1.0)).y, 0};
}

Json enemyComponent(double range, int hitPower, double delay, bool tankShells, const std::string& turret) {
    Json e{{"type", "Enemy"},
           {"shootingRange", range},
           {"hitPower", hitPower},
           {"delayBetweenShoot", delay},
           {"life", 100},
           {"externalGun", turret.empty() ? Json(nullptr) : Json(turret)},
           {"isMissile", false},
           {"isTankMissile", tankShells},
           {"shootingNotAllowed", false}};
    return e;
}
Json box(V3 center, V3 size) {
    return Json{{"type", "BoxCollider"}, {"center", vec(center)}, {"size", vec(size)}};
}
/// The first child of every enemy: its model, which plays the kind's "Death" clip.
Json model(const std::string& deathClip) {
    Json m = object("Model", {0, 0, 0});
    m["components"].push_back(Json{{"type", "ClipAnimation"},
                                   {"clip", nullptr},
                                   {"clips", Json::array({"anim:Enemies/" + deathClip})},
                                   {"playAutomatically", false}});
    return m;
}
/// The red lamp an enemy lights while it fires at the player.
Json warning(V3 at) {
    Json w = solid("warning", "sphere", "#E53935", at, {}, {0.45, 0.45, 0.45});
    w["active"] = false;
    return w;
}

/// A soldier standing beside the track with a rifle: legs, body, head and helmet, and the rifle held
/// across the chest. He turns as a whole to face the player.
Json troop(const std::string& name, V3 at, V3 rot) {
    Json o = object(name, at, rot);
    o["tag"] = "EnemyTroop";
    o["components"].push_back(enemyComponent(kTroopRange, 2, 2.0, false, ""));
    o["components"].push_back(box({0, 0.95, 0}, {0.9, 1.9, 0.9}));
    Json m = model("TroopDeath");
    m["children"].push_back(solid("LegL", "capsule", "#4B5320", {-0.14, 0.4, 0}, {}, {0.22, 0.42, 0.22}));
    m["children"].push_back(solid("LegR", "capsule", "#4B5320", {0.14, 0.4, 0}, {}, {0.22, 0.42, 0.22}));
    m["children"].push_back(solid("Body", "capsule", "#556B2F", {0, 1.15, 0}, {}, {0.55, 0.45, 0.4}));
    m["children"].push_back(solid("Head", "sphere", "#D2A679", {0, 1.68, 0}, {}, {0.3, 0.3, 0.3}));
    m["children"].push_back(solid("Helmet", "sphere", "#3B4A1E", {0, 1.76, 0}, {}, {0.36, 0.2, 0.36}));
    m["children"].push_back(solid("Rifle", "cube", "#2B2B2B", {0.18, 1.2, 0.35}, {}, {0.08, 0.1, 0.95}));
    o["children"].push_back(m);
    o["children"].push_back(object("Muzzle", {0.18, 1.2, 0.85}));
    o["children"].push_back(warning({0, 2.15, 0}));
    return o;
}

/// An armed pickup: cab and bed on four wheels, with a machine gun on the bed that turns to the player
/// while the car keeps its heading along its road.
Json car(const std::string& name, V3 at, V3 rot, const std::string& gunPath, const std::string& road, double speed) {
    Json o = object(name, at, rot);
    o["tag"] = "EnemyCar";
    o["components"].push_back(enemyComponent(kCarRange, 3, 1.5, false, gunPath));
    o["components"].push_back(box({0, 1.0, 0}, {2.2, 1.8, 4.4}));
    o["components"].push_back(Json{{"type", "Way_Points"},
                                   {"path", road + ":PathWay"},
                                   {"speed", speed},
                                   {"turnSpeed", 4.0},
                                   {"currentNodeIndex", 0},
                                   {"isCustomStart", false}});
    Json m = model("CarDeath");
    m["children"].push_back(solid("Chassis", "cube", "#8C7B4F", {0, 0.75, 0}, {}, {2.0, 0.6, 4.2}));
    m["children"].push_back(solid("Cab", "cube", "#8C7B4F", {0, 1.45, 0.9}, {}, {1.9, 0.85, 1.6}));
    m["children"].push_back(solid("Windscreen", "cube", "#4A6A80", {0, 1.55, 1.72}, {}, {1.7, 0.5, 0.05}));
    for (int w = 0; w < 4; ++w)
        m["children"].push_back(solid("Wheel" + std::to_string(w), "cylinder", "#222222",
                                      {w % 2 ? 1.0 : -1.0, 0.4, w < 2 ? 1.35 : -1.35}, {0, 0, 90},
                                      {0.8, 0.15, 0.8}));
    Json gun = object("Gun", {0, 1.6, -1.0});
    gun["children"].push_back(solid("Mount", "cylinder", "#3A3F45", {0, 0, 0}, {}, {0.3, 0.25, 0.3}));
    gun["children"].push_back(solid("Barrel", "cylinder", "#2B2B2B", {0, 0.3, 0.6}, {90, 0, 0}, {0.12, 0.6, 0.12}));
    m["children"].push_back(gun);
    o["children"].push_back(m);
    o["children"].push_back(object("Muzzle", {0, 1.9, 0.2}));
    o["children"].push_back(warning({0, 2.6, 0.9}));
    return o;
}

/// A tank: hull on two tracks, a turret with a long barrel that turns to the player and fires shells.
Json tank(const std::string& name, V3 at, V3 rot, const std::string& turretPath) {
    Json o = object(name, at, rot);
    o["tag"] = "EnemyTank";
    o["components"].push_back(enemyComponent(kTankRange, 12, 3.5, true, turretPath));
    o["components"].push_back(box({0, 1.1, 0}, {3.6, 2.2, 5.6}));
    Json m = model("TankDeath");
    m["children"].push_back(solid("Hull", "cube", "#5B6B3A", {0, 0.95, 0}, {}, {3.0, 0.9, 5.2}));
    m["children"].push_back(solid("TrackL", "cube", "#2E2E2E", {-1.55, 0.45, 0}, {}, {0.6, 0.9, 5.4}));
    m["children"].push_back(solid("TrackR", "cube", "#2E2E2E", {1.55, 0.45, 0}, {}, {0.6, 0.9, 5.4}));
    Json turret = object("Turret", {0, 1.7, -0.3});
    turret["children"].push_back(solid("Dome", "cylinder", "#4F5E32", {0, 0.2, 0}, {}, {1.9, 0.3, 1.9}));
    turret["children"].push_back(solid("Barrel", "cylinder", "#3A3F2A", {0, 0.25, 1.9}, {90, 0, 0}, {0.22, 1.6, 0.22}));
    m["children"].push_back(turret);
    o["children"].push_back(m);
    o["children"].push_back(object("Muzzle", {0, 2.0, 1.2}));
    o["children"].push_back(warning({0, 2.8, -0.3}));
    return o;
}

/// A road beside the railway for one car: nodes every two route nodes from `from` to `to` (either
/// direction), `side` units to the right of the rail (negative: left).
Json road(const std::string& name, const std::vector<V3>& nodes, double from, double to, double side) {
    Json r = object(name, {0, 0, 0});
    r["components"].push_back(Json{{"type", "PathWay"}, {"isCircular", false}});
    const double step = from < to ? 2.0 : -2.0;
    int k = 0;
    for (double n = from; step > 0 ? n <= to + 1e-9 : n >= to - 1e-9; n += step)
        r["children"].push_back(object("Node" + std::to_string(k++), beside(nodes, n, side)));
    return r;
}

/// What one level places: troops (node, side), cars (road from, to, side, speed) and tanks (node, side).
struct TroopAt {
    double node, side;
};
struct CarRun {
    double from, to, side, speed;
};
struct LevelPlan {
    std::vector<TroopAt> troops;
    std::vector<CarRun> cars;
    std::vector<TroopAt> tanks;
};

// Per level (levelNo 0..9). Levels share stretches of the route (start, end nodes in Gen.h); only the
// current level's group is switched on. Troops stand 22-34 units off the rail; cars drive towards the
// train or ahead of it slower than it, on roads 13-19 units off; in level 6 the cars chase the train
// from behind, where the gun faces on that level.
const LevelPlan kPlans[10] = {
    // 1: 0 -> 80, paratroopers only.
    {},
    // 2: 0 -> 80, two tanks on the plain (and the paratroopers).
    {{}, {}, {{26, 30}, {52, -34}}},
    // 3: 41 -> 82, four cars (and two helicopters).
    {{}, {{56, 74, 16, 4}, {84, 58, -18, 6}, {66, 80, 19, 3}, {92, 68, -14, 5}}, {}},
    // 4: 41 -> 82, four troops, three cars (paratroopers and planes from the air).
    {{{50, 24}, {58, -26}, {66, 30}, {76, -24}}, {{60, 76, -16, 4}, {88, 66, 18, 6}, {90, 74, -19, 5}}, {}},
    // 5: 124 -> 162, three troops, three cars (helicopters and planes from the air).
    {{{134, -24}, {144, 28}, {156, -26}}, {{140, 156, 15, 4}, {168, 146, -17, 6}, {170, 152, 19, 5}}, {}},
    // 6: 44 -> 82, five cars coming up behind the train.
    {{}, {{14, 82, 13, 12}, {11, 82, -15, 12}, {8, 82, 17, 12.5}, {5, 82, -13, 13}, {2, 82, 19, 13}}, {}},
    // 7: 162 -> 220, eight troops, two cars.
    {{{170, 24}, {176, -24}, {182, 28}, {188, -22}, {194, 26}, {200, -30}, {206, 24}, {214, -26}},
     {{186, 204, 16, 4}, {226, 200, -17, 6}},
     {}},
    // 8: 271 -> 360, eight troops, three cars.
    {{{282, -24}, {292, 26}, {302, -30}, {312, 24}, {322, -26}, {332, 30}, {342, -24}, {352, 26}},
     {{296, 316, 16, 4}, {340, 318, -18, 6}, {366, 340, 14, 3}},
     {}},
    // 9: 0 -> 41, eight troops, four cars.
    {{{6, 22}, {10, -24}, {14, 28}, {18, -22}, {22, 26}, {26, -30}, {30, 24}, {36, -26}},
     {{12, 28, 15, 4}, {38, 18, -17, 6}, {20, 38, -13, 3}, {46, 28, 18, 5}},
     {}},
    // 10: 41 -> 82, ten troops, five cars.
    {{{48, 24}, {50, -24}, {54, 28}, {58, -22}, {62, 26}, {66, -30}, {70, 24}, {73, -26}, {76, 30}, {79, -24}},
     {{52, 66, 15, 4}, {78, 58, -17, 6}, {60, 76, -19, 3}, {86, 66, 18, 5}, {84, 70, -14, 4}},
     {}},
};

std::string tagged(const std::string& kind, int level, int index) {
    return kind + std::to_string(level + 1) + "_" + std::to_string(index);
}

} // namespace

void addEnemies(Json& roots, const std::vector<V3>& nodes) {
    // The cars' roads come before the enemies, so each road's node list is complete before its car's
    // route follower starts.
    Json roads = object("EnemyRoads", {0, 0, 0});

    Json root = object("Enemies", {0, 0, 0});
    Json manager{{"type", "EnemyManager"},
                 {"bullet", "template:Enemies/Tracer"},
                 {"player", kPlayer},
                 {"planeMissile", "template:Enemies/PlaneMissile"},
                 {"tankBomb", "template:Enemies/TankShell"},
                 {"soundManager", "SoundManager:SoundManager"},
                 {"enemyShootingClip", "clip:Sounds/enemyShot"},
                 {"missileEffect", "clip:Sounds/missile"},
                 {"tankEffect", "clip:Sounds/tankShell"},
                 {"joyStickFpsController", kPlayer + ":JoyStickFPSController"},
                 {"paratroopEnabler", "ParatroopEnabler"},
                 {"Levels", Json::array()}};
    // Deaths that complete each level: the required kills of the kinds placed here (troops, cars,
    // tanks) and the paratroopers of levels 1 and 2, whose releases are the whole objective there.
    const int totals[10] = {3, 5, 4, 6, 6, 5, 8, 9, 12, 15};
    Json counter{{"type", "EnemyCounter"}, {"EH", Json::array()}};
    for (int level = 0; level < 10; ++level)
        counter["EH"].push_back(Json{{"LevelNo", level + 1}, {"TotalEnemy", totals[level]}, {"CurrentEnemy", 0}});

    // Air units and paratroopers per level: {paratroopers, helicopters, planes}.
    const int air[10][3] = {{3, 0, 0}, {3, 0, 0}, {0, 2, 0}, {3, 0, 2}, {0, 2, 2},
                            {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    for (int level = 0; level < 10; ++level) {
        const std::string groupName = "Level" + std::to_string(level + 1);
        const std::string groupPath = "Enemies/" + groupName;
        manager["Levels"].push_back(groupPath);
        Json group = object(groupName, {0, 0, 0});
        group["active"] = false;
        const LevelPlan& plan = kPlans[level];
        for (std::size_t i = 0; i < plan.troops.size(); ++i) {
            const TroopAt& t = plan.troops[i];
            group["children"].push_back(troop(tagged("Troop", level, static_cast<int>(i)),
                                              beside(nodes, t.node, t.side), facingRail(nodes, t.node, t.side)));
        }
        for (std::size_t i = 0; i < plan.cars.size(); ++i) {
            const CarRun& c = plan.cars[i];
            const std::string name = tagged("Car", level, static_cast<int>(i));
            const std::string roadPath = "EnemyRoads/" + name;
            roads["children"].push_back(road(name, nodes, c.from, c.to, c.side));
            const V3 at = beside(nodes, c.from, c.side);
            const V3 next = beside(nodes, c.from + (c.to > c.from ? 2.0 : -2.0), c.side);
            group["children"].push_back(car(name, at, V3{0, facing(next - at).y, 0},
                                            groupPath + "/" + name + "/Model/Gun", roadPath, c.speed));
        }
        for (std::size_t i = 0; i < plan.tanks.size(); ++i) {
            const TroopAt& t = plan.tanks[i];
            const std::string name = tagged("Tank", level, static_cast<int>(i));
            group["children"].push_back(tank(name, beside(nodes, t.node, t.side), facingRail(nodes, t.node, t.side),
                                             groupPath + "/" + name + "/Model/Turret"));
        }
        for (int i = 0; i < air[level][0]; ++i) group["children"].push_back(paratrooperUnit(nodes, level, i));
        for (int i = 0; i < air[level][1]; ++i) group["children"].push_back(helicopterUnit(nodes, level, i));
        for (int i = 0; i < air[level][2]; ++i) group["children"].push_back(planeUnit(nodes, level, i));
        root["children"].push_back(group);
    }
    root["components"].push_back(manager);
    root["components"].push_back(counter);
    roots.push_back(roads);
    roots.push_back(root);
}

} // namespace gen
