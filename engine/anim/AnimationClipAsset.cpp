/*
 * Turns the JSON text of an animation clip into an AnimationClipAsset and samples its curves.
 * Loading finds and reads the file, then parsing walks the tree and throws at the first mistake;
 * the loader turns that JsonError into a log line and a null result. Sorting and the default
 * length come last, once the curves and events are all in, because sampling relies on keys in time
 * order. Each parse fills a new clip that the caller owns.
 */
#include "engine/anim/AnimationClipAsset.h"

#include "engine/anim/JsonTree.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes outside ASCII.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Fixed names are tried first, so "position.x" is the transform's and not a field x of a component
// named position. On false the curve is left untouched.
bool parseProperty(const std::string& text, AnimCurve& curve) {
    static const std::pair<const char*, AnimProperty> table[] = {
        {"position.x", AnimProperty::PosX}, {"position.y", AnimProperty::PosY}, {"position.z", AnimProperty::PosZ},
        {"rotation.x", AnimProperty::RotX}, {"rotation.y", AnimProperty::RotY}, {"rotation.z", AnimProperty::RotZ},
        {"scale.x", AnimProperty::ScaleX},  {"scale.y", AnimProperty::ScaleY},  {"scale.z", AnimProperty::ScaleZ},
        {"active", AnimProperty::Active},
    };
    for (const auto& [name, prop] : table)
        if (text == name) {
            curve.property = prop;
            return true;
        }
    // What remains must have one dot with text on both sides: "Gun.ammo" gives component "Gun" and
    // field "ammo", while "Gun", ".ammo", "Gun." and "A.b.c" are refused. Whether such a component
    // or field exists is not checked here.
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size() || text.find('.', dot + 1) != std::string::npos)
        return false;
    curve.property = AnimProperty::Field;
    curve.component = text.substr(0, dot);
    curve.field = text.substr(dot + 1);
    return true;
}

float number(const std::string& label, const JsonNode& n, const char* what) {
    if (!n.isNumber() || !std::isfinite(n.number)) failAt(label, n, std::string(what) + " must be a number");
    return static_cast<float>(n.number);
}

// JSON has one number type, so the value decides: 2 and 2.0 become int, 2.5 becomes float. Whole
// numbers of 2e9 or more in magnitude also become float, which keeps the cast within a 32-bit int.
Value toArg(const std::string& label, const JsonNode& n) {
    switch (n.kind) {
    case JsonNode::Kind::Bool: return Value(n.boolean);
    case JsonNode::Kind::String: return Value(n.text);
    case JsonNode::Kind::Number:
        if (n.number == std::floor(n.number) && std::fabs(n.number) < 2e9) return Value(static_cast<int>(n.number));
        return Value(static_cast<float>(n.number));
    default: failAt(label, n, "an event argument must be a number, a flag or text");
    }
}

} // namespace

// Upper and lower case are treated alike. An unknown name gives nullopt, leaving the error message
// to the caller, who knows the place in the file.
std::optional<WrapMode> parseWrapMode(const std::string& name) {
    const std::string l = lower(name);
    if (l == "once" || l == "default") return WrapMode::Once;
    if (l == "loop") return WrapMode::Loop;
    if (l == "pingpong") return WrapMode::PingPong;
    if (l == "clamp" || l == "clampforever") return WrapMode::Clamp;
    return std::nullopt;
}

