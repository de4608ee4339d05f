/*
 * Turns controller JSON into an asset in which transitions refer to states and parameters by index
 * instead of by name. Parameters are read first, then states, then the default state and the
 * transitions, because the later sections look up names from the earlier ones. Any failed check
 * leaves parse() by exception, and load() turns a JsonError into a log line and null, so callers
 * get a complete asset or none.
 */
#include "engine/anim/AnimationControllerAsset.h"

#include "engine/anim/JsonTree.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// A missing key is reported at the enclosing object and a wrong kind at the value itself. The
// returned reference points into the parsed tree, so it must not outlive the root node.
const JsonNode& need(const std::string& label, const JsonNode& obj, const char* key, JsonNode::Kind type,
                     const char* what) {
    const JsonNode* n = obj.find(key);
    if (!n) failAt(label, obj, std::string("missing \"") + key + "\"");
    if (n->kind != type) failAt(label, *n, std::string("\"") + key + "\" must be " + what);
    return *n;
}

// Turns a misspelled key into an error. Otherwise "exittime" beside a condition would be ignored
// and the transition would fire without waiting.
void onlyKeys(const std::string& label, const JsonNode& obj, std::initializer_list<const char*> keys) {
    for (const JsonNode& m : obj.items) {
        bool ok = false;
        for (const char* k : keys) ok = ok || m.key == k;
        if (!ok) failAt(label, m, "unknown key \"" + m.key + "\"");
    }
}

} // namespace

