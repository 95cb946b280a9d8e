#include "platform/render/SceneRenderer.hpp"

#include <algorithm>
#include "platform/core/BitCast.hpp"
#include <cmath>
#include <cstdint>

#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Pixel.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
constexpr float kPpu = RenderMetrics::PixelsPerUnit;
constexpr float kNoTurn = 0.01f; // degrees: less than this is drawn upright

constexpr float kMaxPixel = 1 << 24; // pixels from the view's corner: what lies further is clamped, so sizes fit in int
constexpr float kMaxParticleSize = 64; // logical pixels
constexpr size_t kHeadWords = 7;       // marks of the view before the sprites'
constexpr size_t kWordsPerSprite = 12; // marks Gather writes for each sprite
constexpr size_t kWordsPerLamp = 5;    // marks Gather writes for each lamp, after the sprites'
constexpr size_t kMaxPrepared = 256;   // tinted copies kept before unused ones are forgotten
constexpr int kLitStripRows = 64;      // target rows drawn lit and dimmed at a time
constexpr long long kMaxStretchedPixels = 1 << 22; // a stretched copy larger than a 4K screen is drawn as it goes

// Clamped (NaN included) before the conversion, which is undefined out of range.
int ToPixel(float v)
{
    float p = std::floor(v + 0.5f);
    if (!(p > -kMaxPixel)) return -static_cast<int>(kMaxPixel);
    if (!(p < kMaxPixel)) return static_cast<int>(kMaxPixel);
    return static_cast<int>(p);
}
int FloorDiv(int a, int b) { return a / b - static_cast<int>(a % b != 0 && (a < 0) != (b < 0)); }
int PxX(float worldX, const Bounds& view, float ppu) { return ToPixel((worldX - view.min.x) * ppu); }
int PxY(float worldY, const Bounds& view, float ppu) { return ToPixel((view.max.y - worldY) * ppu); }
Colour Times(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
bool Overlap(const DirtyRects::Rect& a, const DirtyRects::Rect& b, DirtyRects::Rect& out)
{
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    out = {x0, y0, x1 - x0, y1 - y0};
    return x1 > x0 && y1 > y0;
}
} // namespace

