/*
 * Holds a colour as four floats, opaque white by default, and unpacks 32-bit values into it.
 */
#pragma once
#include <cstdint>

// Linear RGBA colour, each channel 0..1.
struct Colour {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Colour&) const = default;
    static constexpr Colour White() { return {1, 1, 1, 1}; }
    static constexpr Colour Black() { return {0, 0, 0, 1}; }
    static constexpr Colour Clear() { return {0, 0, 0, 0}; }
    static constexpr Colour FromRGBA(uint32_t rgba)
    {
        // Red is the top byte and alpha the lowest: 0xFF800040 gives 1, 0.502, 0, 0.251.
        return {static_cast<float>((rgba >> 24) & 255) / 255.f, static_cast<float>((rgba >> 16) & 255) / 255.f,
                static_cast<float>((rgba >> 8) & 255) / 255.f,
                static_cast<float>(rgba & 255) / 255.f};
    }
};
