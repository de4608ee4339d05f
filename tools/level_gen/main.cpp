// Writes the gameplay scene Level_1.json: the railway route as a PathWay of 400 nodes laid through a
// few control points (hills, curves, two bridges, straight runs), the train with its three route
// followers, the ten level start locations, the sound manager and primitive scenery along the route.
// Output is deterministic: no clock, no random device, numbers rounded to fixed decimals.
//   level_gen OUTPUT_DIR   (writes OUTPUT_DIR/Level_1.json)
#include "Gen.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace gen {

// Follows a slash-separated path from the root array down, one level per pass, and returns null as
// soon as a part has no match. For "Train/Bogie1" the first pass finds Train and moves on to its
// children, the second finds Bogie1 and stops, as no slash is left. Among siblings of the same
// name the first wins. The result points into the tree, so don't keep it across a push_back that
// may move the array's elements.
Json* findPath(Json& roots, const std::string& path) {
    Json* list = &roots;
    Json* found = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (Json& o : *list)
            if (o.is_object() && o.value("name", "") == name) {
                found = &o;
                break;
            }
        if (!found) return nullptr;
        if (slash == std::string::npos) break;
        list = &(*found)["children"];
        start = slash + 1;
    }
    return found;
}

namespace {

// Lays the route once and derives everything from that one node list, so track, start locations,
// ground and props line up. Each push_back of a local object stores a copy, so an object has to be
// complete before it is added to its parent.
Json buildScene() {
    const std::vector<V3> nodes = layRoute();
    Json roots = Json::array();

    // This entry has no name, so the level loader, which picks roots by name, passes over it.
    roots.push_back(Json{{"include", "template:Persistent/Managers"}});

    Json light = object("Sun", {0, 50, 0}, {50, 330, 0});
    light["components"].push_back(Json{{"type", "Light"}, {"color", "#FFF4E0"}, {"intensity", 1.0}});
    roots.push_back(light);

    // The route comes before the train, so its node list is complete before any follower starts.
    Json path = object("Path", {0, 0, 0});
    path["components"].push_back(Json{{"type", "PathWay"}, {"isCircular", false}});
    for (int i = 0; i < kNodes; ++i)
        path["children"].push_back(object("Node" + std::to_string(i), nodes[i]));
    roots.push_back(path);

    Json starts = object("StartLocations", {0, 0, 0});
    for (int level = 0; level < 10; ++level) {
        // The heading comes from the step to the next node, so a start node can't be the last one
        // of the route. Names count from 1 while the table counts from 0: Start1 uses
        // kStartNodes[0].
        const int n = kStartNodes[level];
        starts["children"].push_back(
            object("Start" + std::to_string(level + 1), nodes[n], facing(nodes[n + 1] - nodes[n])));
    }
    roots.push_back(starts);

    // The train: engine in front, then two bogies 9 units apart, each carrying its car body.
    Json train = object("Train", {0, 0, 0});
    // References are plain strings of the form path:component and have to match the object names
    // built further down. Renaming a car, the gun mount or a start location means changing them
    // here too.
    Json tc{{"type", "TrainController"},
            {"engineWayPoint", "Train/Engine:Way_Points"},
            {"bogie1WayPoint", "Train/Bogie1:Way_Points"},
            {"bogie2WayPoint", "Train/Bogie2:Way_Points"},
            {"speed", 8.0},
            {"turnSpeed", 3.0},
            {"isStoped", true}, // braked until the briefing's begin releases it
            {"joyStickFpsController", kPlayer + ":JoyStickFPSController"},
            {"playerPosition", "Train/Bogie1/GunMount/PlayerPosition"},
            {"lastBogie", "Train/Bogie2"},
            {"startLocations", Json::array()}};
    // The position in this list is the level index, so entry 0 is Start1. The loader keeps the
    // order.
    for (int level = 0; level < 10; ++level)
        tc["startLocations"].push_back("StartLocations/Start" + std::to_string(level + 1));
    train["components"].push_back(tc);
    // Builds one car with its own route follower. The engine gets a longer body, a collider that
    // matches that body's centre and size, a cab and a chimney.
    auto car = [](const std::string& name, double z, bool engineCar) {
        Json o = object(name, {0, 0, z});
        o["components"].push_back(
            Json{{"type", "Way_Points"}, {"path", "Path:PathWay"}, {"isCustomStart", false}});
        o["children"].push_back(
            solid("Body", "cube", "#2F5D3A", {0, 1.6, 0}, {}, {2.6, 2.2, engineCar ? 8.0 : 7.0}));
        // Slightly wider and longer than the body, 2.65 against 2.6, so that its faces stand out
        // and don't coincide with the body's.
        o["children"].push_back(
            solid("Band", "cube", "#E8DFC4", {0, 1.8, 0}, {}, {2.65, 0.3, engineCar ? 8.05 : 7.05}));
        // Odd wheels sit on the right and the first two in front: wheel 1 is at x 1.1, z 2.5 and
        // wheel 2 at x -1.1, z -2.5. The quarter turn about z lays the cylinder's axis across the
        // car.
        for (int w = 0; w < 4; ++w)
            o["children"].push_back(solid("Wheel" + std::to_string(w), "cylinder", "#5A5F66",
                                          {w % 2 ? 1.1 : -1.1, 0.45, w < 2 ? 2.5 : -2.5}, {0, 0, 90},
                                          {0.9, 0.15, 0.9}));
        if (engineCar) {
            // The engine's collider: enemies, blasts and release points meet the train here. It rides
            // on its route follower, so a kinematic body makes its touches with transform-moved
            // enemies count as contacts.
            o["components"].push_back(
                Json{{"type", "BoxCollider"}, {"center", {0, 1.6, 0}}, {"size", {2.6, 2.2, 8.0}}});
            o["components"].push_back(
                Json{{"type", "RigidBody"}, {"isKinematic", true}, {"useGravity", false}});
            o["children"].push_back(solid("Cab", "cube", "#2F5D3A", {0, 3.2, -2.2}, {}, {2.4, 1.4, 3.0}));
            o["children"].push_back(
                solid("Chimney", "cylinder", "#5A5F66", {0, 3.3, 2.6}, {}, {0.6, 1.0, 0.6}));
        }
        return o;
    };
    train["children"].push_back(car("Engine", 0, true));
    Json bogie1 = car("Bogie1", -9, false);
    // Hanging the seat here is what makes the path Train/Bogie1/GunMount/PlayerPosition in the
    // train controller resolve.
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
        o["components"].push_back(Json{{"type", "AudioSource"},
                                       {"clip", clip},
                                       {"loop", loop},
                                       {"playOnAwake", awake},
                                       {"volume", volume}});
        return o;
    };
    // Only the background source plays on awake. The movement and train loops have it switched
    // off, and the effects source has no clip of its own.
    sound["children"].push_back(source("BgSource", "clip:Sounds/ambience", true, true, 0.4));
    sound["children"].push_back(source("EffectsSource", nullptr, false, false, 1.0));
    sound["children"].push_back(source("MovementSource", "clip:Sounds/gunMovement", true, false, 0.7));
    sound["children"].push_back(source("TrainSound", "clip:Sounds/train", true, false, 0.8));
    roots.push_back(sound);

