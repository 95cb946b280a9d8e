#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Screen.hpp"

class Canvas;
class UIRect;

// Keeps a panel inside the screen's safe area horizontally (notches and
// rounded corners), refitting it when the safe area, the orientation or the
// canvas's size changes. The panel keeps the full height.
class SafeAreaAdjust final : public Behaviour {
    SNW_COMPONENT(SafeAreaAdjust)
public:
    Ref<Canvas> canvas;      // the canvas whose pixel size is the reference
    Ref<UIRect> panelRect;   // its own, looked up on its first frame
    ScreenOrientation currentOrientation = ScreenOrientation::AutoRotation;
    SafeAreaRect currentSafeArea;
    Vector2 currentCanvasSize;

    static constexpr float kSizeChangeSq = 9.999999e-11f; // pixels²: smaller changes of the canvas are none

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void ApplySafeArea();

    // A canvas covers the whole screen, so its pixel size is the screen's.
    static Vector2 CanvasPixelSize();

private:
    void Remember();
};
