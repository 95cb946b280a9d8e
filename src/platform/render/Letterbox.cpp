/*
 * Places a logical screen inside an output area and maps output positions back to logical ones.
 */
#include "platform/render/Letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Keeps clamped positions strictly inside, so a pixel index from them is valid.
constexpr float InsideMargin = 0.001f; // logical pixels
}

Letterbox Letterbox::Fit(int outputW, int outputH, int logicalW, int logicalH, bool wholeScale)
{
    Letterbox b;
    b.logicalW = logicalW;
    b.logicalH = logicalH;
    // With an empty size w and h stay 0, which ToLogical checks before dividing.
    if (outputW <= 0 || outputH <= 0 || logicalW <= 0 || logicalH <= 0) return b;
    const float lw = static_cast<float>(logicalW), lh = static_cast<float>(logicalH);
    float fit = std::min(static_cast<float>(outputW) / lw, static_cast<float>(outputH) / lh);
    // A fit below 1 keeps its fraction, since flooring would give 0. For 320x180 in 1000x600 the
    // fit is 3.125, floored to 3: a 960x540 picture at (20, 30).
    b.scale = fit >= 1 && wholeScale ? std::floor(fit) : fit;
    b.w = std::max(1, int(std::lround(lw * b.scale)));
    b.h = std::max(1, int(std::lround(lh * b.scale)));
    b.x = (outputW - b.w) / 2;
    b.y = (outputH - b.h) / 2;
    return b;
}

Vector2 Letterbox::ToLogical(float outputX, float outputY) const
{
    if (w <= 0 || h <= 0) return {};
    const float lw = static_cast<float>(logicalW), lh = static_cast<float>(logicalH);
    float lx = (outputX - static_cast<float>(x)) * lw / static_cast<float>(w);
    float ly = (outputY - static_cast<float>(y)) * lh / static_cast<float>(h);
    return {std::clamp(lx, 0.f, lw - InsideMargin), std::clamp(ly, 0.f, lh - InsideMargin)};
}
