/*
 * Plays a parsed script against the engine, one command after another, until the list ends, a
 * command fails or a quit is requested. Each command returns a bool: false stops the run, and
 * whether that was a failure or a plain quit is kept apart in `failure`, which becomes the return
 * value. Game time moves on solely through `Impl::frame`, so a command that steps no frame leaves
 * the next one looking at the same moment. Conditions share one evaluator, `holds`, used once by
 * expect and repeatedly by waitUntil. The registry environment at the top answers the checker's
 * questions about names beforehand.
 */
#include "engine/app/ScriptRunner.h"

#include "engine/app/AppServices.h"
#include "engine/app/Engine.h"
#include "engine/app/ScriptMembers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Os.h"
#include "engine/storage/StoredSettings.h"
#include "engine/window/Keys.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>

namespace engine {

// ---- the checker's environment ----

bool RegistryScriptEnvironment::hasScene(std::string_view name) const {
    // A negative index means the name is unknown; index 0 is a valid scene.
    return SceneManager::buildIndexOf(std::string(name)) >= 0;
}

bool RegistryScriptEnvironment::checkMember(const MemberRef& member, MemberUse use,
                                            const std::vector<ScriptValue>& values, std::string& error) const {
    // Uses other than Assign are checked as reads.
    return checkScriptMember(member, use == MemberUse::Assign, values, error);
}

bool RegistryScriptEnvironment::checkMethod(const ScriptTarget& target, std::string_view method,
                                            const std::vector<ScriptValue>& args, std::string& error) const {
    return checkScriptMethod(target, std::string(method), args, error);
}

// Key::None doubles as "no such key". The runner looks the name up again without testing for None,
// so it relies on names having passed this check.
bool RegistryScriptEnvironment::hasKey(std::string_view name) const { return keyFromName(name) != Key::None; }

bool RegistryScriptEnvironment::hasAdKind(std::string_view kind) const {
    // The kinds AdMediation writes to ads.jsonl.
    static const char* kinds[] = {"init", "test_device", "interstitial", "banner_create", "banner_show",
                                  "banner_hide", "hide_all", "rewarded_check", "rewarded_load", "rewarded_show",
                                  "icon_show", "icon_hide", "native_show", "native_hide", "event", "policy",
                                  "overlay_close", "overlay_click"};
    // `kind` is a string_view, so elements are compared by text and not by pointer. The match is
    // whole and case-sensitive.
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// ---- the runner ----

namespace {

using Json = nlohmann::json;

// Used when a condition gives no tolerance of its own. Floats are widened to double before
// comparing, and 0.1f becomes about 0.1000000015, which would not equal a script's 0.1 exactly.
constexpr double kDefaultTolerance = 1e-4;

/// Every JSON line of a file in the data directory; unreadable lines are skipped.
std::vector<Json> jsonLines(const std::string& dir, const char* name) {
    std::vector<Json> out;
    // Without this an empty directory would turn the path into "/ads.jsonl", at the file system
    // root. A missing file also gives an empty list, since the first getline fails.
    if (dir.empty()) return out;
    std::ifstream in(dir + "/" + name);
    std::string line;
    while (std::getline(in, line)) {
        // The last argument turns parse exceptions off, so a bad line comes back as a discarded
        // value. The file is read anew on each call, so a line that was half written now can still
        // be picked up by a later poll.
        Json j = Json::parse(line, nullptr, false);
        // Callers use `j.value(key, default)`, which throws on anything but an object, so arrays
        // and bare values are dropped here.
        if (!j.is_discarded() && j.is_object()) out.push_back(std::move(j));
    }
    return out;
}

// Widens a stored value to the types script values use, int64 and double. A bool set by a script
// was stored as 1 or 0 and so reads back as an integer.
ScriptAtoms settingAtoms(const SettingValue& v) {
    if (auto* i = std::get_if<int>(&v)) return {static_cast<std::int64_t>(*i)};
    if (auto* f = std::get_if<float>(&v)) return {static_cast<double>(*f)};
    return {std::get<std::string>(v)};
}

// Gets the condition's script wording by wrapping it in an Expect action and cutting the leading
// "expect " off its text. Calling rfind with position 0 tests the start alone; text without the
// prefix is returned whole.
std::string conditionText(const ScriptCondition& c) {
    std::string text = toText(ScriptAction{script::Expect{c}});
    const std::string prefix = "expect ";
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

} // namespace

struct ScriptRunner::Impl {
    ScriptRunner& r;
    // The command being run, read by `fail` for its line number. It is null until `run` sets it,
    // so nothing may fail before then.
    const ScriptCommand* command = nullptr;
    // Whether the scene has been started since the beginning or since the last Restart, which
    // clears it.
    bool sceneStarted = false;
    // The run's return value: 0, or 1 once `fail` was called. A quit leaves it unchanged.
    int failure = 0;

    // Steps one frame; false once a quit ends the run.
    bool frame() {
        // Stepping comes before the check so that a quit requested during this very frame is
        // noticed now and not one frame late.
        r.engine_.step();
        if (Os::quitRequested() || r.engine_.quitRequested()) {
            r.quit_ = true;
            return false;
        }
        return true;
    }
    // A count of 0 steps nothing and succeeds.
    bool frames(std::int64_t n) {
        for (std::int64_t i = 0; i < n; ++i)
            if (!frame()) return false;
        return true;
    }
    // Rounds to the nearest whole frame, with a minimum of one. At a fixed step of 0.02, 0.5 s
    // gives 25 frames, while 0.005 s rounds to 0 and is raised to 1.
    std::int64_t framesFor(double seconds) const {
        const double step = r.engine_.fixedStep();
        return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::llround(seconds / step)));
    }

    // Prints one "file:line: expected X, got Y" line and records the failure. It does not stop
    // anything itself: the caller must return false afterwards.
    void fail(const std::string& expected, const std::string& got) {
        r.out_ << Log::oneLine(r.script_.file) << ":" << command->line << ": expected " << Log::oneLine(expected)
               << ", got " << Log::oneLine(got) << "\n";
        failure = 1;
    }

    /// Whether the condition holds; `actual` says what was found.
    bool holds(const ScriptCondition& c, std::string& actual) {
        using Kind = ScriptCondition::Kind;
        const double tolerance = c.tolerance.value_or(kDefaultTolerance);
        bool result = false;
        switch (c.kind) {
        case Kind::Scene:
            result = SceneManager::activeName() == c.text;
            actual = "scene " + quoteScriptString(SceneManager::activeName());
            break;
        case Kind::TimeScale: {
            ScriptAtoms a{static_cast<double>(Time::timeScale())};
            result = compareAtoms(a, c.op, c.values, tolerance);
            actual = "timescale " + atomsText(a);
            break;
        }
        case Kind::Setting: {
            auto v = StoredSettings::current().get(c.text);
            // An absent key fails the comparison whatever the operator is, before negation is
            // applied.
            if (!v) {
                actual = "setting " + quoteScriptString(c.text) + " absent";
                result = false;
            } else {
                ScriptAtoms a = settingAtoms(*v);
                result = compareAtoms(a, c.op, c.values, tolerance);
                actual = "setting " + quoteScriptString(c.text) + " = " + atomsText(a);
            }
            break;
        }
        case Kind::SettingAbsent: {
            auto v = StoredSettings::current().get(c.text);
            result = !v;
            actual = v ? "setting " + quoteScriptString(c.text) + " = " + atomsText(settingAtoms(*v))
                       : "setting " + quoteScriptString(c.text) + " absent";
            break;
        }
        case Kind::Member: {
            ScriptAtoms a;
            std::string error;
            // A member that cannot be read counts as a condition that does not hold, not as an
            // error that ends the run. This lets waitUntil wait for an object that does not exist
            // yet.
            if (!readScriptMember(c.member, a, error)) {
                actual = error;
                result = false;
            } else {
                result = compareAtoms(a, c.op, c.values, tolerance);
                actual = toText(c.member) + " = " + atomsText(a);
            }
            break;
        }
        case Kind::LogContains:
            result = Log::countCaptured(c.text) > 0;
            actual = result ? "a log line containing it" : "no such log line";
            break;
        case Kind::Ad: {
            std::size_t seen = 0;
            std::string last;
            for (const Json& j : jsonLines(r.hooks_.dataDir, "ads.jsonl")) {
                if (j.value("kind", "") != c.text) continue;
                const bool placed = j.contains("placement") && j["placement"].is_number_integer();
                // With a placement given, lines without an integer placement or with another
                // number are passed over. `last` keeps the latest other number for the message:
                // wanting 3 when the file has 1 and then 2 reports "only ... at placement 2".
                if (c.placement && (!placed || j["placement"].get<std::int64_t>() != *c.placement)) {
                    if (placed) last = std::to_string(j["placement"].get<std::int64_t>());
                    continue;
                }
                ++seen;
            }
            result = seen > 0;
            actual = seen ? std::to_string(seen) + " matching ad line(s)"
                          : last.empty() ? "no " + c.text + " line in ads.jsonl"
                                         : "only " + c.text + " at placement " + last;
            break;
        }
        case Kind::Sound:
            // Hooks are optional, so an unset one makes the condition false instead of being
            // called.
            result = r.hooks_.soundPlayed && r.hooks_.soundPlayed(c.text);
            actual = r.hooks_.soundPlayed ? (result ? "it played" : "it never played") : "no audio log";
            break;
        case Kind::Notification: {
            Services* s = AppServices::current();
            std::size_t count = 0;
            // With no current services the count stays 0 and the condition does not hold.
            if (s)
                for (const Notification& n : s->notifications.all()) {
                    ++count;
                    if (n.title == c.text) result = true;
                }
            actual = result ? "it is scheduled" : std::to_string(count) + " notification(s), none with that title";
            break;
        }
        case Kind::Analytics: {
            std::size_t count = 0;
            for (const Json& j : jsonLines(r.hooks_.dataDir, "analytics.jsonl"))
                if (j.value("kind", "") == "design") {
                    ++count;
                    if (j.value("name", "") == c.text) result = true;
                }
            actual = result ? "it was sent" : std::to_string(count) + " design event(s), none of that name";
            break;
        }
        case Kind::Opened: {
            const auto& opened = Os::opened();
            // The whole list is searched, although the message quotes just the latest entry.
            result = std::find(opened.begin(), opened.end(), c.text) != opened.end();
            actual = opened.empty() ? "nothing opened" : "last opened " + quoteScriptString(opened.back());
            break;
        }
        }
        // Negation comes last and leaves `actual` alone, so the message still tells what was
        // found: a negated sound condition fails with "got it played".
        return c.negated ? !result : result;
    }

    bool expect(const ScriptCondition& c) {
        std::string actual;
        if (holds(c, actual)) return true;
        fail(conditionText(c), actual);
        return false;
    }

    // Tests the condition before the first frame, so one that already holds costs no time. After
    // each frame it is tested again ahead of the deadline, so becoming true on the last frame
    // still passes.
    bool waitUntil(const script::WaitUntil& w) {
        const double start = w.real ? Time::realTime() : Time::gameTime();
        std::string actual;
        std::int64_t count = 0;
        while (!holds(w.condition, actual)) {
            const double now = w.real ? Time::realTime() : Time::gameTime();
            // The 1e-9 absorbs rounding in summed frame times, which could otherwise cost an extra
            // frame. The frame cap ends the wait when the chosen clock hardly moves, as game time
            // does at a time scale of 0.
            if (now - start >= w.seconds - 1e-9 || ++count > ScriptLimits::maxFrames) {
                fail(conditionText(w.condition) + " within " + str(w.seconds) + "s" +
                         (w.real ? " of real time" : ""),
                     actual);
                return false;
            }
            if (!frame()) return false;
        }
        return true;
    }

    bool wait(const script::Wait& w) {
        // The end is fixed up front, a hair early: waiting 1 s from 2.0 ends at 2.999999999, so a
        // clock that has summed to 2.9999999996 counts as done.
        const double end = (w.real ? Time::realTime() : Time::gameTime()) + w.seconds - 1e-9;
        std::int64_t count = 0;
        // A wait of 0 still yields one frame, as routines do.
        do {
            // Without this cap, a wait on game time that stands still would loop forever.
            if (++count > ScriptLimits::maxFrames) {
                fail("game time to advance", "a time scale of " + std::to_string(Time::timeScale()));
                return false;
            }
            if (!frame()) return false;
        } while ((w.real ? Time::realTime() : Time::gameTime()) < end);
        return true;
    }

    // Finds where to touch: an explicit point is used as it is, otherwise the aimAt hook looks for
    // the object by path and camera. On failure it reports the reason and leaves `at` unset, so
    // callers must not go on to use it.
    bool aim(const ScriptAim& a, glm::vec2& at) {
        if (a.point) {
            at = {static_cast<float>(a.point->x), static_cast<float>(a.point->y)};
            return true;
        }
        std::string error = "no camera sees it";
        std::optional<glm::vec2> p;
        if (r.hooks_.aimAt) p = r.hooks_.aimAt(a.path, a.camera, error);
        if (!p) {
            fail(quoteScriptString(a.path) + " on screen", error);
            return false;
        }
        at = *p;
        return true;
    }

    // The game gets `heldFrames` frames with the touch down and one more after the release, so a
    // tap takes two frames in all. A quit while held returns before the release.
    bool press(glm::vec2 at, std::int64_t heldFrames) {
        Input::touchDown(0, at);
        if (!frames(heldFrames)) return false;
        Input::touchUp(0, at);
        return frame();
    }

    bool drag(const script::Drag& d) {
        glm::vec2 from;
        if (!aim(d.from, from)) return false;
        // A relative target is an offset from the start: from (100, 200) with (50, 0) ends at
        // (150, 200).
        const glm::vec2 to = d.relative ? from + glm::vec2(d.to.x, d.to.y) : glm::vec2(d.to.x, d.to.y);
        const std::int64_t n = framesFor(d.seconds);
        Input::touchDown(0, from);
        if (!frame()) return false;
        // Starts at 1 because the touch down has already covered the start point. With n = 4 the
        // moves land at 25, 50, 75 and 100 percent of the way, and the whole drag takes n + 2
        // frames.
        for (std::int64_t k = 1; k <= n; ++k) {
            Input::touchMove(0, from + (to - from) * (static_cast<float>(k) / static_cast<float>(n)));
            if (!frame()) return false;
        }
        Input::touchUp(0, to);
        return frame();
    }

    void settingsSet(const script::SettingsSet& s) {
        if (auto* b = std::get_if<bool>(&s.value)) StoredSettings::setInt(s.key, *b ? 1 : 0);
        else if (auto* i = std::get_if<std::int64_t>(&s.value)) {
            // Integers outside the int range are stored as float, which keeps about seven digits:
            // 3000000001 becomes 3000000000.
            if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
                StoredSettings::setInt(s.key, static_cast<int>(*i));
            else StoredSettings::setFloat(s.key, static_cast<float>(*i));
        } else if (auto* d = std::get_if<double>(&s.value)) StoredSettings::setFloat(s.key, static_cast<float>(*d));
        else StoredSettings::setString(s.key, std::get<std::string>(s.value));
    }

    /// Runs one command; false ends the run (failure or quit).
    bool run(const ScriptCommand& c) {
        using namespace script;
        command = &c;
        // Prelude commands run before the scene starts, so settings they write are in place when
        // it does. The first other command starts it.
        if (!c.prelude && !sceneStarted) {
            sceneStarted = true;
            if (r.hooks_.startScene) r.hooks_.startScene();
        }
        const ScriptAction& a = c.action;
        if (auto* w = std::get_if<Wait>(&a)) return wait(*w);
        if (auto* w = std::get_if<WaitFrames>(&a)) return frames(w->frames);
        if (auto* w = std::get_if<WaitUntil>(&a)) return waitUntil(*w);
        if (auto* l = std::get_if<Load>(&a)) {
            SceneManager::load(l->scene);
            // The active scene's name is compared after one frame, which gives the requested load
            // a chance to take effect.
            if (!frame()) return false;
            if (SceneManager::activeName() != l->scene) {
                fail("scene " + quoteScriptString(l->scene) + " loaded",
                     "scene " + quoteScriptString(SceneManager::activeName()));
                return false;
            }
            return true;
        }
        if (std::get_if<Restart>(&a)) {
            if (r.hooks_.restart) r.hooks_.restart();
            // Makes the next non-prelude command start the scene again; if none follows,
            // `ScriptRunner::run` does it at the end.
            sceneStarted = false;
            return true;
        }
        if (auto* t = std::get_if<Tap>(&a)) {
            glm::vec2 at;
            // The short circuit keeps `press` from using `at` when aiming failed.
            return aim(t->at, at) && press(at, 1);
        }
        if (auto* h = std::get_if<Hold>(&a)) {
            glm::vec2 at;
            return aim(h->at, at) && press(at, framesFor(h->seconds));
        }
        if (auto* d = std::get_if<Drag>(&a)) return drag(*d);
        if (auto* t = std::get_if<script::Touch>(&a)) {
            const glm::vec2 at(t->at.x, t->at.y);
            switch (t->phase) {
            case TouchAction::Down: Input::touchDown(t->id, at); break;
            case TouchAction::Move: Input::touchMove(t->id, at); break;
            case TouchAction::Up: Input::touchUp(t->id, at); break;
            case TouchAction::Cancel: Input::touchCancel(t->id); break;
            }
            // One frame per touch event, so two events in a script do not fall into the same
            // frame.
            return frame();
        }
        if (auto* m = std::get_if<MouseMove>(&a)) {
            Input::mouseMove({m->at.x, m->at.y});
            return frame();
        }
        if (auto* m = std::get_if<MouseButtonEvent>(&a)) {
            const glm::vec2 at(m->at.x, m->at.y);
            if (m->down) Input::mouseDown(m->button, at);
            else Input::mouseUp(m->button, at);
            return frame();
        }
        // Both `engine::Key` and `script::Key` are visible here, so each needs its qualifier; a
        // bare `Key` would be ambiguous.
        if (auto* k = std::get_if<script::Key>(&a)) {
            const engine::Key key = keyFromName(k->name);
            // Down presses and leaves the key held for later commands, Up just releases, and Tap
            // does both with a frame between them so the game can see the key held.
            if (k->action != KeyAction::Up) Input::keyDown(key);
            if (k->action == KeyAction::Down) return frame();
            if (k->action == KeyAction::Tap && !frame()) return false;
            Input::keyUp(key);
            return frame();
        }
        if (auto* call = std::get_if<Call>(&a)) {
            std::string result, error;
            if (!callScriptMethod(call->target, call->method, call->args, result, error)) {
                fail(toText(call->target) + " to call ." + call->method, error);
                return false;
            }
            // Flushed: a process reading the output through a pipe sees each result as soon as it exists.
            r.out_ << toText(MemberRef{call->target, {{call->method, -1}}}) << " -> " << Log::oneLine(result)
                   << "\n" << std::flush;
            return true;
        }
        // No frame is stepped after the write, so a following get or expect reads the member
        // before the game has updated again.
        if (auto* s = std::get_if<Set>(&a)) {
            std::string error;
            if (!writeScriptMember(s->member, s->values, error)) {
                fail(toText(s->member) + " to set", error);
                return false;
            }
            return true;
        }
        if (auto* g = std::get_if<Get>(&a)) {
            ScriptAtoms atoms;
            std::string error;
            if (!readScriptMember(g->member, atoms, error)) {
                fail(toText(g->member) + " to read", error);
                return false;
            }
            r.out_ << toText(g->member) << " = " << Log::oneLine(atomsText(atoms)) << "\n" << std::flush;
            return true;
        }
        if (auto* s = std::get_if<SettingsSet>(&a)) {
            settingsSet(*s);
            return true;
        }
        if (auto* s = std::get_if<SettingsDelete>(&a)) {
            StoredSettings::deleteKey(s->key);
            return true;
        }
        if (std::get_if<SettingsClear>(&a)) {
            StoredSettings::deleteAll();
            return true;
        }
        if (auto* ads = std::get_if<Ads>(&a)) {
            // Without current services the command does nothing and still succeeds.
            if (Services* s = AppServices::current())
                s->ads.setPolicy(ads->mode == AdFill::Fill     ? AdPolicy::Fill
                                 : ads->mode == AdFill::NoFill ? AdPolicy::NoFill
                                                               : AdPolicy::Off);
            return true;
        }
        if (auto* p = std::get_if<Pause>(&a)) {
            r.engine_.setAppPaused(p->on);
            // Pausing also notifies the stored settings; resuming does not.
            if (p->on) StoredSettings::onAppPause();
            return true;
        }
        if (auto* f = std::get_if<Focus>(&a)) {
            r.engine_.setAppFocused(f->on);
            return true;
        }
        if (auto* e = std::get_if<Expect>(&a)) return expect(e->condition);
        if (auto* s = std::get_if<Screenshot>(&a)) {
            r.out_ << (r.hooks_.screenshot ? r.hooks_.screenshot(s->file)
                                           : "screenshot " + quoteScriptString(s->file) + ": nothing written")
                   << "\n";
            return true;
        }
        if (std::get_if<Quit>(&a)) {
            // The engine is told as well as the runner, and returning false without `fail` keeps
            // the result at 0.
            r.engine_.requestQuit();
            r.quit_ = true;
            return false;
        }
        return true;
    }
};

// `out` is held by reference, since streams cannot be copied, and must outlive the runner.
ScriptRunner::ScriptRunner(Engine& engine, const Script& script, ScriptHooks hooks, std::ostream& out)
    : engine_(engine), script_(script), hooks_(std::move(hooks)), out_(out) {}

int ScriptRunner::run() {
    Impl impl{*this};
    for (const ScriptCommand& c : script_.commands)
        if (!impl.run(c)) break;
    // A script made up of prelude commands alone, or one ending in Restart, still gets its scene
    // started here. After a failure or a quit it is left unstarted.
    if (!impl.failure && !impl.sceneStarted && !quit_ && hooks_.startScene) hooks_.startScene();
    return impl.failure;
}

} // namespace engine