// Exact, case-sensitive match; -1 when absent. parse() also uses it on the half-built list to
// detect duplicates.
int AnimationControllerAsset::findParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimationControllerAsset::findState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<AnimationControllerAsset> AnimationControllerAsset::parse(const std::string& text,
                                                                         const std::string& label) {
    const JsonNode root = parseJsonOrThrow(text, label);
    if (root.kind != JsonNode::Kind::Object) failAt(label, root, "an animation controller must be an object");
    onlyKeys(label, root, {"parameters", "states", "defaultState", "transitions"});
    auto out = std::make_unique<AnimationControllerAsset>();
    // Optional, because a machine driven purely by exit times needs no parameters.
    if (const JsonNode* params = root.find("parameters")) {
        if (params->kind != JsonNode::Kind::Array) failAt(label, *params, "\"parameters\" must be a list");
        for (const JsonNode& p : params->items) {
            if (p.kind != JsonNode::Kind::Object) failAt(label, p, "a parameter must be an object");
            onlyKeys(label, p, {"name", "type", "default"});
            Parameter param;
            param.name = need(label, p, "name", JsonNode::Kind::String, "text").text;
            const std::string& type = need(label, p, "type", JsonNode::Kind::String, "text").text;
            if (type == "bool") param.type = ParamType::Bool;
            else if (type == "trigger") param.type = ParamType::Trigger;
            else failAt(label, *p.find("type"), "parameter type must be bool or trigger");
            // Accepted for triggers as well: a trigger with default true starts out set.
            if (const JsonNode* d = p.find("default")) {
                if (d->kind != JsonNode::Kind::Bool) failAt(label, *d, "\"default\" must be true or false");
                param.defaultValue = d->boolean;
            }
            // Tested before the push, so the parameter is not compared with itself. A second one
            // of the same name could never be reached by lookup.
            if (out->findParameter(param.name) >= 0) failAt(label, p, "parameter \"" + param.name + "\" given twice");
            out->parameters.push_back(std::move(param));
        }
    }
    const JsonNode& states = need(label, root, "states", JsonNode::Kind::Array, "a list");
    // The default state index starts at 0 and the controller enters it without a range check, so
    // state 0 has to exist.
    if (states.items.empty()) failAt(label, states, "a controller needs at least one state");
    for (const JsonNode& s : states.items) {
        if (s.kind != JsonNode::Kind::Object) failAt(label, s, "a state must be an object");
        onlyKeys(label, s, {"name", "clip", "speed"});
        StateDef def;
        def.name = need(label, s, "name", JsonNode::Kind::String, "text").text;
        // The player also finds states by name, so two states sharing one would collapse into a
        // single player state there.
        if (out->findState(def.name) >= 0) failAt(label, s, "state \"" + def.name + "\" given twice");
        if (const JsonNode* c = s.find("clip")) {
            if (c->kind != JsonNode::Kind::String) failAt(label, *c, "\"clip\" must be a clip path");
            def.clip = Resources::load<AnimationClipAsset>(c->text);
            // A clip that is named but cannot be loaded rejects the whole controller, while
            // leaving "clip" out is allowed.
            if (!def.clip.exists()) failAt(label, *c, "clip \"" + c->text + "\" not found");
        }
        if (const JsonNode* sp = s.find("speed")) {
            if (sp->kind != JsonNode::Kind::Number) failAt(label, *sp, "\"speed\" must be a number");
            // Negative speeds are accepted here; the player treats them as 0 when it advances
            // time.
            def.speed = static_cast<float>(sp->number);
        }
        out->states.push_back(std::move(def));
    }
    if (const JsonNode* d = root.find("defaultState")) {
        if (d->kind != JsonNode::Kind::String) failAt(label, *d, "\"defaultState\" must be a state name");
        // Needs the full state list. With states Idle and Shoot, "Shoot" gives index 1.
        out->defaultState = out->findState(d->text);
        if (out->defaultState < 0) failAt(label, *d, "unknown state \"" + d->text + "\"");
    }
    if (const JsonNode* list = root.find("transitions")) {
        if (list->kind != JsonNode::Kind::Array) failAt(label, *list, "\"transitions\" must be a list");
        for (const JsonNode& t : list->items) {
            if (t.kind != JsonNode::Kind::Object) failAt(label, t, "a transition must be an object");
            onlyKeys(label, t, {"from", "to", "conditions", "exitTime", "duration"});
            Transition tr;
            const JsonNode& from = need(label, t, "from", JsonNode::Kind::String, "a state name or \"any\"");
            // "any" is a reserved word in this position and leaves the index at -1, so a state
            // with that name cannot be singled out as a source.
            if (from.text != "any") {
                tr.from = out->findState(from.text);
                if (tr.from < 0) failAt(label, from, "unknown state \"" + from.text + "\"");
            }
            const JsonNode& to = need(label, t, "to", JsonNode::Kind::String, "a state name");
            tr.to = out->findState(to.text);
            if (tr.to < 0) failAt(label, to, "unknown state \"" + to.text + "\"");
            if (const JsonNode* conds = t.find("conditions")) {
                if (conds->kind != JsonNode::Kind::Array) failAt(label, *conds, "\"conditions\" must be a list");
                for (const JsonNode& c : conds->items) {
                    if (c.kind != JsonNode::Kind::Object) failAt(label, c, "a condition must be an object");
                    onlyKeys(label, c, {"param", "equals"});
                    Condition cond;
                    const JsonNode& name = need(label, c, "param", JsonNode::Kind::String, "a parameter name");
                    cond.param = out->findParameter(name.text);
                    // The controller later indexes its values with this number unchecked, so an
                    // unresolved name must stop here.
                    if (cond.param < 0) failAt(label, name, "unknown parameter \"" + name.text + "\"");
                    if (const JsonNode* eq = c.find("equals")) {
                        if (eq->kind != JsonNode::Kind::Bool) failAt(label, *eq, "\"equals\" must be true or false");
                        // The controller ignores the flag for triggers, so "equals": false would
                        // silently act as true.
                        if (out->parameters[cond.param].type == ParamType::Trigger)
                            failAt(label, *eq, "a trigger condition takes no \"equals\"");
                        cond.equals = eq->boolean;
                    }
                    tr.conditions.push_back(cond);
                }
            }
            if (const JsonNode* e = t.find("exitTime")) {
                // Zero is valid and still counts as an exit time: with no conditions, such a
                // transition fires on the first step that reaches it in its from-state.
                if (e->kind != JsonNode::Kind::Number || e->number < 0) failAt(label, *e, "\"exitTime\" must be a number >= 0");
                tr.exitTime = static_cast<float>(e->number);
            }
            if (const JsonNode* d = t.find("duration")) {
                // Zero means a hard cut, since enter() then uses play() instead of a cross-fade.
                if (d->kind != JsonNode::Kind::Number || d->number < 0) failAt(label, *d, "\"duration\" must be seconds >= 0");
                tr.duration = static_cast<float>(d->number);
            }
            // With neither, nothing could hold the transition back and it would fire as soon as
            // its turn came.
            if (tr.conditions.empty() && !tr.exitTime) failAt(label, t, "a transition needs conditions or an exit time");
            // Appending keeps file order, which is the priority order when several transitions
            // could fire in the same step.
            out->transitions.push_back(std::move(tr));
        }
    }
    return out;
}

// Returns null without logging when no file matches; a JsonError is logged first. Other exception
// types pass through to the caller.
std::unique_ptr<AnimationControllerAsset> AnimationControllerAsset::load(const std::string& path) {
    const std::string file = Resources::findFile("animations/" + path, {".controller.json"});
    if (file.empty()) return nullptr;
    // Messages carry this resource-style path rather than the location findFile() returned.
    const std::string label = "animations/" + path + ".controller.json";
    try {
        return parse(readTextFile(file, label), label);
    } catch (const JsonError& e) {
        Log::error(e.what());
        return nullptr;
    }
}

} // namespace engine
