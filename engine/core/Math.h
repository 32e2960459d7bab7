#pragma once
// Vector and rotation helpers on GLM, in the engine's left-handed world:
// x right, y up, z forward. Euler angles are degrees applied z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292519943295f;
inline constexpr float kRad2Deg = 57.29577951308232f;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// Rotation from Euler angles in degrees: z first, then x, then y.
Quat QuatFromEuler(Vec3 degrees);
// Euler angles in degrees, each in [0, 360), such that QuatFromEuler gives q back.
Vec3 EulerFromQuat(Quat q);
// The rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookAlong(Vec3 forward, Vec3 up = kUp);
// Rotation of `degrees` about `axis`.
Quat AngleAxis(float degrees, Vec3 axis);
// Spherical and normalised linear interpolation, t clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
Quat Lerp(Quat a, Quat b, float t);
// Angle in degrees between two rotations.
float Angle(Quat a, Quat b);

// Angle wrapped into [0, 360).
float WrapDegrees(float degrees);
// Signed smallest difference b - a, in (-180, 180].
float DeltaAngle(float a, float b);
float Clamp01(float v);
float LerpFloat(float a, float b, float t);  // t clamped
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);

}  // namespace rg
