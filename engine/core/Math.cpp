#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace rg {

Quat AngleAxis(float degrees, Vec3 axis) {
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

Quat QuatFromEuler(Vec3 d) {
    // A turn about x alone (every wheel, every frame) is its half angle's
    // cosine and sine: the product below comes to exactly that for every
    // finite angle, whatever the signs of the two zero angles, and only the
    // sine of a zero half angle needs its -0 made the +0 the product gives.
    if (d.y == 0 && d.z == 0 && std::isfinite(d.x)) {
        const float half = d.x * kDeg2Rad * 0.5f;
        return Quat(std::cos(half), std::sin(half) + 0.0f, 0.0f, 0.0f);
    }
    // The axes are unit already, and normalizing them would give them back
    // unchanged: turn about them directly.
    return glm::angleAxis(d.y * kDeg2Rad, kUp) * glm::angleAxis(d.x * kDeg2Rad, kRight) *
           glm::angleAxis(d.z * kDeg2Rad, kForward);
}

float WrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;  // fmod of tiny negatives can round up to 360
    return w;
}

Vec3 EulerFromQuat(Quat q) {
    // R = Ry(b) * Rx(a) * Rz(c); glm matrices are indexed [column][row].
    const Mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    const float sa = std::clamp(-m12, -1.0f, 1.0f);
    float a = std::asin(sa);
    float b, c;
    if (std::abs(sa) < 0.99999f) {
        b = std::atan2(m[2][0], m[2][2]);
        c = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll folds into yaw.
        c = 0;
        b = std::atan2(-m[0][2], m[0][0]);
    }
    return {WrapDegrees(a * kRad2Deg), WrapDegrees(b * kRad2Deg), WrapDegrees(c * kRad2Deg)};
}

Quat LookAlong(Vec3 forward, Vec3 up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::dot(r, r) < 1e-10f) {
        // Up is parallel to forward: choose any perpendicular right.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    Mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(Quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                               a.z + (b.z - a.z) * t));
}

float Angle(Quat a, Quat b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

float DeltaAngle(float a, float b) {
    float d = WrapDegrees(b - a);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float LerpFloat(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

}  // namespace rg
