#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "platform/render/DirtyRects.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/ui/UISystem.hpp"

class Engine;

// The HUD at logical pixels, kept between frames: each frame it compares
// what every interface element would draw (where, and a digest of how) with
// the last frame's and draws again only where an element changed. Elements
// that cannot tell their look, and a full-screen ad, are drawn again every
// frame; the ad banner when it comes or goes.
class HudLayer {
public:
    // Draws what is layered over the interface (the simulated notch), clipped to the part redrawn.
    using Extra = std::function<void(FrameBuffer&)>;

    HudLayer();

    // Brings the layer up to date; returns where it changed, in layer pixels.
    // extraLook tells what `extra` draws: 0 for nothing, a change redraws everything.
    const DirtyRects& Update(Engine& engine, const Extra& extra, uint64_t extraLook);
    // The next Update draws the whole layer.
    void Forget() { forgotten_ = true; }
    const FrameBuffer& pixels() const { return layer_; }
    // Bands of rows [first, last) outside which the layer is clear, top to bottom.
    const std::vector<std::pair<int, int>>& bands() const { return bands_; }

private:
    // banner: rows of the ad banner at the bottom, 0 for none.
    void FindChanges(bool fullScreenAd, int banner, uint64_t extraLook);
    void Redraw(Engine& engine, const Extra& extra);
    // extraLook 0: the extra layer draws nothing.
    void FindBands(bool fullScreenAd, int banner, uint64_t extraLook);
    void AddDirty(const ScreenRect::Pixels& r);

    FrameBuffer layer_;
    std::vector<UISystem::Drawn> looks_, lastLooks_;
    DirtyRects dirty_;
    std::vector<std::pair<int, int>> bands_;
    bool forgotten_ = true;
    bool adWasFullScreen_ = false;
    int lastBanner_ = 0;
    uint64_t lastExtraLook_ = 0;
};
