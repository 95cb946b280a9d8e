/*
 * Fits a logical screen into an output area and maps output positions back onto it. Fit builds the
 * rectangle and scale; ToLogical reverses them with the same fields, so an empty box from unusable
 * sizes gives the origin.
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
    if (outputW <= 0 || outputH <= 0 || logicalW <= 0 || logicalH <= 0) return b;
    float fit = std::min(float(outputW) / logicalW, float(outputH) / logicalH);
    // A fit of 1 or more is floored: 2.8 becomes 2, while 0.7 would floor to 0 and so stays.
    b.scale = fit >= 1 && wholeScale ? std::floor(fit) : fit;
    b.w = std::max(1, int(std::lround(logicalW * b.scale)));
    b.h = std::max(1, int(std::lround(logicalH * b.scale)));
    b.x = (outputW - b.w) / 2;
    b.y = (outputH - b.h) / 2;
    return b;
}

Vector2 Letterbox::ToLogical(float outputX, float outputY) const
{
    if (w <= 0 || h <= 0) return {};
    float lx = (outputX - x) * logicalW / w;
    float ly = (outputY - y) * logicalH / h;
    return {std::clamp(lx, 0.f, logicalW - InsideMargin), std::clamp(ly, 0.f, logicalH - InsideMargin)};
}
