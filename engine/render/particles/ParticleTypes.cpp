/*
 * Tells the type registry how the particle system's authored data is named. Enums are given a text
 * name per value, the nested structs and the component a text name per member, each tied to a
 * member pointer. The strings are what templates spell out, so renaming a C++ member leaves them
 * as they are, while changing a string breaks the templates that use it. Runtime state such as
 * live particles and the playback flags has no entry here.
 */
#include "engine/render/particles/ParticleTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/render/anim/AnimationCodecs.h"
#include "engine/render/particles/ParticleCodecs.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg {

void RegisterParticleTypes(TypeRegistry& reg) {
    RegisterEnum<ParticleShapeType>(reg, "ParticleShapeType")
        .Value("Point", ParticleShapeType::Point)
        .Value("Sphere", ParticleShapeType::Sphere)
        .Value("Cone", ParticleShapeType::Cone)
        .Value("Box", ParticleShapeType::Box);
    RegisterEnum<ParticleSimulationSpace>(reg, "ParticleSimulationSpace")
        .Value("Local", ParticleSimulationSpace::Local)
        .Value("World", ParticleSimulationSpace::World);
    // ParticleSystem::Finish acts on this value once emission has ended and the last particle has
    // died. Callback needs code to assign onStopped, which is not among the fields below; while it
    // is empty, nothing is called.
    RegisterEnum<ParticleStopAction>(reg, "ParticleStopAction")
        .Value("None", ParticleStopAction::None)
        .Value("Disable", ParticleStopAction::Disable)
        .Value("Destroy", ParticleStopAction::Destroy)
        .Value("Callback", ParticleStopAction::Callback);
    RegisterEnum<ParticleBlendMode>(reg, "ParticleBlendMode")
        .Value("Alpha", ParticleBlendMode::Alpha)
        .Value("Additive", ParticleBlendMode::Additive);

    // With time 0.5, cycles 3 and interval 0.2 the burst fires at 0.5, 0.7 and 0.9 seconds of the
    // cycle. A time past the cycle's end never fires, and a maxCount below minCount counts as
    // minCount.
    RegisterRecord<ParticleBurst>(reg, "ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("minCount", &ParticleBurst::minCount)
        .Field("maxCount", &ParticleBurst::maxCount)
        .Field("cycles", &ParticleBurst::cycles)
        .Field("interval", &ParticleBurst::interval);
    // Turning enabled off silences both the rate and the bursts, while the cycle's clock still
    // runs to its end.
    RegisterRecord<ParticleEmission>(reg, "ParticleEmission")
        .Field("enabled", &ParticleEmission::enabled)
        .Field("rateOverTime", &ParticleEmission::rateOverTime)
        .Field("bursts", &ParticleEmission::bursts);
    // Sample clamps radiusThickness to 0..1: at 0.5, a sphere of radius 2 emits between 1 and 2
    // units from its centre.
    RegisterRecord<ParticleShape>(reg, "ParticleShape")
        .Field("type", &ParticleShape::type)
        .Field("radius", &ParticleShape::radius)
        .Field("radiusThickness", &ParticleShape::radiusThickness)
        .Field("angle", &ParticleShape::angle)
        .Field("boxSize", &ParticleShape::boxSize)
        .Field("randomDirection", &ParticleShape::randomDirection);
    // The curve is read at age divided by lifetime and multiplies the start size: a value of 0.75
    // turns 0.8 into 0.6.
    RegisterRecord<ParticleSizeOverLifetime>(reg, "ParticleSizeOverLifetime")
        .Field("enabled", &ParticleSizeOverLifetime::enabled)
        .Field("size", &ParticleSizeOverLifetime::size);
    RegisterRecord<ParticleColorOverLifetime>(reg, "ParticleColorOverLifetime")
        .Field("enabled", &ParticleColorOverLifetime::enabled)
        .Field("color", &ParticleColorOverLifetime::color);

    // New particles are dropped, not old ones, once maxParticles are alive. simulationSpace is
    // read at birth and again when drawing, so changing it reinterprets the positions of particles
    // already alive.
    RegisterComponent<ParticleSystem>(reg, "ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("drag", &ParticleSystem::drag)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("blendMode", &ParticleSystem::blendMode)
        .Field("texture", &ParticleSystem::texture)
        .Field("sortingOrder", &ParticleSystem::sortingOrder);
}

}  // namespace rg
