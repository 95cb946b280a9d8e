#pragma once
#include "platform/core/Vector2.hpp"

// Where the logical screen lands in the window: the largest whole-number scale
// that fits, centred with black bars; a fractional fit when the window is
// smaller than the logical screen.
struct Letterbox {
    int x = 0, y = 0; // output pixels: top-left of the picture
    int w = 0, h = 0; // output pixels: size of the picture
    float scale = 1;  // output pixels per logical pixel
    int logicalW = 0, logicalH = 0;

    // wholeScale false: the largest scale that fits, fractional, centred with bars.
    static Letterbox Fit(int outputW, int outputH, int logicalW, int logicalH, bool wholeScale = true);
    // An output pixel position as a logical pixel, clamped inside the logical screen.
    Vector2 ToLogical(float outputX, float outputY) const;
};
