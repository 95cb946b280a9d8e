#pragma once
#include <cstdint>

#include "platform/core/Colour.hpp"
#include "platform/core/Mathf.hpp"

// Every pixel in the engine is one uint32_t packed 0xAARRGGBB (SDL's ARGB8888
// read as a native integer) with straight, not premultiplied, alpha.
namespace Pixel {
inline constexpr uint32_t Transparent = 0;

constexpr uint32_t Make(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}
constexpr uint32_t A(uint32_t p) { return p >> 24; }
constexpr uint32_t R(uint32_t p) { return (p >> 16) & 255; }
constexpr uint32_t G(uint32_t p) { return (p >> 8) & 255; }
constexpr uint32_t B(uint32_t p) { return p & 255; }

constexpr uint32_t ToByte(float channel) { return static_cast<uint32_t>(Mathf::Clamp01(channel) * 255.f + 0.5f); }
constexpr uint32_t Pack(Colour c) { return Make(ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)); }
constexpr Colour Unpack(uint32_t p) { return {static_cast<float>(R(p)) / 255.f, static_cast<float>(G(p)) / 255.f, static_cast<float>(B(p)) / 255.f,
                                                 static_cast<float>(A(p)) / 255.f}; }
} // namespace Pixel
