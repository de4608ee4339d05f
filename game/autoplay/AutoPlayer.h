#pragma once
// The self-playing bot (--autoplay): plays the career from the first start to level 10's victory by the
// same input a player gives. It taps the screens' controls through the engine's input (touch down, then up
// on the next frame) and, in the gameplay scene, aims with the aiming keys, holds the fire key while the
// shot ray lies on a live enemy, switches to the anti-aircraft gun for air units and back, and brakes the
// train while an enemy that keeps its place is within the gun's turn. It only reads the scenes (active scene, objects, positions, tags,
// component fields and the stored settings); it never calls a game operation or writes a game field.
//
// It lives on a persistent object made by `start()`. Each level's result is printed on standard output
// as "autoplay: level N <GameOver>". A level lost `maxAttempts` times in a row is given up ("autoplay: gave
// up at level N ...") and passed by the level selection's level-skip video, so the rest of the career
// is still played. After level 10 the run ends (the app quits) with "autoplay: career complete", or
// "autoplay: career ended, levels not won: ..." naming the levels given up.
#include "engine/core/Component.h"
#include "engine/window/Keys.h"

#include <glm/glm.hpp>

#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T> class MethodTable;
class SceneObject;
} // namespace engine

namespace game {

class JoyStickFPSController;

class AutoPlayer : public engine::Component {
public:
    /// Attempts at one level before the bot stops the career.
    int maxAttempts = 3;
    /// Real seconds a screen is left to settle before the first tap, and between two taps.
    float tapInterval = 0.6f;
    /// Aiming keys are released inside this angle (degrees) of the aim point, so the gun does not
    /// hunt around it at one key step per frame.
    float aimDeadband = 0.35f;
    /// Give up the whole run after this much game time (seconds), whatever happens: the career takes
    /// about four minutes of game time when every level is won at once, a few times that with retries.
    float runLimit = 5000.0f;

    // ---- read-only progress, for scripts and the log ----
    /// Career level (1-based) the bot is playing or about to play.
    int level = 1;
    /// Attempts made at `level` so far.
    int attempts = 0;
    /// Levels won in this run.
    int wins = 0;
    bool finished = false;
    /// Path of the enemy the gun is aimed at, empty when none.
    std::string target;

    /// Creates the bot's persistent object; called by the app when --autoplay is given.
    static void start();

    void onFrame() override;
    void onAppQuit() override;

    void fields(engine::FieldVisitor& v);
    static void methods(engine::MethodTable<AutoPlayer>& t);

private:
    struct Tap {
        glm::vec2 at{0.0f};
        bool down = false;
    };

    struct Swipe {
        glm::vec2 at{0.0f};
        float step = 0;
        int frames = 0; // left to move; the finger lifts when it reaches 0
    };

    void swipe(float direction);
    void sceneEntered(const std::string& scene);
    void menus(const std::string& scene);
    void ride();
    void resultScreen();
    void levelSelection();
    /// Taps the first of `paths` that is live and on screen; false when none is.
    bool tapFirst(const std::vector<std::string>& paths);
    bool tapObject(engine::SceneObject* object);
    bool tapPath(const std::string& path);
    void setKey(engine::Key key, bool down);
    void releaseKeys();
    bool isHeld(engine::Key key) const;
    /// The enemy to aim at, or null; `inTurn` tells whether the gun can turn onto it now.
    engine::SceneObject* pickTarget(JoyStickFPSController& player, glm::vec3 origin, float reach, bool& inTurn);
    void finish(const std::string& line);
    void report(const std::string& line);

    std::string scene_;
    double enteredAt_ = 0;   // real time the current scene was first seen
    double lastTapAt_ = -1;  // real time of the last tap
    Tap tap_;
    Swipe swipe_;
    bool leaving_ = false;   // a way on was tapped; wait for the next scene
    bool resultSeen_ = false;
    bool cardChosen_ = false;
    std::vector<engine::Key> held_;
    double brakeToggledAt_ = -100; // game time of the bot's last brake tap
    double rideOnUntil_ = 0;       // no braking before this game time
    bool braked_ = false;          // the train stands on the bot's brake
    bool standingInTurn_ = false;  // an enemy that keeps its place is within the gun's turn
    double onTargetFor_ = 0;       // game seconds the shot ray has lain on the current target
    std::map<std::string, double> ignoredUntil_; // enemies left alone until a game time
    std::map<std::string, glm::vec2> lastSeen_;  // each enemy's yaw and pitch from the seat, last frame
    bool switchPending_ = false;
    bool skipping_ = false;     // the level before `level` was given up: skip it by video
    int skipTaps_ = 0;
    std::vector<int> notWon_;   // levels given up, in order
};

} // namespace game
