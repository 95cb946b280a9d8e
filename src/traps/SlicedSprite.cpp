/*
 * Redraws a nine-slice sprite at the size its SpriteRenderer asks for. OnEnable always rebuilds,
 * while LateUpdate does so only when the size differs from the last one built, so a change of
 * `source` or `border` alone is not picked up there.
 */
#include "traps/SlicedSprite.hpp"

#include <cmath>
#include <memory>

#include "platform/core/SceneObject.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/render/RenderMetrics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace Snarewood {

void SlicedSprite::Fields(FieldVisitor& v)
{
    v("source", source);
    v("border", border);
}

void SlicedSprite::OnEnable()
{
    if (auto* r = gameObject().GetComponent<SpriteRenderer>()) Rebuild(r->tiledSize);
}

void SlicedSprite::LateUpdate()
{
    auto* r = gameObject().GetComponent<SpriteRenderer>();
    if (r && !(r->tiledSize == builtSize_)) Rebuild(r->tiledSize);
}

void SlicedSprite::Rebuild(Vector2 size)
{
    auto* r = gameObject().GetComponent<SpriteRenderer>();
    if (!r || !source) return;
    // Recorded before the empty-size exit, so a zero size is not rebuilt every frame, but after
    // the null check, so a missing source is tried again.
    builtSize_ = size;
    int w = static_cast<int>(std::lround(size.x * RenderMetrics::PixelsPerUnit));
    int h = static_cast<int>(std::lround(size.y * RenderMetrics::PixelsPerUnit));
    if (w <= 0 || h <= 0) {
        r->sprite = {};
        return;
    }
    FrameBuffer canvas(w, h);
    canvas.Clear(Colour::Clear());
    canvas.DrawNineSlice(*source.get(), 0, 0, w, h, border);

    auto sprite = std::make_shared<Sprite>();
    sprite->name = source.name + ":sliced";
    sprite->width = w;
    sprite->height = h;
    // The cast comes before the multiplication so that the pixel count is computed in size_t, not
    // int.
    sprite->pixels.assign(canvas.Pixels(), canvas.Pixels() + static_cast<size_t>(w) * h);
    r->sprite.asset = std::move(sprite);
}

} // namespace Snarewood
