#include "triggers/SlicedSprite.hpp"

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

SpriteRenderer* SlicedSprite::Renderer()
{
    if (!renderer_) renderer_ = gameObject().GetComponent<SpriteRenderer>();
    return renderer_.get();
}

void SlicedSprite::OnEnable()
{
    if (SpriteRenderer* r = Renderer()) Rebuild(r->tiledSize);
}

void SlicedSprite::LateUpdate()
{
    SpriteRenderer* r = Renderer();
    if (r && !(r->tiledSize == builtSize_)) Rebuild(r->tiledSize);
}

void SlicedSprite::Rebuild(Vector2 size)
{
    SpriteRenderer* r = Renderer();
    if (!r || !source) return;
    // One picture the size of the box, not a pattern: lined up on the world
    // grid its columns would turn and put its edges down its middle.
    r->tileOnWorldGrid = false;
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

    r->sprite.asset = std::make_shared<Sprite>(canvas.ToSprite(source.name + ":sliced"));
}

} // namespace Snarewood