void SceneRenderer::Render(FrameBuffer& target, int scale)
{
    // With no remembered target the comparison cannot match, so a draw is forced.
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
        damage_.SetAll(target.Width(), target.Height());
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
    // Only the renderers filed near the view are asked, in the order they were enabled.
    SpriteRenderer::Grid().Near(view, near_);
    for (const SpriteGrid::Found& f : near_)
        order_.push_back({f.renderer, f.bounds, SpriteRenderer::LayerRank(f.renderer->sortingLayer)});
    std::stable_sort(order_.begin(), order_.end(), [](const Drawn& a, const Drawn& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    marks_.clear();
    FindLamps(target, cam->darkness);
    const uint32_t head[] = {static_cast<uint32_t>(scale_), static_cast<uint32_t>(viewLeft_),
                             static_cast<uint32_t>(viewTop_), Pixel::Pack(cam->background),
                             static_cast<uint32_t>(target.Width()), static_cast<uint32_t>(target.Height()),
                             Pixel::Pack(cam->darkness)};
    marks_.insert(marks_.end(), std::begin(head), std::end(head));
    FindRects(view);
    Gather(view);
    const bool same = previous == &target && marks_ == lastMarks_;
    // The same target, scale and background: only what moved or changed needs drawing.
    const bool kept = previous == &target && lastMarks_.size() >= kHeadWords && lastMarks_[0] == head[0] &&
                      std::equal(head + 3, head + kHeadWords, lastMarks_.begin() + 3);
    if (same)
        damage_.Clear();
    else if (kept)
        FindDamage(lastMarks_[1] != head[1] || lastMarks_[2] != head[2], target.Width(), target.Height());
    else
        damage_.SetAll(target.Width(), target.Height());
    std::swap(marks_, lastMarks_);
    std::swap(rects_, lastRects_);
    lastSprites_ = sprites_;
    lastLamps_ = lamps_;
    ++frame_;
    if (same) return false;
    if (!kept) {
        Draw(target, view, cam->background);
    } else {
        for (const DirtyRects::Rect& r : damage_.rects()) {
            target.SetClip(r.x, r.y, r.w, r.h);
            Draw(target, view, cam->background);
        }
        target.ResetClip();
    }
    ForgetUnused();
    return true;
}

void SceneRenderer::FindLamps(const FrameBuffer& target, Colour darkness)
{
    lighting_.Begin(darkness, scale_, viewLeft_, viewTop_);
    if (darkness == Colour::White()) return; // a lit world: lights change nothing
    const DirtyRects::Rect whole{0, 0, target.Width(), target.Height()};
    for (const Light* light : Light::Enabled()) {
        if (!light->gameObject().activeInHierarchy()) continue;
        const Vector2 at = light->Centre();
        lighting_.Add({ToPixel(at.x * kPpu), ToPixel(-at.y * kPpu), ToPixel(light->radius * kPpu),
                       ToPixel(light->core * kPpu), light->rings},
                      whole);
    }
}

void SceneRenderer::Draw(FrameBuffer& target, const Bounds& view, Colour background)
{
    const DirtyRects::Rect area = target.Clip();
    if (lighting_.lamps().empty()) {
        DrawSprites(target, view, background, lighting_.darkness());
        DrawParticles(target, view);
        return;
    }
    FindLitPlaces(area);
    // The dark everywhere else: around the largest lit place, which needs no dark drawing under it.
    const auto largest = std::max_element(lit_.begin(), lit_.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.w) * a.h < static_cast<long long>(b.w) * b.h;
    });
    const DirtyRects::Rect hole = largest == lit_.end() ? DirtyRects::Rect{area.x, area.y, 0, 0} : *largest;
    const DirtyRects::Rect around[] = {
        {area.x, area.y, area.w, hole.y - area.y},                      // above
        {area.x, hole.bottom(), area.w, area.bottom() - hole.bottom()}, // below
        {area.x, hole.y, hole.x - area.x, hole.h},                      // left
        {hole.right(), hole.y, area.right() - hole.right(), hole.h},    // right
    };
    for (const DirtyRects::Rect& r : around) {
        if (r.w <= 0 || r.h <= 0) continue;
        target.SetClip(r.x, r.y, r.w, r.h);
        DrawSprites(target, view, background, lighting_.darkness());
    }
    // Lit, then dimmed ring by ring, in strips, so what was just drawn is still in the cache when it is dimmed.
    for (const DirtyRects::Rect& lit : lit_)
        for (int top = lit.y; top < lit.bottom(); top += kLitStripRows) {
            const DirtyRects::Rect strip{lit.x, top, lit.w, std::min(kLitStripRows, lit.bottom() - top)};
            target.SetClip(strip.x, strip.y, strip.w, strip.h);
            DrawSprites(target, view, background, Colour::White());
            lighting_.Apply(target, strip);
        }
    target.SetClip(area.x, area.y, area.w, area.h);
    DrawParticles(target, view);
}

void SceneRenderer::FindLitPlaces(const DirtyRects::Rect& area)
{
    lit_.clear();
    const auto& lamps = lighting_.lamps();
    for (size_t i = 0; i < lamps.size(); ++i) {
        const DirtyRects::Rect box = lighting_.Box(lamps[i]);
        // A lamp inside another's box is dimmed by that one's pass (of two alike, the first's).
        bool inside = false;
        for (size_t j = 0; j < lamps.size() && !inside; ++j) {
            const DirtyRects::Rect other = lighting_.Box(lamps[j]);
            const bool within = box.x >= other.x && box.y >= other.y && box.right() <= other.right() &&
                                box.bottom() <= other.bottom();
            const bool same = box.x == other.x && box.y == other.y && box.w == other.w && box.h == other.h;
            inside = j != i && within && (!same || j < i);
        }
        DirtyRects::Rect lit;
        if (!inside && Overlap(area, box, lit)) lit_.push_back(lit);
    }
}

