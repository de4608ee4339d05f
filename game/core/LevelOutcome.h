#pragma once
// The first level outcome decided in an attempt. A win is decided the moment it is found (before its
// slow motion and delay), a loss when it happens; whichever comes first stands, so a late hit cannot
// turn a win into "Crash" and a pending win cannot overwrite a loss.
#include <string>

namespace engine {
class TypeRegistry;
}

namespace game {

class LevelOutcome {
public:
    /// "" while undecided, else "LevelComplete", "TimeUp" or "Crash".
    static std::string decided;

    /// True when nothing is decided yet (`outcome` is then recorded) or `outcome` is the one decided;
    /// false for a different outcome. Callers write the stored "GameOver" only on true.
    static bool decide(const std::string& outcome);
    static bool isDecided() { return !decided.empty(); }
    /// A gameplay scene starts a new attempt.
    static void reset() { decided.clear(); }

    static void registerStatics(engine::TypeRegistry& registry);
};

} // namespace game
