#pragma once
// Checks a parsed script against what the running game will offer (scenes in the build list, registered
// types, members and methods, key names, ad kinds), so that a wrong name is reported with FILE:LINE before
// anything runs. The engine implements ScriptEnvironment over its registry; tests use a fake.
#include "engine/app/Script.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How a script uses a member: reads it (`get`), assigns it (`set`) or compares it (`expect`, `wait until`).
enum class MemberUse { Read, Assign, Compare };

class ScriptEnvironment {
public:
    virtual ~ScriptEnvironment() = default;
    /// Whether `name` is in the build list.
    virtual bool hasScene(std::string_view name) const = 0;
    /// Whether the member exists for the target and `values` (empty for a read) suit its type and range.
    /// On failure `error` says why in a short phrase, e.g. "TrainController has no member 'speeed'".
    virtual bool checkMember(const MemberRef& member, MemberUse use, const std::vector<ScriptValue>& values,
                             std::string& error) const = 0;
    /// Whether the method exists for the target, is callable from scripts and accepts `args`.
    virtual bool checkMethod(const ScriptTarget& target, std::string_view method,
                             const std::vector<ScriptValue>& args, std::string& error) const = 0;
    /// Whether `name` is a key name the script input source knows (`key tap Escape`).
    virtual bool hasKey(std::string_view name) const = 0;
    /// Whether `kind` is an event kind written to the ad log (`expect ad interstitial 2`).
    virtual bool hasAdKind(std::string_view kind) const = 0;
};

/// Returns one "FILE:LINE: message" per problem, in line order; empty when the script may run.
std::vector<std::string> checkScript(const Script& script, const ScriptEnvironment& environment);

/// Reads, parses and checks a script file: what a run does before its first frame. The errors hold the
/// reading or parsing problems, or else the checker's; a script with any error must not run.
ScriptResult prepareScript(const std::string& path, const ScriptEnvironment& environment);

} // namespace engine
