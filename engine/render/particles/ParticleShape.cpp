#include "engine/render/particles/ParticleShape.h"

#include <algorithm>
#include <cmath>

namespace rg {

namespace {
constexpr float kTwoPi = 6.2831853071795864f;

float Thickness(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

Vec3 RandomUnitVector(RandomSource& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float a = random.Range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

void ParticleShape::Sample(RandomSource& random, Vec3& position, Vec3& direction) const {
    switch (type) {
        case ParticleShapeType::Point:
            position = Vec3(0);
            direction = kForward;
            break;
        case ParticleShapeType::Sphere: {
            const Vec3 d = RandomUnitVector(random);
            // Even over the shell's volume: the cube of the radius is uniform.
            const float inner = 1 - Thickness(radiusThickness);
            const float u = random.Range(inner * inner * inner, 1.0f);
            position = d * (radius * std::cbrt(u));
            direction = d;
            break;
        }
        case ParticleShapeType::Cone: {
            const float inner = 1 - Thickness(radiusThickness);
            const float f = std::sqrt(random.Range(inner * inner, 1.0f));  // even over the disc
            const float a = random.Range(0.0f, kTwoPi);
            const float c = std::cos(a), s = std::sin(a);
            position = Vec3(c, s, 0) * (radius * f);
            // Particles lean outward in proportion to how far out they start;
            // a cone of no radius spreads them over its whole angle.
            const float lean = (radius > 0 ? f : std::sqrt(random.Value())) * angle * kDeg2Rad;
            direction = {std::sin(lean) * c, std::sin(lean) * s, std::cos(lean)};
            break;
        }
        case ParticleShapeType::Box:
            position = {random.Range(-0.5f, 0.5f) * boxSize.x,
                        random.Range(-0.5f, 0.5f) * boxSize.y,
                        random.Range(-0.5f, 0.5f) * boxSize.z};
            direction = kForward;
            break;
    }
    if (randomDirection) direction = RandomUnitVector(random);
}

}  // namespace rg
