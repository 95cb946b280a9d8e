/*
 * Turns the safe area's left and right edges into the panel's horizontal anchors. Update compares
 * the screen with the values kept by Remember and refits on a difference.
 */
#include "ui/SafeAreaAdjust.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UIRect.hpp"

void SafeAreaAdjust::Fields(FieldVisitor& v)
{
    v("canvas", canvas);
    v("panelRect", panelRect);
}

Vector2 SafeAreaAdjust::CanvasPixelSize()
{
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void SafeAreaAdjust::Remember()
{
    currentOrientation = Screen::orientation();
    currentSafeArea = Screen::safeArea();
    currentCanvasSize = CanvasPixelSize();
}

void SafeAreaAdjust::Start()
{
    panelRect = gameObject().GetComponent<UIRect>();
    Remember();
    ApplySafeArea();
}

void SafeAreaAdjust::Update()
{
    if (Screen::safeArea() != currentSafeArea || Screen::orientation() != currentOrientation ||
        (CanvasPixelSize() - currentCanvasSize).SqrLength() >= kSizeChangeSq)
        ApplySafeArea();
}

void SafeAreaAdjust::ApplySafeArea()
{
    UIRect* panel = panelRect.get();
    if (!panel) return;
    const SafeAreaRect s = Screen::safeArea();
    const float w = CanvasPixelSize().x;
    // Anchors are fractions of the width: an area from x = 100, 1800 wide, on a 2000 pixel screen
    // gives 0.05 and 0.95.
    panel->anchorMin = {s.x / w, 0};
    panel->anchorMax = {(s.x + s.width) / w, 1};
    // Without this Update would see the same difference again and refit every frame.
    Remember();
}