void SceneRenderer::DrawSprites(FrameBuffer& target, const Bounds& view, Colour background, Colour shade) const
{
    // This frame's rectangles: already swapped in as the last drawn ones.
    const std::vector<DirtyRects::Rect>& rects = lastRects_;
    const DirtyRects::Rect clip = target.Clip();
    auto touches = [&clip](const DirtyRects::Rect& r) {
        return r.right() > clip.x && r.x < clip.right() && r.bottom() > clip.y && r.y < clip.bottom();
    };
    // The opaque sprites in the clip, in drawing order: what they cover never shows.
    opaqueRects_.clear();
    for (size_t i = 0; i < order_.size(); ++i)
        if (touches(rects[i]) && Opaque(*order_[i].renderer)) opaqueRects_.emplace_back(i, rects[i]);
    // The clear shows only in rows no opaque sprite spans from side to side.
    covered_.clear();
    for (const auto& [i, r] : opaqueRects_)
        if (r.x <= clip.x && r.right() >= clip.right())
            covered_.emplace_back(std::max(r.y, clip.y), std::min(r.bottom(), clip.bottom()));
    const Colour sky = Pixel::Unpack(FrameBuffer::Tinted(Pixel::Pack(background), shade));
    if (covered_.empty()) {
        target.Clear(sky);
    } else {
        std::sort(covered_.begin(), covered_.end());
        auto clear = [&](int top, int bottom) {
            target.SetClip(clip.x, top, clip.w, bottom - top);
            target.Clear(sky);
        };
        int row = clip.y;
        for (const auto& [top, bottom] : covered_) {
            if (top > row) clear(row, top);
            row = std::max(row, bottom);
        }
        if (row < clip.bottom()) clear(row, clip.bottom());
        target.SetClip(clip.x, clip.y, clip.w, clip.h);
    }
    size_t firstAfter = 0; // the first opaque sprite drawn after sprite i
    for (size_t i = 0; i < order_.size(); ++i) {
        const DirtyRects::Rect& r = rects[i];
        // Nothing of it inside the clip: not even looked at.
        if (!touches(r)) continue;
        while (firstAfter < opaqueRects_.size() && opaqueRects_[firstAfter].first <= i) ++firstAfter;
        // What shows of it inside the clip lies under one opaque sprite drawn later: hidden.
        const int x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
        const int x1 = std::min(r.right(), clip.right()), y1 = std::min(r.bottom(), clip.bottom());
        bool hidden = false;
        for (size_t k = firstAfter; k < opaqueRects_.size() && !hidden; ++k) {
            const DirtyRects::Rect& o = opaqueRects_[k].second;
            hidden = o.x <= x0 && o.y <= y0 && o.right() >= x1 && o.bottom() >= y1;
        }
        if (!hidden) DrawSprite(target, *order_[i].renderer, order_[i].bounds, view, shade);
    }
}

void SceneRenderer::FindRects(const Bounds& view)
{
    const float ppu = pixelsPerUnit_;
    rects_.clear();
    for (const Drawn& d : order_) {
        const Bounds& b = d.bounds;
        int x = PxX(b.min.x, view, ppu), y = PxY(b.max.y, view, ppu);
        int w = PxX(b.max.x, view, ppu) - x, h = PxY(b.min.y, view, ppu) - y;
        if (std::fabs(std::fmod(d.renderer->placed().rotation, 360.f)) > kNoTurn) {
            // Turned about its pivot: anywhere within its diagonal of the box's centre.
            const int reach = static_cast<int>(std::ceil(std::hypot(w, h))) + 2;
            x += w / 2 - reach;
            y += h / 2 - reach;
            w = h = 2 * reach;
        }
        rects_.push_back({x, y, w, h});
    }
    sprites_ = rects_.size();
    for (const Lighting::Lamp& lamp : lighting_.lamps()) rects_.push_back(lighting_.Box(lamp));
    lamps_ = lighting_.lamps().size();
    for (const ParticleSystem* ps : ParticleSystem::Visible()) {
        int size = (ps->size >= 1 ? static_cast<int>(std::min(ps->size, kMaxParticleSize)) : 1) * scale_;
        for (const auto& p : ps->particles()) {
            if (!view.Contains(p.position)) continue;
            rects_.push_back({PxX(p.position.x, view, ppu) - size / 2, PxY(p.position.y, view, ppu) - size / 2, size, size});
        }
    }
}

