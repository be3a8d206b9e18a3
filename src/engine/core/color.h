/*
 * Colour value whose blending and tinting work channel by channel, alpha included, and return a
 * new colour.
 */
#pragma once

#include <glm/glm.hpp>

namespace engine {

/// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBBAA.
    static constexpr Color FromHex(unsigned rgba) {
        // Each byte is shifted down, masked and divided by 255: 0xFF800040 gives red 1, green
        // 128/255 (about 0.502), blue 0 and alpha 64/255 (about 0.251).
        return {((rgba >> 24) & 255) / 255.0f, ((rgba >> 16) & 255) / 255.0f, ((rgba >> 8) & 255) / 255.0f,
                (rgba & 255) / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;

    // t is not clamped, so a value past 1 overshoots: from 0.5 to 1.0 with t = 2 gives 1.5.
    friend constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
};

}  // namespace engine