    // Scenery: rails and sleepers per route segment, bridges over two valleys, ground tiles, trees,
    // houses, water towers and signals; the palette changes between the levels' stretches.
    Json scenery = object("Scenery", {0, 0, 0});
    Json track = object("Track", {0, 0, 0});
    // One segment fewer than there are nodes. Each sits at the midpoint and is turned along the
    // route, so parts of length len reach from node to node: for nodes at z 0 and z 4 the segment
    // is at z 2 and its rails are 4 long.
    for (int i = 0; i + 1 < kNodes; ++i) {
        const V3 a = nodes[i], b = nodes[i + 1], mid = (a + b) * 0.5, d = b - a;
        const V3 rot = facing(d);
        const double len = length(d);
        Json seg = object("Segment" + std::to_string(i), mid, rot);
        seg["children"].push_back(solid("RailL", "cube", "#5A5F66", {-0.75, 0.1, 0}, {}, {0.12, 0.16, len}));
        seg["children"].push_back(solid("RailR", "cube", "#5A5F66", {0.75, 0.1, 0}, {}, {0.12, 0.16, len}));
        // Heights are matched: the sleeper's top is at -0.05 + 0.07 = 0.02, just where the rails'
        // underside lies at 0.1 - 0.08. Changing one thickness or height means moving the other
        // part as well.
        seg["children"].push_back(solid("Sleeper", "cube", "#6B4A2E", {0, -0.05, 0}, {}, {2.4, 0.14, 0.5}));
        if (onBridge(i)) {
            // The deck's top is at -0.15, the same as that of the ballast on land, so the track
            // bed stays level where a bridge begins.
            seg["children"].push_back(solid("Deck", "cube", "#7D7A74", {0, -0.35, 0}, {}, {3.4, 0.4, len}));
            if (i % 3 == 0)
                seg["children"].push_back(
                    solid("Pier", "cylinder", "#7D7A74", {0, -6.5, 0}, {}, {1.4, 6.0, 1.4}));
        } else {
            seg["children"].push_back(
                solid("Ballast", "cube", "#8A6A45", {0, -0.45, 0}, {}, {3.2, 0.6, len}));
        }
        track["children"].push_back(seg);
    }
    scenery["children"].push_back(track);

