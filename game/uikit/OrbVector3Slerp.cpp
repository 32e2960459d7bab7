/*
 * Builds an in-between vector in two independent parts, a direction and a length. SAngle picks the
 * signed sweep for the requested turning direction, RotateTo turns the start vector by the
 * fraction t of that sweep, and Slerp rescales the result to a blended length. The functions keep
 * no state, and angles pass between them in degrees.
 */
#include "game/uikit/OrbVector3Slerp.h"

#include <cmath>
#include <limits>

namespace rg::game {

namespace {

constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

// Unit vector, or zero for vectors too short to have a direction.
Vec3 Normalized(Vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vec3(0);
}

// Unsigned angle in degrees, 0 for a zero-length vector.
float UnsignedAngle(Vec3 a, Vec3 b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float c = std::fmax(-1.0f, std::fmin(1.0f, glm::dot(a, b) / denom));
    return float(std::acos(double(c)) * 180.0 / M_PI);
}

// a wrapped into [0, length).
float Repeat(float a, float length) { return a - std::floor(a / length) * length; }

}  // namespace

float OrbVector3Slerp::SAngle(Vec3 from, Vec3 to, bool isClockwise) {
    const Vec3 r = isClockwise ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
    float a = UnsignedAngle(from, to);
    if (glm::dot(r, glm::cross(from, to)) < 0) a = -a;
    const float sign = a >= 0 ? 1.0f : -1.0f;
    // From +y to +z the clockwise angle is 90. Counter-clockwise it starts as -90, wraps to 270
    // and returns as -270, which ends in the same place.
    return sign * Repeat(a, 360.0f);
}

Vec3 OrbVector3Slerp::RotateTo(Vec3 from, Vec3 /*to*/, float angle, Vec3 n) {
    const double theta = double(angle) * M_PI / 180.0;
    const double c = std::cos(theta), s = std::sin(theta), k = 1.0 - c;
    const double x = n.x, y = n.y, z = n.z;
    // Row i is the image of axis i, so the vector multiplies from the left.
    const double m[3][3] = {
        {x * x * k + c, x * y * k + z * s, x * z * k - y * s},
        {x * y * k - z * s, y * y * k + c, y * z * k + x * s},
        {x * z * k + y * s, y * z * k - x * s, z * z * k + c},
    };
    const double v[3] = {from.x, from.y, from.z};
    Vec3 out;
    for (int col = 0; col < 3; ++col)
        out[col] = float(v[0] * m[0][col] + v[1] * m[1][col] + v[2] * m[2][col]);
    return out;
}

Vec3 OrbVector3Slerp::Slerp(Vec3 from, Vec3 to, float t, bool isClockwise) {
    if (t <= 0) return from;
    if (t >= 1) return to;
    const float angle = SAngle(from, to, isClockwise);
    Vec3 d = from;
    if (std::fabs(angle) > kSmallest) {
        Vec3 n = Normalized(glm::cross(from, to));
        // Opposite vectors have a zero cross product and so no axis; the half turn then goes about
        // x.
        if (std::fabs(n.x) <= kSmallest) n = Vec3(1, 0, 0);
        d = RotateTo(from, to, angle * t, n);
    }
    // Lengths 2 and 4 at t = 0.25 give 2.5. A zero `from` has no direction, so the result stays
    // zero until t reaches 1.
    return Normalized(d) * (glm::length(to) * t + glm::length(from) * (1 - t));
}

}  // namespace rg::game