void SceneRenderer::FindDamage(bool viewMoved, int width, int height)
{
    damage_.Clear();
    // On whole logical pixels, so a layer drawn at logical pixels can go over exactly what was drawn.
    const int grid = scale_;
    auto add = [&](const DirtyRects::Rect& r) {
        const int x0 = FloorDiv(r.x, grid) * grid, y0 = FloorDiv(r.y, grid) * grid;
        const int x1 = -FloorDiv(-r.right(), grid) * grid, y1 = -FloorDiv(-r.bottom(), grid) * grid;
        damage_.Add({x0, y0, x1 - x0, y1 - y0}, width, height);
    };
    if (viewMoved) {
        // Everything drawn moved on screen, so whole rows: the union of every
        // item's rows, old and new (the sky between them stays as it is).
        std::vector<std::pair<int, int>> rows;
        for (const auto* list : {&rects_, &lastRects_})
            for (const DirtyRects::Rect& r : *list) rows.emplace_back(r.y, r.bottom());
        std::sort(rows.begin(), rows.end());
        std::vector<std::pair<int, int>> bands;
        for (const auto& r : rows) {
            if (!bands.empty() && r.first <= bands.back().second)
                bands.back().second = std::max(bands.back().second, r.second);
            else
                bands.push_back(r);
        }
        for (const auto& [top, bottom] : bands) add({0, top, width, bottom - top});
        return;
    }
    // The view stands: a sprite whose marks are the same at the same place in
    // the order draws the same; the others and every particle count, old and new.
    const size_t common = std::min(sprites_, lastSprites_);
    size_t i = 0;
    for (; i < common; ++i) {
        const auto now = marks_.begin() + static_cast<std::ptrdiff_t>(kHeadWords + i * kWordsPerSprite);
        const auto before = lastMarks_.begin() + static_cast<std::ptrdiff_t>(kHeadWords + i * kWordsPerSprite);
        if (!std::equal(now, now + kWordsPerSprite, before)) {
            add(rects_[i]);
            add(lastRects_[i]);
        }
    }
    for (size_t k = i; k < sprites_; ++k) add(rects_[k]);
    for (size_t k = i; k < lastSprites_; ++k) add(lastRects_[k]);
    auto section = [](const std::vector<uint32_t>& marks, size_t sprites, size_t from, size_t to) {
        const size_t base = kHeadWords + sprites * kWordsPerSprite;
        return std::pair{marks.begin() + static_cast<std::ptrdiff_t>(base + from),
                         to == SIZE_MAX ? marks.end() : marks.begin() + static_cast<std::ptrdiff_t>(base + to)};
    };
    // A lamp that moved or changed lights its old and its new places differently.
    const auto [lampsNow, lampsNowEnd] = section(marks_, sprites_, 0, lamps_ * kWordsPerLamp);
    const auto [lampsBefore, lampsBeforeEnd] = section(lastMarks_, lastSprites_, 0, lastLamps_ * kWordsPerLamp);
    if (!std::equal(lampsNow, lampsNowEnd, lampsBefore, lampsBeforeEnd)) {
        for (size_t k = sprites_; k < sprites_ + lamps_; ++k) add(rects_[k]);
        for (size_t k = lastSprites_; k < lastSprites_ + lastLamps_; ++k) add(lastRects_[k]);
    }
    // Particles are drawn after every sprite: a change in them redraws over what lies under.
    const auto [particlesNow, particlesNowEnd] = section(marks_, sprites_, lamps_ * kWordsPerLamp, SIZE_MAX);
    const auto [particlesBefore, particlesBeforeEnd] = section(lastMarks_, lastSprites_, lastLamps_ * kWordsPerLamp, SIZE_MAX);
    if (!std::equal(particlesNow, particlesNowEnd, particlesBefore, particlesBeforeEnd)) {
        for (size_t k = sprites_ + lamps_; k < rects_.size(); ++k) add(rects_[k]);
        for (size_t k = lastSprites_ + lastLamps_; k < lastRects_.size(); ++k) add(lastRects_[k]);
    }
}

