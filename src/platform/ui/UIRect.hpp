#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/ScreenRect.hpp"

// Where a user-interface element sits, relative to its parent's rectangle
// (the whole screen under a Canvas). All fractions are measured from the
// top-left, y down, like the screen:
//   anchorMin/anchorMax  corners of the anchor box as fractions of the parent;
//   pivot                the point of this rectangle that `position` places;
//   position             pixels from the pivot's place in the anchor box;
//   size                 pixels added to the anchor box (the whole size when
//                        both anchors are the same point).
// Anchors (0,0)-(1,1) with size (0,0) fill the parent. The object's transform
// is not used by the interface.
class UIRect final : public Component {
    SNW_COMPONENT(UIRect)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0}; // pixels
    Vector2 size{100, 100}; // pixels

    void Fields(FieldVisitor& v) override;

    // This rectangle inside a parent rectangle.
    ScreenRect Resolve(const ScreenRect& parent) const;
    // Where it is on the screen now, through its parents up to the canvas.
    ScreenRect screenRect() const;
    // Width and height in pixels now.
    Vector2 rectSize() const;

    // Places the rectangle at a fixed pixel box of its parent (anchors at the top-left).
    void SetTopLeft(Vector2 topLeft, Vector2 pixelSize);

    // The rectangle an object covers: its own UIRect's, else its parent's
    // (the screen at a canvas or the root).
    static ScreenRect AreaOf(const SceneObject& obj);
};
