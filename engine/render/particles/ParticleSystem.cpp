#include "engine/render/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SlotGaps.h"

namespace rg {

namespace {

constexpr float kGravity = 9.81f;
// A cycle shorter than this would spin the emission loop; the shortest
// cycle an author can give is this long.
constexpr double kMinDuration = 0.05;
constexpr float kMinBurstInterval = 0.001f;

// The enabled systems in the order they were enabled, with a null slot for
// each one that left since the list was last read.
struct ActiveList {
    std::vector<ParticleSystem*> systems;
    size_t gaps = 0;
};

ActiveList& Active() {
    static ActiveList list;
    return list;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

float MaxComponent(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

}  // namespace

ParticleSystem::~ParticleSystem() { Unregister(); }

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems() {
    ActiveList& list = Active();
    if (list.gaps > 0) {
        list.gaps = 0;
        CloseGaps(list.systems, [](ParticleSystem& s, size_t at) { s.activeSlot_ = at; });
    }
    return list.systems;
}

void ParticleSystem::Register() {
    if (activeSlot_ != kUnlisted) return;
    ActiveList& list = Active();
    activeSlot_ = list.systems.size();
    list.systems.push_back(this);
}

void ParticleSystem::Unregister() {
    if (activeSlot_ == kUnlisted) return;
    ActiveList& list = Active();
    list.systems[std::exchange(activeSlot_, kUnlisted)] = nullptr;
    ++list.gaps;
}

void ParticleSystem::Play() {
    if (paused_ && playing_) {
        paused_ = false;
        return;
    }
    paused_ = false;
    Restart();
}

void ParticleSystem::Restart() {
    SetUpdateIdle(false);
    playing_ = true;
    emitting_ = true;
    finishPending_ = true;
    time_ = 0;
    delayLeft_ = std::max(0.0f, startDelay);
    rateCarry_ = 0;
    burstsFired_.assign(emission.bursts.size(), 0);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    SetUpdateIdle(false);
    for (int i = 0; i < count; ++i) Spawn(0);
}

Vec3 ParticleSystem::Gravity() const {
    const Vec3 g{0, -kGravity * gravityModifier, 0};
    // Local particles live in the emitter's frame, so world gravity is turned into it.
    return simulationSpace == ParticleSimulationSpace::Local
               ? transform().InverseTransformDirection(g)
               : g;
}

void ParticleSystem::Spawn(float age) {
    if (int(particles_.size()) >= maxParticles) return;
    RandomSource& random = Engine::Current().random();
    Particle p;
    p.lifetime = startLifetime.Evaluate(random);
    Vec3 position, direction;
    shape.Sample(random, position, direction);
    const float speed = startSpeed.Evaluate(random);
    p.startSize = startSize.Evaluate(random);
    p.rotation = startRotation.Evaluate(random);
    p.angularVelocity = angularVelocity.Evaluate(random);
    p.startColor = startColor.Evaluate(random);
    if (age >= p.lifetime) return;  // born and gone within the same step
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform().TransformPoint(position);
        p.velocity = transform().TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    if (age > 0) {
        // Born part-way through the step: catch up on the time it has lived.
        p.age = age;
        p.velocity += Gravity() * age;
        p.position += p.velocity * age;
        p.rotation += p.angularVelocity * age;
    }
    particles_.push_back(p);
}

void ParticleSystem::Age(float dt) {
    if (particles_.empty()) return;
    const Vec3 g = Gravity() * dt;
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    auto dead = [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.velocity = (p.velocity + g) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        return false;
    };
    // Stable removal keeps the oldest-first order the drawing contract promises.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), dead), particles_.end());
}

void ParticleSystem::EmitOver(double dt) {
    double elapsed = 0;  // seconds of this step already accounted for
    if (delayLeft_ > 0) {
        const double d = std::min(delayLeft_, dt);
        delayLeft_ -= d;
        elapsed += d;
        if (delayLeft_ > 0) return;
    }
    if (burstsFired_.size() != emission.bursts.size()) {
        burstsFired_.resize(emission.bursts.size(), 0);
    }
    RandomSource& random = Engine::Current().random();
    const double cycle = std::max(kMinDuration, double(duration));
    // One pass per cycle the step touches; a long step can wrap several times.
    for (int pass = 0; emitting_ && elapsed < dt && pass < 1000; ++pass) {
        const double t0 = time_;
        const double t1 = std::min(cycle, t0 + (dt - elapsed));
        const bool cycleEnds = t1 >= cycle - 1e-9;
        auto ageAt = [&](double t) { return float(std::max(0.0, dt - (elapsed + (t - t0)))); };
        if (emission.enabled) {
            const double rate = emission.rateOverTime;
            if (rate > 0) {
                rateCarry_ += rate * (t1 - t0);
                // The tolerance absorbs rounding so that 10 per second over
                // sixty frames makes exactly 10.
                while (rateCarry_ >= 1 - 1e-6) {
                    rateCarry_ -= 1;
                    Spawn(ageAt(t1 - std::max(0.0, rateCarry_) / rate));
                }
            }
            for (size_t b = 0; b < emission.bursts.size(); ++b) {
                const ParticleBurst& burst = emission.bursts[b];
                int& fired = burstsFired_[b];
                const double interval = std::max(kMinBurstInterval, burst.interval);
                while (burst.cycles <= 0 || fired < burst.cycles) {
                    const double at = burst.time + fired * interval;
                    if (at > cycle) break;
                    // The end of a one-shot cycle is inside it; a looping
                    // cycle's end is the next cycle's start.
                    const bool before = at < t1 || (cycleEnds && !looping && at <= t1);
                    if (!before) break;
                    ++fired;
                    if (at < t0) continue;  // added after its time had passed
                    const int count =
                        random.Range(burst.minCount, std::max(burst.minCount, burst.maxCount) + 1);
                    for (int i = 0; i < count; ++i) Spawn(ageAt(at));
                }
            }
        }
        elapsed += t1 - t0;
        time_ = t1;
        if (cycleEnds) {
            if (looping) {
                time_ = 0;
                std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
            } else {
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0) return;
    Age(seconds);
    if (emitting_) EmitOver(seconds);
    Finish();
}

void ParticleSystem::Finish() {
    if (emitting_ || !particles_.empty()) return;
    playing_ = false;
    if (!finishPending_) return;
    finishPending_ = false;
    switch (stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            Engine::Current().Destroy(&gameObject());
            break;
        case ParticleStopAction::Callback:
            if (onStopped) onStopped();
            break;
    }
}

ParticleBillboard ParticleSystem::MakeBillboard(const Particle& p, const Mat4& toWorld,
                                                float scale) const {
    ParticleBillboard b;
    const float life = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    b.position = simulationSpace == ParticleSimulationSpace::Local
                     ? Vec3(toWorld * Vec4(p.position, 1))
                     : p.position;
    b.size = p.startSize * scale;
    if (sizeOverLifetime.enabled) b.size *= sizeOverLifetime.size.Evaluate(life);
    b.color = colorOverLifetime.enabled
                  ? Multiply(p.startColor, colorOverLifetime.color.Evaluate(life))
                  : p.startColor;
    b.rotation = p.rotation;
    return b;
}

ParticleBillboard ParticleSystem::Billboard(const Particle& p) const {
    return MakeBillboard(p, transform().localToWorldMatrix(),
                         MaxComponent(transform().lossyScale()));
}

void ParticleSystem::GetBillboards(std::vector<ParticleBillboard>& out) const {
    if (particles_.empty()) return;
    const Mat4 toWorld = transform().localToWorldMatrix();
    const float scale = MaxComponent(transform().lossyScale());
    out.reserve(out.size() + particles_.size());
    for (const Particle& p : particles_) out.push_back(MakeBillboard(p, toWorld, scale));
}

void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Register();
    // The first automatic play waits for Start, so fields set right after
    // AddComponent are seen.
    if (started_ && playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Unregister();
    particles_.clear();
    playing_ = emitting_ = paused_ = false;
    finishPending_ = false;
}

void ParticleSystem::Update() {
    if (IsAlive() && !paused_) {
        const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        Simulate(dt * simulationSpeed);
    }
    Finish();  // a Stop with nothing left alive ends even while the game is paused
    // Most systems of a crowd (every car's explosion) sit idle until needed:
    // with nothing emitting, nothing alive and no stop action due, Updates
    // do nothing until Play or Emit wakes the system.
    SetUpdateIdle(!IsAlive() && !playing_ && !finishPending_);
}

}  // namespace rg
