#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
constexpr float kPpu = RenderMetrics::PixelsPerUnit;
constexpr float kNoTurn = 0.01f; // degrees: less than this is drawn upright

constexpr float kMaxPixel = 1 << 24; // pixels from the view's corner: what lies further is clamped, so sizes fit in int
constexpr float kMaxParticleSize = 64; // logical pixels

// Clamped (NaN included) before the conversion, which is undefined out of range.
int ToPixel(float v)
{
    float p = std::floor(v + 0.5f);
    if (!(p > -kMaxPixel)) return -static_cast<int>(kMaxPixel);
    if (!(p < kMaxPixel)) return static_cast<int>(kMaxPixel);
    return static_cast<int>(p);
}
int PxX(float worldX, const Bounds& view, float ppu) { return ToPixel((worldX - view.min.x) * ppu); }
int PxY(float worldY, const Bounds& view, float ppu) { return ToPixel((view.max.y - worldY) * ppu); }
} // namespace

void SceneRenderer::Render(FrameBuffer& target, int scale)
{
    lastTarget_ = nullptr;
    RenderIfChanged(target, scale);
}

bool SceneRenderer::RenderIfChanged(FrameBuffer& target, int scale)
{
    const FrameBuffer* previous = lastTarget_;
    lastTarget_ = &target;
    scale_ = std::clamp(scale, 1, kMaxScale);
    pixelsPerUnit_ = kPpu * static_cast<float>(scale_);
    const float ppu = pixelsPerUnit_;
    Camera* cam = Camera::main();
    if (!cam) {
        lastTarget_ = nullptr;
        target.Clear(Colour::Black());
        return true;
    }
    Bounds view = cam->ViewBounds();
    // The view snaps to whole target pixels too, or scrolling would shimmer;
    // every sprite is placed from this one snapped view.
    Vector2 snapped{std::round(view.min.x * ppu) / ppu, std::round(view.min.y * ppu) / ppu};
    view = {snapped, snapped + view.size()};
    viewLeft_ = ToPixel(view.min.x * ppu);
    viewTop_ = ToPixel(-view.max.y * ppu);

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
    marks_.clear();
    const uint32_t head[] = {static_cast<uint32_t>(scale_), static_cast<uint32_t>(viewLeft_),
                             static_cast<uint32_t>(viewTop_), Pixel::Pack(cam->background),
                             static_cast<uint32_t>(target.Width()), static_cast<uint32_t>(target.Height())};
    marks_.insert(marks_.end(), std::begin(head), std::end(head));
    Gather(view);
    const bool same = previous == &target && marks_ == lastMarks_;
    std::swap(marks_, lastMarks_);
    if (same) return false;
    target.Clear(cam->background);
    for (const Drawn& d : order_) DrawSprite(target, *d.renderer, d.bounds, view);
    DrawParticles(target, view);
    return true;
}

void SceneRenderer::Gather(const Bounds& view)
{
    auto word = [this](float v) { marks_.push_back(std::bit_cast<uint32_t>(v)); };
    for (const Drawn& d : order_) {
        const SpriteRenderer& r = *d.renderer;
        const auto address = reinterpret_cast<uintptr_t>(r.sprite.get());
        marks_.push_back(static_cast<uint32_t>(address));
        marks_.push_back(static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32));
        for (float v : {d.bounds.min.x, d.bounds.min.y, d.bounds.max.x, d.bounds.max.y}) word(v);
        const Transform& t = r.gameObject().transform();
        const Vector3 scale = t.lossyScale(), at = t.position();
        for (float v : {scale.x, scale.y, t.rotation(), at.x, at.y, r.tiledSize.x, r.tiledSize.y}) word(v);
        marks_.push_back(Pixel::Pack(r.colour));
        marks_.push_back(static_cast<uint32_t>(r.flipX) | static_cast<uint32_t>(r.flipY) << 1 |
                         static_cast<uint32_t>(r.tileOnWorldGrid) << 2);
    }
    for (const ParticleSystem* ps : ParticleSystem::Visible()) {
        word(ps->size);
        for (const auto& p : ps->particles()) {
            if (!view.Contains(p.position)) continue;
            word(p.position.x);
            word(p.position.y);
            marks_.push_back(Pixel::Pack(ps->ColourAt(p)));
        }
    }
}

void SceneRenderer::DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& b, const Bounds& view) const
{
    const Sprite& s = *r.sprite.get();
    const float ppu = pixelsPerUnit_;
    int x = PxX(b.min.x, view, ppu), y = PxY(b.max.y, view, ppu);
    int w = PxX(b.max.x, view, ppu) - x, h = PxY(b.min.y, view, ppu) - y;
    Vector3 scale = r.gameObject().transform().lossyScale();
    bool flipX = r.flipX != (scale.x < 0);
    bool flipY = r.flipY != (scale.y < 0);
    const float turn = std::fmod(r.gameObject().transform().rotation(), 360.f);
    if (r.tiledSize.x > 0 && r.tiledSize.y > 0) {
        // The column of the world grid this rectangle starts on, whatever pixel that is.
        const Sprite& tile = Scaled(s);
        int worldX = x + viewLeft_;
        int phase = r.tileOnWorldGrid ? ((worldX % tile.width) + tile.width) % tile.width : 0;
        target.DrawSpriteTiled(phase == 0 ? tile : ShiftedColumns(tile, phase), x, y, w, h, r.colour);
    } else if (std::fabs(turn) > kNoTurn) {
        // Turned sprites (spinners) about their pivot, at the object's scale.
        Vector3 at = r.gameObject().transform().position();
        float px = (at.x - view.min.x) * ppu, py = (view.max.y - at.y) * ppu;
        target.DrawSpriteRotated(s, px, py, turn, std::fabs(scale.x) * static_cast<float>(scale_), flipX, flipY, r.colour);
    } else if (w == s.width * scale_ && h == s.height * scale_) {
        target.DrawSprite(Scaled(s), x, y, flipX, flipY, r.colour);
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

const Sprite& SceneRenderer::Scaled(const Sprite& s) const
{
    if (scale_ == 1) return s;
    auto [it, made] = scaled_.try_emplace({&s, scale_});
    Sprite& out = it->second;
    const size_t n = static_cast<size_t>(scale_) * scale_;
    // A sprite reloaded at the same address is a different picture.
    if (!made && out.name == s.name && out.pixels.size() == s.pixels.size() * n) return out;
    out = s;
    out.width = s.width * scale_;
    out.height = s.height * scale_;
    out.pixelsPerUnit = s.pixelsPerUnit * static_cast<float>(scale_);
    out.pixels.assign(out.pixels.size() * n, 0);
    for (int row = 0; row < out.height; ++row)
        for (int col = 0; col < out.width; ++col)
            out.pixels[static_cast<size_t>(row) * out.width + col] = s.At(col / scale_, row / scale_);
    return out;
}

void SceneRenderer::DrawParticles(FrameBuffer& target, const Bounds& view) const
{
    const float ppu = pixelsPerUnit_;
    for (const ParticleSystem* ps : ParticleSystem::Visible()) {
        int size = (ps->size >= 1 ? static_cast<int>(std::min(ps->size, kMaxParticleSize)) : 1) * scale_;
        for (const auto& p : ps->particles()) {
            if (!view.Contains(p.position)) continue;
            target.FillRect(PxX(p.position.x, view, ppu) - size / 2, PxY(p.position.y, view, ppu) - size / 2, size, size,
                            ps->ColourAt(p));
        }
    }
}