void SceneRenderer::Gather(const Bounds& view)
{
    // What is drawn at whole target pixels is marked by those pixels, so a
    // sprite drifting by less than one is not drawn again until it crosses one.
    auto word = [this](float v) { marks_.push_back(BitCast<uint32_t>(v)); };
    auto pixels = [this](const DirtyRects::Rect& r) {
        for (int v : {r.x, r.y, r.w, r.h}) marks_.push_back(static_cast<uint32_t>(v));
    };
    for (size_t i = 0; i < order_.size(); ++i) {
        const SpriteRenderer& r = *order_[i].renderer;
        const auto address = reinterpret_cast<uintptr_t>(r.sprite.get());
        marks_.push_back(static_cast<uint32_t>(address));
        marks_.push_back(static_cast<uint32_t>(static_cast<uint64_t>(address) >> 32));
        pixels(rects_[i]);
        const SpriteRenderer::Placed& t = r.placed();
        // A turned sprite is drawn from its exact pivot, turn and scale.
        const bool turned = std::fabs(std::fmod(t.rotation, 360.f)) > kNoTurn;
        for (float v : {t.rotation, t.position.x, t.position.y, t.scale.x}) word(turned ? v : 0.f);
        marks_.push_back(Pixel::Pack(r.colour));
        marks_.push_back(static_cast<uint32_t>(r.flipX != (t.scale.x < 0)) |
                         static_cast<uint32_t>(r.flipY != (t.scale.y < 0)) << 1 |
                         static_cast<uint32_t>(r.tileOnWorldGrid) << 2 |
                         static_cast<uint32_t>(r.tiledSize.x > 0 && r.tiledSize.y > 0) << 3);
    }
    for (const Lighting::Lamp& lamp : lighting_.lamps())
        for (int v : {lamp.x, lamp.y, lamp.radius, lamp.core, lamp.rings}) marks_.push_back(static_cast<uint32_t>(v));
    size_t k = sprites_ + lamps_;
    for (const ParticleSystem* ps : ParticleSystem::Visible()) {
        for (const auto& p : ps->particles()) {
            if (!view.Contains(p.position)) continue;
            pixels(rects_[k++]);
            marks_.push_back(Pixel::Pack(ps->ColourAt(p)));
        }
    }
}

bool SceneRenderer::Opaque(const SpriteRenderer& r) const
{
    if (r.colour.a < 1 || std::fabs(std::fmod(r.placed().rotation, 360.f)) > kNoTurn) return false;
    const Sprite& s = *r.sprite.get();
    auto [it, made] = opaque_.try_emplace(&s);
    // A sprite reloaded at the same address is a different picture.
    if (made || it->second.name != s.name || it->second.pixels != s.pixels.size()) {
        it->second = {s.name, s.pixels.size(),
                      std::all_of(s.pixels.begin(), s.pixels.end(), [](uint32_t p) { return Pixel::A(p) == 0xff; })};
    }
    return it->second.opaque;
}

void SceneRenderer::DrawSprite(FrameBuffer& target, const SpriteRenderer& r, const Bounds& b, const Bounds& view,
                               Colour shade) const
{
    const Colour colour = Times(r.colour, shade);
    // An opaque tint is drawn into a copy once; a fading one pixel by pixel.
    const bool prepared = colour.a >= 1;
    const Sprite& s = *r.sprite.get();
    const float ppu = pixelsPerUnit_;
    int x = PxX(b.min.x, view, ppu), y = PxY(b.max.y, view, ppu);
    int w = PxX(b.max.x, view, ppu) - x, h = PxY(b.min.y, view, ppu) - y;
    const SpriteRenderer::Placed& placed = r.placed();
    Vector3 scale = placed.scale;
    bool flipX = r.flipX != (scale.x < 0);
    bool flipY = r.flipY != (scale.y < 0);
    const float turn = std::fmod(placed.rotation, 360.f);
    if (r.tiledSize.x > 0 && r.tiledSize.y > 0) {
        // The column of the world grid this rectangle starts on, whatever pixel that is.
        const Sprite& tile = prepared ? Prepared(s, colour) : Scaled(s);
        int worldX = x + viewLeft_;
        int phase = r.tileOnWorldGrid ? ((worldX % tile.width) + tile.width) % tile.width : 0;
        target.DrawSpriteTiled(phase == 0 ? tile : ShiftedColumns(tile, phase), x, y, w, h,
                               prepared ? Colour::White() : colour);
    } else if (std::fabs(turn) > kNoTurn) {
        // Turned sprites (spinners) about their pivot, at the object's scale.
        Vector3 at = placed.position;
        float px = (at.x - view.min.x) * ppu, py = (view.max.y - at.y) * ppu;
        target.DrawSpriteRotated(s, px, py, turn, std::fabs(scale.x) * static_cast<float>(scale_), flipX, flipY, colour);
    } else if (w == s.width * scale_ && h == s.height * scale_) {
        if (prepared)
            target.DrawSprite(Prepared(s, colour), x, y, flipX, flipY);
        else
            target.DrawSprite(Scaled(s), x, y, flipX, flipY, colour);
    } else if (prepared && static_cast<long long>(w) * h <= kMaxStretchedPixels) {
        target.DrawSprite(Stretched(s, w, h, flipX, colour), x, y);
    } else {
        target.DrawSpriteScaled(s, x, y, w, h, flipX, colour);
    }
}

