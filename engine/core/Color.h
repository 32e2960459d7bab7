/*
 * Holds colours in two forms, floats for arithmetic and bytes for compact storage, with
 * conversions both ways. Both default to opaque white. Going to bytes clamps and rounds, so it
 * loses precision and must be asked for explicitly.
 */
#pragma once
// Colours: float RGBA in [0, 1] and 8-bit RGBA.
#include <cstdint>

#include "engine/core/Math.h"

namespace rg {

struct Color32;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    Vec4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(Color x, Color y, float t);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    explicit Color32(Color c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Color32&) const = default;
};

inline Color Color::Lerp(Color x, Color y, float t) {
    // Clamping keeps the result between x and y: t = 1.5 gives y, not a colour beyond it.
    t = Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// Clamping first keeps the cast within a byte, and adding 0.5 makes it round instead of truncate:
// 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes 255.5, cut to 255.
inline Color32::Color32(Color c)
    : r(uint8_t(Clamp01(c.r) * 255.0f + 0.5f)),
      g(uint8_t(Clamp01(c.g) * 255.0f + 0.5f)),
      b(uint8_t(Clamp01(c.b) * 255.0f + 0.5f)),
      a(uint8_t(Clamp01(c.a) * 255.0f + 0.5f)) {}

}  // namespace rg
