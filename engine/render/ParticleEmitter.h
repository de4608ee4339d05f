#pragma once
// A CPU particle emitter on game time: a steady rate plus bursts, each particle flying from the object
// along its forward axis within a cone, falling with gravity, and fading from its start size and colour
// to its end ones over its lifetime. Spread uses the engine's seeded generator, so a run is repeatable.
// Particles live in world space: moving the emitter leaves the emitted ones behind.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Sprite;
template <class T> class MethodTable;

class ParticleEmitter : public Component {
public:
    /// Particles per second while playing.
    float rate = 10.0f;
    /// Particles emitted at once each time the emitter (re)starts a cycle.
    int burst = 0;
    /// Seconds a particle lives.
    float lifetime = 1.0f;
    /// World units per second at emission.
    float speed = 2.0f;
    /// Half-angle of the emission cone around the forward axis, degrees (0: a straight jet).
    float spreadAngle = 15.0f;
    /// Billboard edge in world units at birth and at death.
    float startSize = 0.3f;
    float endSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    /// Downward acceleration in world units per second squared.
    float gravity = 0.0f;
    /// Seconds of one emission cycle; a looping emitter starts a new cycle (with its burst) after it.
    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Emission stops adding particles while this many are alive.
    int maxParticles = 1000;
    Ref<Sprite> texture;
    int sortingLayer = 0;
    int sortingOrder = 0;

    void play();
    /// Stops emitting; particles already alive finish their lives.
    void stop();
    /// Emits `count` particles now, playing or not.
    void emit(int count);
    /// Removes every live particle.
    void clear();
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Emission on/off (the same as play/stop).
    void setEmission(bool on) { on ? play() : stop(); }

    /// Advances the simulation by `dt` seconds (the frame step calls this with the game frame time).
    void simulate(float dt);

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity; // world units per second
        float age;          // seconds lived
        float lifetime;     // seconds
    };
    const std::vector<Particle>& particles() const { return particles_; }
    /// Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    void fields(FieldVisitor& v);
    static void methods(MethodTable<ParticleEmitter>& t);
    void onCreate() override;
    void onEnabled() override;
    void onDisabled() override;
    void onEngineDetach() override;
    void onFrame() override;
    ~ParticleEmitter() override;

private:
    void spawn();
    std::vector<Particle> particles_;
    float emitCarry_ = 0; // fractional particles owed by the rate, carried between frames
    float cycleTime_ = 0; // seconds into the current emission cycle
    bool playing_ = false;
};

} // namespace engine
