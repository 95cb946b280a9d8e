#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
constexpr float kPpu = RenderMetrics::PixelsPerUnit;
constexpr float kNoTurn = 0.01f; // degrees: less than this is drawn upright

constexpr float kMaxPixel = 1 << 24; // pixels from the view's corner: what lies further is clamped, so sizes fit in int
constexpr float kMaxParticleSize = 64; // pixels

// Clamped (NaN included) before the conversion, which is undefined out of range.
int ToPixel(float v)
{
    float p = std::floor(v + 0.5f);
    if (!(p > -kMaxPixel)) return -static_cast<int>(kMaxPixel);
    if (!(p < kMaxPixel)) return static_cast<int>(kMaxPixel);
    return static_cast<int>(p);
}
int PxX(float worldX, const Bounds& view) { return ToPixel((worldX - view.min.x) * kPpu); }
int PxY(float worldY, const Bounds& view) { return ToPixel((view.max.y - worldY) * kPpu); }
} // namespace

void SceneRenderer::Render(FrameBuffer& target)
{
    Camera* cam = Camera::main();
    if (!cam) {
        target.Clear(Colour::Black());
        return;
    }
    target.Clear(cam->background);
    Bounds view = cam->ViewBounds();
    // The view snaps to whole pixels too, or scrolling would shimmer.
    Vector2 snapped{std::round(view.min.x * kPpu) / kPpu, std::round(view.min.y * kPpu) / kPpu};
    view = {snapped, snapped + view.size()};

    // Bounds and layer rank once per sprite, not again in every comparison and draw.
    order_.clear();
    for (const SpriteRenderer* r : SpriteRenderer::Visible()) {
        if (!r->sprite) continue;
        const Bounds b = r->bounds();
        if (b.Intersects(view)) order_.push_back({r, b, SpriteRenderer::LayerRank(r->sortingLayer)});
    }
    std::stable_sort(order_.begin(), order_.end(), [](const Drawn& a, const Drawn& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    for (const Drawn& d : order_) DrawSprite(target, *d.renderer, d.bounds, view);
    DrawParticles(target, view);
}

void SceneRenderer::DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& b, const Bounds& view) const
{
    const Sprite& s = *r.sprite.get();
    int x = PxX(b.min.x, view), y = PxY(b.max.y, view);
    int w = PxX(b.max.x, view) - x, h = PxY(b.min.y, view) - y;
    Vector3 scale = r.gameObject().transform().lossyScale();
    bool flipX = r.flipX != (scale.x < 0);
    bool flipY = r.flipY != (scale.y < 0);
    const float turn = std::fmod(r.gameObject().transform().rotation(), 360.f);
    if (r.tiledSize.x > 0 && r.tiledSize.y > 0) {
        // The column of the world grid this rectangle starts on, whatever pixel that is.
        int worldX = x + static_cast<int>(std::lround(view.min.x * kPpu));
        int phase = r.tileOnWorldGrid ? ((worldX % s.width) + s.width) % s.width : 0;
        target.DrawSpriteTiled(phase == 0 ? s : ShiftedColumns(s, phase), x, y, w, h, r.colour);
    } else if (std::fabs(turn) > kNoTurn) {
        // Turned sprites (spinners) about their pivot, at the object's scale.
        Vector3 at = r.gameObject().transform().position();
        float px = (at.x - view.min.x) * kPpu, py = (view.max.y - at.y) * kPpu;
        target.DrawSpriteRotated(s, px, py, turn, std::fabs(scale.x), flipX, flipY, r.colour);
    } else if (w == s.width && h == s.height) {
        target.DrawSprite(s, x, y, flipX, flipY, r.colour);
    } else {
        target.DrawSpriteScaled(s, x, y, w, h, flipX, r.colour);
    }
}

const Sprite& SceneRenderer::ShiftedColumns(const Sprite& s, int phase) const
{
    auto [it, made] = shifted_.try_emplace({&s, phase});
    Sprite& out = it->second;
    // A sprite reloaded at the same address is a different picture.
    if (!made && out.name == s.name && out.pixels.size() == s.pixels.size()) return out;
    out = s;
    for (int row = 0; row < s.height; ++row)
        for (int col = 0; col < s.width; ++col)
            out.pixels[static_cast<size_t>(row) * s.width + col] = s.At((col + phase) % s.width, row);
    return out;
}

void SceneRenderer::DrawParticles(FrameBuffer& target, const Bounds& view) const
{
    for (const ParticleSystem* ps : ParticleSystem::Visible()) {
        int size = ps->size >= 1 ? static_cast<int>(std::min(ps->size, kMaxParticleSize)) : 1;
        for (const auto& p : ps->particles()) {
            if (!view.Contains(p.position)) continue;
            target.FillRect(PxX(p.position.x, view) - size / 2, PxY(p.position.y, view) - size / 2, size, size,
                            ps->ColourAt(p));
        }
    }
}
