/*
 * Builds a generated level in two passes. The first walks the JSON tree depth first, creating each
 * object under its parent, filing it in a map by its slash-separated path and setting the plain
 * component values. References are only queued in that pass, because a component may name an
 * object that comes later in the file. The second pass runs the queue and turns each reference
 * string into a pointer through the map. The chosen roots must therefore include whatever their
 * components refer to.
 */
#pragma once
// Builds the route, start locations and train of a generated level file in the running world: objects,
// transforms and the PathWay, Way_Points and TrainController components with their references. Used by
// the ride tests and the ride benchmark to run the generated route in-process; scenery, sound and
// templates are skipped.
#include "engine/core/SceneObject.h"
#include "game/driving/PathWay.h"
#include "game/driving/Way_Points.h"
#include "game/ride/TrainController.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace level_gen {

inline nlohmann::ordered_json readLevel(const std::string& file) {
    std::ifstream in(file);
    // A file that can't be opened gives an empty stream, on which parse throws, so a wrong path
    // ends in an exception and not in an empty level.
    return nlohmann::ordered_json::parse(in);
}

inline glm::vec3 vec3(const nlohmann::ordered_json& a) {
    return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
}

/// Creates the objects of the named roots (with all their children) and the ride's components.
inline void buildRide(const nlohmann::ordered_json& level, const std::vector<std::string>& roots) {
    using engine::SceneObject;
    std::vector<std::function<void()>> links; // references resolve once every object exists
    std::map<std::string, SceneObject*> byPath;
    auto obj = [&byPath](const std::string& ref) {
        // The map holds objects only, so the component suffix is cut off:
        // "Train/Engine:Way_Points" looks up "Train/Engine". Without a colon the whole string is
        // the key.
        auto it = byPath.find(ref.substr(0, ref.find(':')));
        return it == byPath.end() ? nullptr : it->second;
    };
    // A std::function, since the lambda calls itself for the children and needs a name to do so.
    std::function<void(const nlohmann::ordered_json&, SceneObject*)> make = [&](const nlohmann::ordered_json& node,
                                                                                SceneObject* parent) {
        SceneObject* o = SceneObject::create(node.at("name").get<std::string>(), parent);
        byPath[parent ? parent->path() + "/" + o->name : o->name] = o;
        if (node.contains("tag")) o->tag = node["tag"].get<std::string>();
        if (node.contains("transform")) {
            const auto& t = node["transform"];
            o->transform().setLocalPosition(vec3(t.at("position")));
            o->transform().setLocalEulerAngles(vec3(t.at("rotation")));
        }
        for (const auto& c : node.value("components", nlohmann::ordered_json::array())) {
            const std::string type = c.at("type").get<std::string>();
            if (type == "PathWay") {
                o->addComponent<game::PathWay>()->isCircular = c.value("isCircular", false);
            } else if (type == "Way_Points") {
                auto* w = o->addComponent<game::Way_Points>();
                w->isCustomStart = c.value("isCustomStart", false);
                const std::string path = c.at("path").get<std::string>();
                links.push_back([w, path, obj] { w->path = obj(path)->getComponent<game::PathWay>(); });
            } else if (type == "TrainController") {
                auto* tc = o->addComponent<game::TrainController>();
                tc->speed = c.value("speed", 0.0f);
                tc->turnSpeed = c.value("turnSpeed", 0.0f);
                tc->isStoped = c.value("isStoped", false);
                // The component is captured as a copy because value() returned a temporary array
                // that is gone when the link runs. The map behind obj is held by reference, which
                // works because the links run before buildRide returns.
                links.push_back([tc, c, obj] {
                    tc->engineWayPoint = obj(c["engineWayPoint"].get<std::string>())->getComponent<game::Way_Points>();
                    tc->bogie1WayPoint = obj(c["bogie1WayPoint"].get<std::string>())->getComponent<game::Way_Points>();
                    tc->bogie2WayPoint = obj(c["bogie2WayPoint"].get<std::string>())->getComponent<game::Way_Points>();
                    tc->playerPosition = obj(c["playerPosition"].get<std::string>());
                    tc->lastBogie = obj(c["lastBogie"].get<std::string>());
                    for (const auto& s : c["startLocations"]) tc->startLocations.emplace_back(obj(s.get<std::string>()));
                });
            }
        }
        for (const auto& child : node.value("children", nlohmann::ordered_json::array())) make(child, o);
    };
    // File order decides the creation order, not the order of the roots argument. A name listed
    // twice there would build its object twice.
    for (const auto& node : level.at("objects"))
        for (const std::string& name : roots)
            if (node.value("name", "") == name) make(node, nullptr);
    for (auto& link : links) link();
}

} // namespace level_gen
