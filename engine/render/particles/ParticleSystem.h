#pragma once
// A particle emitter simulated on the CPU: explosions, muzzle flashes,
// impact sparks. It emits in bursts and/or at a rate over its duration,
// loops or plays once, and moves, shrinks and fades its particles in Update
// by game time (frozen at time scale 0 unless useUnscaledTime). Random start
// values come from the engine's seeded random source, so seeded runs replay.
//
// Playing: Play() starts the emission cycle from its beginning (also while
// playing, so a muzzle flash fires anew on every shot; particles already
// alive live on; after Pause it resumes instead). Stop() ends emission; the
// particles alive finish their lives unless asked to clear. isPlaying() is
// true from Play until Stop, or until a one-shot system has emitted its
// whole duration and its last particle has died; then the stop action runs.
//
// Drawing contract (read by the render backend):
//  - ParticleSystem::ActiveSystems() lists every system whose component is
//    enabled on an active object, in the order they were enabled.
//  - During the render pass (after Update and LateUpdate), GetBillboards(out)
//    appends one ParticleBillboard per live particle: `position` is the
//    world-space centre; `size` the full width and height of its square in
//    world units (start size x size over lifetime x the emitter's largest
//    scale component); `color` the final straight (not premultiplied) RGBA,
//    start colour x colour over lifetime; `rotation` degrees counter-clockwise
//    about the axis pointing at the camera. Order: oldest first; sorting
//    for transparency is the renderer's business.
//  - `blendMode`, `texture` (a resource path, empty = a soft round dot) and
//    `sortingOrder` say how to draw them; every particle of a system shares
//    them. engine/render/ParticleDrawing.h feeds all this to the frame builder.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/anim/AnimationCurve.h"
#include "engine/render/anim/Gradient.h"
#include "engine/render/particles/MinMaxValue.h"
#include "engine/render/particles/ParticleShape.h"

namespace rg {

enum class ParticleSimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were born when the emitter moves
};

enum class ParticleStopAction {
    None,
    Disable,   // deactivate the object
    Destroy,   // destroy the object
    Callback,  // call onStopped
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

enum class ParticleBlendMode { Alpha, Additive };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int minCount = 30;
    int maxCount = 30;  // count drawn in [minCount, maxCount]
    int cycles = 1;     // 0: repeat every interval for the rest of the cycle
    float interval = 0.01f;
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
};

struct ParticleSizeOverLifetime {
    bool enabled = false;
    AnimationCurve size = AnimationCurve::Linear(0, 1, 1, 0);  // multiplier over 0..1 of life
};

struct ParticleColorOverLifetime {
    bool enabled = false;
    Gradient color{{0, Color::White()}, {1, Color(1, 1, 1, 0)}};  // multiplier over 0..1 of life
};

struct Particle {
    Vec3 position{0};  // in the simulation space
    Vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
};

struct ParticleBillboard {
    Vec3 position{0};
    float size = 1;
    Color color;
    float rotation = 0;
};

class ParticleSystem : public Component {
  public:
    ParticleSystem() = default;
    ~ParticleSystem() override;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { paused_ = true; }
    // Removes every live particle; emission goes on.
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances the system by `seconds` of its own time; Update calls this.
    void Simulate(float seconds);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting or with particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return float(time_); }

    const std::vector<Particle>& particles() const { return particles_; }
    // Final size, colour and rotation of one particle in world space.
    ParticleBillboard Billboard(const Particle& p) const;
    void GetBillboards(std::vector<ParticleBillboard>& out) const;

    static const std::vector<ParticleSystem*>& ActiveSystems();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Authored.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0};  // degrees
    MinMaxColor startColor{Color::White()};
    MinMaxFloat angularVelocity{0};  // degrees per second
    float gravityModifier = 0;       // times the world's gravity, 9.81 down
    float drag = 0;                  // share of speed lost per second
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    ParticleEmission emission;
    ParticleShape shape;
    ParticleSizeOverLifetime sizeOverLifetime;
    ParticleColorOverLifetime colorOverLifetime;
    ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
    std::string texture;
    int sortingOrder = 0;  // among transparent things, higher draws later

    std::function<void()> onStopped;  // with ParticleStopAction::Callback

  private:
    static constexpr size_t kUnlisted = size_t(-1);
    // In and out of ActiveSystems() in O(1): leaving nulls the slot, and the
    // gaps close when the list is next read.
    void Register();
    void Unregister();
    void Restart();
    void Age(float dt);
    void EmitOver(double dt);
    // Spawns one particle that has already lived `age` seconds.
    void Spawn(float age);
    void Finish();
    Vec3 Gravity() const;
    ParticleBillboard MakeBillboard(const Particle& p, const Mat4& toWorld, float scale) const;

    std::vector<Particle> particles_;
    std::vector<int> burstsFired_;  // cycles fired per burst in this cycle
    double time_ = 0;
    double delayLeft_ = 0;
    double rateCarry_ = 0;  // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool finishPending_ = false;  // the stop action is due once all particles die
    bool started_ = false;
    size_t activeSlot_ = kUnlisted;  // in ActiveSystems()
};

}  // namespace rg
