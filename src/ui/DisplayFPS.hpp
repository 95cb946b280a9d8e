#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class UIText;

namespace QV {

// A debug panel: the frame rate, averaged over `updateInterval`, or, when
// the scene sets `rewarded_ads_interval`, the two remote ad intervals. Its
// object hides itself on the first frame; F3 (DebugPanelToggle) shows it.
class DisplayFPS final : public Behaviour {
    SNW_COMPONENT(DisplayFPS)
public:
    float accum = 0;    // sum of instantaneous frame rates this interval
    float frames = 0;   // frames counted this interval
    float timeleft = 0; // s left in this interval
    float FPS = 0;      // last result, frames per second
    float updateInterval = 0.5f; // s between refreshes of the label
    Ref<UIText> fpsLabel; // the label on its own object
    Ref<UIText> rewarded_ads_interval;
    Ref<UIText> show_banners; // not used
    Ref<UIText> interstitial_interval;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ShowRemoteIntervals();
    void CountFrame();
};

} // namespace QV
