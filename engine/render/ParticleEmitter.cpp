/*
 * Simulates particles on the CPU, from emission to removal. Each frame onFrame passes the frame
 * time to simulate, which ages and moves the live particles, drops expired ones, then emits new
 * ones for the time covered. Rate emission, bursts and direct emit calls all go through emit,
 * which enforces the cap. While enabled, the emitter is in the live list that RenderSystem::gather
 * reads, using sizeOf and colorOf for each particle's current look.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveList.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleEmitter::play() {
    // Calling play on a running emitter neither restarts the cycle nor repeats the burst.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0;
    emitCarry_ = 0;
    emit(burst);
}

void ParticleEmitter::stop() { playing_ = false; }

void ParticleEmitter::clear() { particles_.clear(); }

void ParticleEmitter::emit(int count) {
    // Particles over the cap are dropped, not owed for later. A zero or negative count emits
    // nothing.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) spawn();
}

void ParticleEmitter::spawn() {
    // A direction inside the cone: a random tilt from forward up to the spread angle, turned by a random
    // angle around forward.
    const float tilt = glm::radians(std::clamp(spreadAngle, 0.0f, 180.0f)) * Random::value();
    const float turn = glm::radians(Random::range(0.0f, 360.0f));
    // Local z is the cone's axis: a tilt of 0 gives (0, 0, 1) whatever the turn.
    const glm::vec3 local(std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt));
    const glm::vec3 dir = transform().transformDirection(local);
    // The minimum lifetime keeps the age / lifetime division in sizeOf and colorOf defined.
    particles_.push_back(Particle{transform().position(), dir * speed, 0.0f, std::max(lifetime, 1e-3f)});
}

void ParticleEmitter::simulate(float dt) {
    if (dt <= 0) return;
    // Age and move what is alive first, so particles emitted this step start at the emitter.
    const glm::vec3 fall(0.0f, -gravity * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles are free in the
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float left = dt;
    // A cycle of zero length would make every step below zero long, and the loop would not end.
    const float cycle = duration > 0 ? duration : 1.0f;
    // Splits dt at cycle ends so each new cycle gets its burst. With a looping 1 s cycle at 0.75 s
    // and dt = 0.5, it takes 0.25 s, emits the burst, then takes the other 0.25 s.
    while (left > 0 && playing_) {
        const float step = std::min(left, cycle - cycleTime_);
        emitCarry_ += rate * step;
        // Only whole particles are emitted and the fraction is kept: at rate 10 and steps of 0.25
        // s, 2.5 gives 2 and leaves 0.5, then 3.0 gives 3.
        const int n = static_cast<int>(emitCarry_);
        emitCarry_ -= static_cast<float>(n);
        emit(n);
        cycleTime_ += step;
        left -= step;
        // The tolerance absorbs rounding in the summed steps, which could otherwise leave a sliver
        // of a cycle.
        if (cycleTime_ >= cycle - 1e-6f) {
            if (looping) {
                cycleTime_ = 0;
                emit(burst);
            } else {
                playing_ = false;
            }
        }
    }
}

float ParticleEmitter::sizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return startSize + (endSize - startSize) * t;
}

Color ParticleEmitter::colorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
            mix(startColor.a, endColor.a)};
}

void ParticleEmitter::fields(FieldVisitor& v) {
    FIELD(v, rate);
    FIELD(v, burst);
    FIELD(v, lifetime);
    FIELD(v, speed);
    FIELD(v, spreadAngle);
    FIELD(v, startSize);
    FIELD(v, endSize);
    FIELD(v, startColor);
    FIELD(v, endColor);
    FIELD(v, gravity);
    FIELD(v, duration);
    FIELD(v, looping);
    FIELD(v, playOnAwake);
    FIELD(v, maxParticles);
    FIELD(v, texture);
    FIELD(v, sortingLayer);
    FIELD(v, sortingOrder);
}

void ParticleEmitter::methods(MethodTable<ParticleEmitter>& t) {
    METHOD(t, play);
    METHOD(t, stop);
    METHOD(t, emit);
    METHOD(t, clear);
    METHOD(t, isPlaying);
    METHOD(t, particleCount);
    METHOD(t, setEmission);
}

void ParticleEmitter::onCreate() {
    if (playOnAwake) play();
}
void ParticleEmitter::onFrame() { simulate(Time::frameTime()); }
void ParticleEmitter::onEnabled() { liveList<ParticleEmitter>().add(this); }
void ParticleEmitter::onDisabled() { liveList<ParticleEmitter>().remove(this); }
void ParticleEmitter::onEngineDetach() { liveList<ParticleEmitter>().remove(this); }
// The list holds plain pointers, so a destroyed emitter must not stay in it.
ParticleEmitter::~ParticleEmitter() { liveList<ParticleEmitter>().remove(this); }

} // namespace engine
