#pragma once
#include "platform/core/Colour.hpp"
#include "platform/core/Component.hpp"
#include "platform/ui/ScreenRect.hpp"
#include "platform/ui/UILook.hpp"

class FrameBuffer;

// Something the interface draws in its object's rectangle: an image or a
// text label. A raycast target also catches pointers there, so what lies
// beneath (a button, the world) does not get them.
class UIGraphic : public Component {
public:
    Colour colour = Colour::White();
    bool raycastTarget = true;

    // Draws into `rect`, faded by `alpha` (the canvas groups above it).
    virtual void Draw(FrameBuffer& target, const ScreenRect& rect, float alpha) const = 0;
    // Adds to `look` everything Draw's picture depends on besides the
    // rectangle and the fade. False: not known, so the element is drawn again
    // every frame (right for anything, only slower).
    virtual bool Look([[maybe_unused]] UILook& look) const { return false; }
    // The pixels Draw may touch for `rect` (text can run past its rectangle).
    virtual ScreenRect::Pixels Extent(const ScreenRect& rect) const { return rect.Snap(); }

protected:
    void GraphicFields(FieldVisitor& v);
    Colour Faded(Colour c, float alpha) const { return {c.r, c.g, c.b, c.a * alpha}; }
};
