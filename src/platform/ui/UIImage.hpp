#pragma once
#include "platform/core/AssetHandle.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UIGraphic.hpp"

// A picture filling its rectangle: the sprite tinted by the colour, stretched,
// or as a nine-slice when `border` is set (corners kept, edges and middle
// tiled). Without a sprite it is a plain rectangle of the colour, which is how
// the dark backdrops of the overlays are made.
class UIImage final : public UIGraphic {
    SNW_COMPONENT(UIImage)
public:
    AssetHandle<Sprite> sprite;
    int border = 0; // pixels of each nine-slice edge; 0 stretches the sprite
    bool flipX = false;

    void Fields(FieldVisitor& v) override;
    void Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const override;
    bool Look(UILook& look) const override;

    void SetSprite(const AssetHandle<Sprite>& s) { sprite = s; }
    // Sizes the object's UIRect to the sprite's pixels.
    void SetNativeSize();
};
