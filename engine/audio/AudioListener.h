#pragma once
// Where the game is heard from. `volume` is the global gain; an enabled listener applies it, and while
// the only listener is disabled everything plays on silently (the game disables it while paused).
// `pause` freezes every voice (nothing advances) until cleared. The newest enabled listener is current.
#include "engine/core/Component.h"

namespace engine {

template <class T> class MethodTable;

class AudioListener : public Component {
public:
    float volume = 1.0f; // global gain in [0, 1]
    bool pause = false;  // freeze all sound

    static AudioListener* current();

    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<AudioListener>& t) { (void)t; }

    /// Pushes the listener's settings to the mixer (engine side, audio step).
    static void syncAll();
    static void clearAll();
};

} // namespace engine
