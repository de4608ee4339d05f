#pragma once
// Runs a checked automation script against the live engine on the fixed frame step. Commands before the
// first one that advances time (at the start, and after each `restart`) run before the start scene is
// created. A failed expectation prints "FILE:LINE: expected ..., got ..." and ends the run with 1.
#include "engine/app/ScriptCheck.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>

namespace engine {

class Engine;

/// The checker's view of the running game: the registry, the build list, key names and ad kinds.
class RegistryScriptEnvironment final : public ScriptEnvironment {
public:
    bool hasScene(std::string_view name) const override;
    bool checkMember(const MemberRef& member, MemberUse use, const std::vector<ScriptValue>& values,
                     std::string& error) const override;
    bool checkMethod(const ScriptTarget& target, std::string_view method, const std::vector<ScriptValue>& args,
                     std::string& error) const override;
    bool hasKey(std::string_view name) const override;
    bool hasAdKind(std::string_view kind) const override;
};

/// What the runner needs from the app around it; every hook may be empty.
struct ScriptHooks {
    /// Creates the start scene (after the prelude).
    std::function<void()> startScene;
    /// Fresh process state with the same data directory; the runner then runs the following prelude
    /// and calls startScene again.
    std::function<void()> restart;
    /// Whether a clip was started since the run began (the audio log).
    std::function<bool(const std::string& clip)> soundPlayed;
    /// Writes a screenshot; returns a line to print (what was written, or why nothing was).
    std::function<std::string(const std::string& file)> screenshot;
    /// Screen point (top-left pixels) of an object path seen through a camera; nullopt with `error` set
    /// when the target is missing, inactive or off screen.
    std::function<std::optional<glm::vec2>(const std::string& path, const std::string& camera, std::string& error)>
        aimAt;
    /// Data directory with ads.jsonl and analytics.jsonl.
    std::string dataDir;
};

class ScriptRunner {
public:
    ScriptRunner(Engine& engine, const Script& script, ScriptHooks hooks, std::ostream& out);
    /// Runs every command; 0 when all expectations held (or the game quit), 1 when one failed.
    int run();
    /// True when the run ended because a quit was requested (script `quit` or the game's).
    bool quit() const { return quit_; }

private:
    struct Impl;
    Engine& engine_;
    const Script& script_;
    ScriptHooks hooks_;
    std::ostream& out_;
    bool quit_ = false;
};

} // namespace engine
