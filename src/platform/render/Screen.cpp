/*
 * Keeps the screen's size, notch and orientation as shared static state, and works out the safe
 * area and orientation from it on each call unless an explicit value overrides them.
 */
#include "platform/render/Screen.hpp"

#include <algorithm>

SafeAreaRect Screen::safeArea()
{
    if (hasExplicitArea_) return explicitArea_;
    // Capped at half the width so the area never turns negative: 960 wide with a notch of 600
    // gives inset 480, width 0.
    const float inset = static_cast<float>(std::min(notch_, width_ / 2));
    return {inset, 0, static_cast<float>(width_) - 2 * inset, static_cast<float>(height_)};
}

ScreenOrientation Screen::orientation()
{
    if (orientationOverride_ != ScreenOrientation::AutoRotation) return orientationOverride_;
    return width_ >= height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Screen::SetSize(int w, int h)
{
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

void Screen::SetNotch(int pixels)
{
    notch_ = std::max(pixels, 0);
    hasExplicitArea_ = false;
}

void Screen::SetSafeArea(SafeAreaRect area)
{
    explicitArea_ = area;
    hasExplicitArea_ = true;
}

void Screen::Reset()
{
    width_ = kHeadlessWidth;
    height_ = kHeadlessHeight;
    notch_ = 0;
    vsyncAvailable_ = false;
    hasExplicitArea_ = false;
    orientationOverride_ = ScreenOrientation::AutoRotation;
}
