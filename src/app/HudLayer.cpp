/*
 * Keeps the interface, the ads and an extra overlay in one layer of logical pixels and repaints
 * just the parts that differ from the last frame. Update runs its passes in a fixed order:
 * FindChanges turns this frame's looks and the saved ones into dirty rectangles, Redraw repaints
 * inside them, and FindBands lists the rows that may hold pixels. It then saves this frame's state
 * for the next FindChanges to compare with.
 */
#include "app/HudLayer.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/services/HouseAdNetwork.hpp"

namespace {
constexpr int kW = RenderMetrics::LogicalWidth;
constexpr int kH = RenderMetrics::LogicalHeight;

bool SameDrawn(const UISystem::Drawn& a, const UISystem::Drawn& b)
{
    // An element with known false equals nothing, not even itself a frame ago, so its area is
    // dirtied every frame.
    return a.known && b.known && a.object == b.object && a.look == b.look && a.extent.x == b.extent.x &&
           a.extent.y == b.extent.y && a.extent.w == b.extent.w && a.extent.h == b.extent.h;
}

bool FullScreenAd(const HouseAdNetwork* ads) { return ads && ads->IsShowingFullScreen(); }
// Logical pixels of the banner strip at the bottom; 0 when none shows.
int BannerRows(const HouseAdNetwork* ads)
{
    // The clamp keeps kH - banner between 0 and kH, also for a catalogue height that is negative
    // or taller than the layer.
    return ads && ads->bannerShown() ? std::clamp(ads->catalogue().bannerHeight, 0, kH) : 0;
}
} // namespace

HudLayer::HudLayer() : layer_(kW, kH) {}

const DirtyRects& HudLayer::Update(Engine& engine, const Extra& extra, uint64_t extraLook)
{
    looks_.clear();
    if (auto* ui = engine.GetSystem<UISystem>()) ui->Looks(looks_);
    const HouseAdNetwork* ads = engine.GetSystem<HouseAdNetwork>();
    const bool fullScreenAd = FullScreenAd(ads);
    const int banner = BannerRows(ads);
    FindChanges(fullScreenAd, banner, extraLook);
    Redraw(engine, extra);
    FindBands(fullScreenAd, banner, extraLook);
    // FindBands reads looks_, so the swap comes after it. looks_ then holds the older list, which
    // the next Update clears before filling.
    std::swap(looks_, lastLooks_);
    adWasFullScreen_ = fullScreenAd;
    lastBanner_ = banner;
    lastExtraLook_ = extraLook;
    forgotten_ = false;
    return dirty_;
}

void HudLayer::AddDirty(const ScreenRect::Pixels& r) { dirty_.Add({r.x, r.y, r.w, r.h}, kW, kH); }

void HudLayer::FindChanges(bool fullScreenAd, int banner, uint64_t extraLook)
{
    dirty_.Clear();
    // A full-screen ad counts down over everything; the extra layer is the whole screen's.
    if (forgotten_ || fullScreenAd || adWasFullScreen_ || extraLook != lastExtraLook_) {
        // The frame after a full-screen ad closes lands here too, or the ad's pixels would stay in
        // the layer.
        dirty_.SetAll(kW, kH);
        return;
    }
    // The banner is one still strip: drawn when it comes or goes.
    if (banner != lastBanner_) {
        // The taller strip covers both states: going from 50 rows to 0 still repaints the bottom
        // 50.
        const int rows = std::max(banner, lastBanner_);
        dirty_.Add({0, kH - rows, kW, rows}, kW, kH);
    }
    // By position in the draw order: an element that came, went or moved
    // in the order dirties where it was and where it is.
    const size_t n = std::max(looks_.size(), lastLooks_.size());
    for (size_t i = 0; i < n; ++i) {
        const UISystem::Drawn* now = i < looks_.size() ? &looks_[i] : nullptr;
        const UISystem::Drawn* before = i < lastLooks_.size() ? &lastLooks_[i] : nullptr;
        if (now && before && SameDrawn(*now, *before)) continue;
        if (now) AddDirty(now->extent);
        if (before) AddDirty(before->extent);
    }
}

void HudLayer::Redraw(Engine& engine, const Extra& extra)
{
    // The whole stack is drawn again for each rectangle, with ads over the interface and extra
    // over both. extra is called even when extraLook is 0, so it must hold a function.
    for (const DirtyRects::Rect& r : dirty_.rects()) {
        layer_.SetClip(r.x, r.y, r.w, r.h);
        layer_.Clear(Colour::Clear());
        if (auto* ui = engine.GetSystem<UISystem>()) ui->Draw(layer_);
        if (auto* ads = engine.GetSystem<HouseAdNetwork>()) ads->Draw(layer_);
        extra(layer_);
    }
    layer_.ResetClip();
}

void HudLayer::FindBands(bool fullScreenAd, int banner, uint64_t extraLook)
{
    bands_.clear();
    if (fullScreenAd || extraLook != 0) {
        bands_.emplace_back(0, kH);
        return;
    }
    std::vector<std::pair<int, int>> rows;
    if (banner > 0) rows.emplace_back(kH - banner, kH);
    for (const UISystem::Drawn& d : looks_)
        if (d.extent.h > 0) rows.emplace_back(std::max(d.extent.y, 0), std::min(d.extent.y + d.extent.h, kH));
    // Sorting by first row means a range can only touch the last band made: 10-20 and 20-30 join
    // into 10-30, while 40-50 starts a new one.
    std::sort(rows.begin(), rows.end());
    for (const auto& r : rows) {
        // A range wholly above or below the layer comes out of the clamping empty or reversed.
        if (r.second <= r.first) continue;
        if (!bands_.empty() && r.first <= bands_.back().second)
            bands_.back().second = std::max(bands_.back().second, r.second);
        else
            bands_.push_back(r);
    }
}