    const char* grass[] = {"#6E8B3D", "#A39A5B", "#6E8B3D", "#8A6A45"};
    Json ground = object("Ground", {0, 0, 0});
    // One tile per ten nodes. The heading reads node i + 1, which exists for 400 nodes, as the
    // last i is 390. A count such as 401 would make the last tile read past the end.
    for (int i = 0; i < kNodes; i += 10) {
        const V3 n = nodes[i];
        // The colour changes every 100 nodes: node 250 gives 250 / 100 = 2, the third entry.
        const char* color = onBridge(i) ? "#4F7FA8" : grass[(i / 100) % 4]; // water under the bridges
        const double y = onBridge(i) ? n.y - 13.0 : n.y - 0.8;
        // Only the yaw is taken from the route's direction, so tiles stay level where the track
        // climbs.
        ground["children"].push_back(solid("Tile" + std::to_string(i / 10), "plane", color, {n.x, y, n.z},
                                           V3{0, facing(nodes[i + 1] - n).y, 0}, {12, 1, 12}));
    }
    scenery["children"].push_back(ground);

    Json props = object("Props", {0, 0, 0});
    int treeCount = 0, houseCount = 0, towerCount = 0, signalCount = 0;
    // Visits nodes 2, 5, 8 and so on, and stops while a next node is still there to give the
    // direction.
    for (int i = 2; i + 1 < kNodes; i += 3) {
        if (onBridge(i)) continue;
        const V3 n = nodes[i], d = nodes[i + 1] - n;
        const double len = length(d);
        // Swapping x and z and negating one gives the horizontal perpendicular: a route along +z
        // has its side along +x. The division needs neighbouring nodes to be apart.
        const V3 side{d.z / len, 0, -d.x / len}; // to the right of the route
        // The draws take the node index and a fixed number for each purpose, so the choices for
        // one node don't hang on how many draws came before it. Reusing a number would tie two
        // choices together.
        const double r = hash01(i, 1);
        const double dir = hash01(i, 2) < 0.5 ? -1.0 : 1.0;
        // For hash values from 0 to 1 this is 9 to 27 units from the track, on the side given by
        // dir.
        const double offset = 9.0 + 18.0 * hash01(i, 3);
        const V3 at = n + side * (dir * offset) + V3{0, -0.8, 0};
        // One value picks the kind of prop by bands: below 0.62 a tree, below 0.74 a house, below
        // 0.78 a water tower, and above that nothing. So 0.70 gives a house and 0.90 leaves the
        // spot empty.
        if (r < 0.62) {
            Json tree = object("Tree" + std::to_string(treeCount++), at);
            const double h = 2.0 + 2.5 * hash01(i, 4);
            tree["children"].push_back(
                solid("Trunk", "cylinder", "#6B4A2E", {0, h * 0.5, 0}, {}, {0.5, h * 0.5, 0.5}));
            // Pines stand in the odd stretches of 100 nodes, 100 to 199 and 300 to 399, in step
            // with the ground colours.
            const bool pine = (i / 100) % 2 == 1;
            tree["children"].push_back(solid("Crown", pine ? "capsule" : "sphere",
                                             pine ? "#3E5F2A" : "#557A2E", {0, h + 1.2, 0}, {},
                                             {2.6, pine ? 3.2 : 2.6, 2.6}));
            props["children"].push_back(tree);
        } else if (r < 0.74) {
            // Pushed 8 units further out on the same side, 17 to 35 from the track, since a house
            // is much wider than a tree.
            Json house =
                object("House" + std::to_string(houseCount++), at + side * (dir * 8.0), {0, facing(d).y, 0});
            house["children"].push_back(solid("Walls", "cube", "#E8DFC4", {0, 1.6, 0}, {}, {6, 3.2, 5}));
            // A cube turned by 45 degrees shows its upper edge as the ridge, while its lower half
            // sinks into the walls. It is 5.2 long against their 5, so it overhangs a little at
            // both ends.
            house["children"].push_back(
                solid("Roof", "cube", "#B3261E", {0, 3.6, 0}, {0, 0, 45}, {3.2, 3.2, 5.2}));
            props["children"].push_back(house);
        } else if (r < 0.78) {
            Json tower = object("WaterTower" + std::to_string(towerCount++), at + side * (dir * 4.0));
            tower["children"].push_back(solid("Leg", "cylinder", "#6B4A2E", {0, 3, 0}, {}, {0.6, 3, 0.6}));
            tower["children"].push_back(solid("Tank", "cylinder", "#7D7A74", {0, 7, 0}, {}, {3.2, 1.6, 3.2}));
            props["children"].push_back(tower);
        }
        // Together with the loop's step of 3 this matches only every 120 nodes: 17, 137, 257 and
        // 377, less those on a bridge. Node 57 has the right remainder but is never visited. The
        // test is separate from the prop choice, so a node can have both.
        if (i % 40 == 17) {
            // At 2.6 to the right the post clears the cars, whose bodies reach 1.3 from the centre
            // line.
            const V3 s = n + side * 2.6;
            Json signal = object("Signal" + std::to_string(signalCount++), s, {0, facing(d).y, 0});
            signal["tag"] = "signal";
            signal["children"].push_back(
                solid("Post", "cylinder", "#5A5F66", {0, 2.0, 0}, {}, {0.2, 2.0, 0.2}));
            signal["children"].push_back(
                solid("Lamp", "sphere", "#FFB300", {0, 4.2, 0}, {}, {0.45, 0.45, 0.45}));
            props["children"].push_back(signal);
        }
    }
    scenery["children"].push_back(props);
    roots.push_back(scenery);

