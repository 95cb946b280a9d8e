/*
 * Draws a plain fill, a nine-slice, an unscaled sprite or a scaled one, chosen in that order from
 * the sprite, the border and the snapped size. Look() digests the fields that this choice and the
 * tint depend on.
 */
#include "platform/ui/UIImage.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/ui/UIRect.hpp"

void UIImage::Fields(FieldVisitor& v)
{
    v("sprite", sprite);
    GraphicFields(v);
    v("border", border);
    v("flipX", flipX);
}

void UIImage::Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const
{
    ScreenRect::Pixels p = rect.Snap();
    Colour tint = Faded(colour, alpha);
    if (!sprite) {
        target.FillRect(p.x, p.y, p.w, p.h, tint);
        return;
    }
    const Sprite& s = *sprite.get();
    if (border > 0)
        target.DrawNineSlice(s, p.x, p.y, p.w, p.h, border, tint);
    else if (p.w == s.width && p.h == s.height)
        target.DrawSprite(s, p.x, p.y, flipX, false, tint);
    else
        target.DrawSpriteScaled(s, p.x, p.y, p.w, p.h, flipX, tint);
}

bool UIImage::Look(UILook& look) const
{
    look.Add(colour);
    look.Add(sprite ? sprite.get() : nullptr);
    // Border and flip share one number: border 4 gives 9 when flipped and 8 when not.
    look.Add(static_cast<uint64_t>(border) << 1 | static_cast<uint64_t>(flipX));
    return true;
}

void UIImage::SetNativeSize()
{
    UIRect* r = gameObject().GetComponent<UIRect>();
    if (!r || !sprite) return;
    // Both anchors are made equal before the size is set; without a UIRect or a sprite nothing
    // changes.
    r->anchorMax = r->anchorMin;
    r->size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}