// Column 0 of the copy is column phase of the source: columns 0 1 2 3 with phase 1 become 1 2 3 0.
// The returned reference holds while other entries are added, since std::map does not move its
// nodes; Scaled relies on this too, as the addresses of its results serve as keys here.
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

const Sprite& SceneRenderer::Prepared(const Sprite& s, Colour tint) const
{
    if (tint == Colour::White()) return Scaled(s);
    const uint32_t packed = Pixel::Pack(tint);
    auto [it, made] = prepared_.try_emplace({&s, scale_, packed});
    PreparedCopy& copy = it->second;
    copy.drawn = frame_;
    // A sprite reloaded at the same address is a different picture.
    if (!made && copy.name == s.name && copy.pixels == s.pixels.size()) return copy.sprite;
    copy.sprite = FrameBuffer::Tinted(Scaled(s), tint);
    // Named by its tint too: ShiftedColumns tells pictures at one address apart by name.
    copy.sprite.name = s.name + "*" + std::to_string(packed);
    copy.name = s.name;
    copy.pixels = s.pixels.size();
    return copy.sprite;
}

const Sprite& SceneRenderer::Stretched(const Sprite& s, int w, int h, bool flipX, Colour tint) const
{
    const uint32_t packed = Pixel::Pack(tint);
    auto [it, made] = stretched_.try_emplace({&s, w, h, flipX, packed});
    PreparedCopy& copy = it->second;
    copy.drawn = frame_;
    // A sprite reloaded at the same address is a different picture.
    if (!made && copy.name == s.name && copy.pixels == s.pixels.size()) return copy.sprite;
    Sprite out = s;
    out.width = w;
    out.height = h;
    out.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    // The scaled draw's own nearest pixel, so the copy draws what it would.
    for (int j = 0; j < h; ++j) {
        const auto sy = static_cast<int>(static_cast<long long>(j) * s.height / h);
        for (int i = 0; i < w; ++i) {
            auto sx = static_cast<int>(static_cast<long long>(i) * s.width / w);
            if (flipX) sx = s.width - 1 - sx;
            out.pixels[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)] = s.At(sx, sy);
        }
    }
    copy.sprite = FrameBuffer::Tinted(out, tint);
    copy.name = s.name;
    copy.pixels = s.pixels.size();
    return copy.sprite;
}

void SceneRenderer::ForgetUnused()
{
    auto unused = [this](const auto& entry) { return entry.second.drawn + 1 < frame_; };
    if (stretched_.size() > kMaxPrepared) std::erase_if(stretched_, unused);
    if (prepared_.size() <= kMaxPrepared) return;
    std::erase_if(prepared_, unused);
    shifted_.clear(); // it may name a forgotten copy's address
}

void SceneRenderer::DrawParticles(FrameBuffer& target, const Bounds& view) const
{
    const float ppu = pixelsPerUnit_;
    for (const ParticleSystem* ps : ParticleSystem::Visible()) {
        int size = (ps->size >= 1 ? static_cast<int>(std::min(ps->size, kMaxParticleSize)) : 1) * scale_;
        for (const auto& p : ps->particles()) {
            if (!view.Contains(p.position)) continue;
            const int x = PxX(p.position.x, view, ppu) - size / 2, y = PxY(p.position.y, view, ppu) - size / 2;
            Colour colour = ps->ColourAt(p);
            if (lighting_.darkness() != Colour::White())
                colour = Times(colour, lighting_.Factor(lighting_.LevelAt(x + size / 2, y + size / 2)));
            target.FillRect(x, y, size, size, colour);
        }
    }
}