// Needs keys already sorted by finish. The wrap mode plays no part here, so a looping time has to
// be mapped into the clip before the call.
float AnimCurve::sample(float time) const {
    if (keys.empty()) return 0.0f;
    // These two tests leave only times strictly between the first and last key for the scan, which
    // therefore stops at a key that has another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Keys are few per curve: a linear scan beats a search.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const AnimKey& a = keys[i - 1];
    const AnimKey& b = keys[i];
    // An "active" curve switches exactly on the later key: with [0, 1], [1, 0], [2, 1] it gives 1
    // at 0.99 and 0 at 1.0. The time comparison also keeps the division below from a zero span.
    if (property == AnimProperty::Active || b.time <= a.time) return time >= b.time ? b.value : a.value;
    // With keys [0, 0] and [0.25, -0.1], time 0.125 gives f = 0.5 and the value -0.05.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

void AnimationClipAsset::finish(bool lengthGiven) {
    // The sort is stable, so keys at the same time keep their file order. Between other keys such
    // a pair makes a jump: the first value holds at that instant, the second just after it.
    for (AnimCurve& c : curves)
        std::stable_sort(c.keys.begin(), c.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
    std::stable_sort(events.begin(), events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    if (lengthGiven) return;
    // Reading only the last key of each curve works because the keys were sorted above. Keys up to
    // 0.5 and an event at 0.6 give a length of 0.6; a clip with neither gets 0.
    float end = 0.0f;
    for (const AnimCurve& c : curves)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const AnimEvent& e : events) end = std::max(end, e.time);
    length = end;
}

// Throws rather than returning a partly filled clip. The label serves only the error messages, and
// defaultName stands unless the text has a "name".
std::unique_ptr<AnimationClipAsset> AnimationClipAsset::parse(const std::string& text, const std::string& label,
                                                             const std::string& defaultName) {
    const JsonNode root = parseJsonOrThrow(text, label);
    if (root.kind != JsonNode::Kind::Object) failAt(label, root, "an animation clip must be an object");
    auto clip = std::make_unique<AnimationClipAsset>();
    clip->name = defaultName;
    // Kept apart from the length itself, so that a written length of 0 is not mistaken for a
    // missing one and replaced.
    bool lengthGiven = false;
    for (const JsonNode& value : root.items) {
        const std::string& key = value.key;
        if (key == "name") {
            if (!value.isString() || value.text.empty()) failAt(label, value, "\"name\" must be non-empty text");
            clip->name = value.text;
        } else if (key == "length") {
            clip->length = number(label, value, "\"length\"");
            if (clip->length < 0) failAt(label, value, "\"length\" must not be negative");
            lengthGiven = true;
        } else if (key == "wrapMode") {
            // A value that is not text becomes nullopt too, so both mistakes end in the same
            // message.
            std::optional<WrapMode> w = value.isString() ? parseWrapMode(value.text) : std::nullopt;
            if (!w) failAt(label, value, "\"wrapMode\" must be once, loop, pingPong or clamp");
            clip->wrapMode = *w;
        } else if (key == "curves") {
            if (value.kind != JsonNode::Kind::Array) failAt(label, value, "\"curves\" must be a list");
            for (const JsonNode& c : value.items) {
                if (c.kind != JsonNode::Kind::Object) failAt(label, c, "a curve must be an object");
                AnimCurve curve;
                const JsonNode* prop = c.find("property");
                if (!prop || !prop->isString()) failAt(label, c, "a curve needs a \"property\"");
                if (!parseProperty(prop->text, curve)) failAt(label, *prop, "unknown property \"" + prop->text + "\"");
                if (const JsonNode* p = c.find("path")) {
                    if (!p->isString()) failAt(label, *p, "\"path\" must be text");
                    curve.path = p->text;
                }
                const JsonNode* keys = c.find("keys");
                if (!keys || keys->kind != JsonNode::Kind::Array || keys->items.empty())
                    failAt(label, c, "a curve needs a non-empty \"keys\" list");
                for (const JsonNode& k : keys->items) {
                    if (k.kind != JsonNode::Kind::Array || k.items.size() != 2)
                        failAt(label, k, "a key must be [time, value]");
                    AnimKey key2{number(label, k.items[0], "a key time"), 0.0f};
                    // Flags are accepted as key values, stored as 1 and 0, so an "active" curve
                    // can be written as [0.2, false].
                    if (k.items[1].kind == JsonNode::Kind::Bool) key2.value = k.items[1].boolean ? 1.0f : 0.0f;
                    else key2.value = number(label, k.items[1], "a key value");
                    if (key2.time < 0) failAt(label, k, "a key time must not be negative");
                    curve.keys.push_back(key2);
                }
                // Unknown keys are errors, so a misspelt optional "path" is reported instead of
                // quietly animating the object itself.
                for (const JsonNode& m : c.items)
                    if (m.key != "property" && m.key != "path" && m.key != "keys")
                        failAt(label, m, "unknown curve key \"" + m.key + "\"");
                clip->curves.push_back(std::move(curve));
            }
        } else if (key == "events") {
            if (value.kind != JsonNode::Kind::Array) failAt(label, value, "\"events\" must be a list");
            for (const JsonNode& e : value.items) {
                if (e.kind != JsonNode::Kind::Object) failAt(label, e, "an event must be an object");
                AnimEvent ev;
                const JsonNode* t = e.find("time");
                const JsonNode* m = e.find("method");
                if (!t) failAt(label, e, "an event needs a \"time\"");
                if (!m || !m->isString() || m->text.empty()) failAt(label, e, "an event needs a \"method\" name");
                ev.time = number(label, *t, "\"time\"");
                if (ev.time < 0) failAt(label, *t, "an event time must not be negative");
                ev.method = m->text;
                // hasArg tells an event without an argument from one whose argument is 0, false or
                // empty text.
                if (const JsonNode* a = e.find("arg")) {
                    ev.arg = toArg(label, *a);
                    ev.hasArg = true;
                }
                for (const JsonNode& mm : e.items)
                    if (mm.key != "time" && mm.key != "method" && mm.key != "arg")
                        failAt(label, mm, "unknown event key \"" + mm.key + "\"");
                clip->events.push_back(std::move(ev));
            }
        } else {
            failAt(label, value, "unknown key \"" + key + "\"");
        }
    }
    // Runs after the loop because the top-level keys may come in any order, and a default length
    // needs all curves and events.
    clip->finish(lengthGiven);
    // A derived length already covers the last event, so only a written one needs the check. With
    // length 0.5 an event at 0.5 passes and one at 0.6 throws; keys past the end are not refused.
    if (lengthGiven)
        for (const AnimEvent& e : clip->events)
            if (e.time > clip->length) {
                // Events past the end would never fire; say so instead of dropping them silently.
                throw JsonError(label + ": event \"" + e.method + "\" lies after the clip's length");
            }
    return clip;
}

std::unique_ptr<AnimationClipAsset> AnimationClipAsset::load(const std::string& path) {
    const std::string file = Resources::findFile("animations/" + path, {".json"});
    if (file.empty()) return nullptr;
    const std::string label = "animations/" + path + ".json";
    const std::size_t slash = path.rfind('/');
    // The default clip name is the last part of the path: "guns/Reload" gives "Reload", and a path
    // without a slash is used whole.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    try {
        return parse(readTextFile(file, label), label, name);
    } catch (const JsonError& e) {
        // Only JsonError is turned into null here; other exceptions pass on to the caller.
        Log::error(e.what());
        return nullptr;
    }
}

} // namespace engine