    roots.push_back(levelObject(nodes));
    Json gameplay = object("GamePlay", {0, 0, 0});
    gameplay["components"].push_back(
        Json{{"type", "GamePlayController"}, {"LevelObject", "LevelObject"}, {"Player", kPlayer}});
    roots.push_back(gameplay);
    buildHud(roots);
    addEnemies(roots, nodes);
    addAirRoots(roots, nodes);
    addBriefing(roots, nodes);

    // The loader reads the roots from this "objects" key.
    return Json{{"objects", roots}};
}

} // namespace
} // namespace gen

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: level_gen OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // An existing directory is fine here. A failure to create one throws and doesn't reach the
    // check below.
    std::filesystem::create_directories(dir);
    // Binary mode keeps line ends as a single newline on Windows too, so the same scene gives the
    // same bytes on each platform.
    std::ofstream out(dir / "Level_1.json", std::ios::binary);
    out << gen::buildScene().dump(1) << '\n';
    // A failed open leaves the stream in a failed state that writing doesn't clear, so this one
    // test covers opening as well as writing. Exit code 1 means a failed write, 2 a wrong call.
    if (!out) {
        std::fprintf(stderr, "level_gen: cannot write %s\n", (dir / "Level_1.json").string().c_str());
        return 1;
    }
    return 0;
}
