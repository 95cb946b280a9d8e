/*
 * Works out screen rectangles on demand by climbing the object tree: AreaOf() and ParentArea()
 * call each other until a Canvas or the root yields the whole screen. Nothing is cached, so a
 * changed field counts from the next query.
 */
#include "platform/ui/UIRect.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"

void UIRect::Fields(FieldVisitor& v)
{
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("position", position);
    v("size", size);
}

// Example: parent 200x100 at (0,0), anchors and pivot at 0.5, position (10,0), size 100x100. The
// anchor box is the point (100,50), the pivot lands on (110,50), and the result is 100x100 at
// (60,0).
ScreenRect UIRect::Resolve(const ScreenRect& parent) const
{
    Vector2 boxMin{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vector2 boxMax{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vector2 extent = boxMax - boxMin + size;
    Vector2 pivotAt{boxMin.x + (boxMax.x - boxMin.x) * pivot.x + position.x,
                    boxMin.y + (boxMax.y - boxMin.y) * pivot.y + position.y};
    return {pivotAt.x - pivot.x * extent.x, pivotAt.y - pivot.y * extent.y, extent.x, extent.y};
}

namespace {
ScreenRect ParentArea(const SceneObject& obj)
{
    // Tested before the parent, so a canvas placed under another object still covers the whole
    // screen.
    if (obj.GetComponent<Canvas>()) return ScreenRect::Screen();
    const Transform* parent = obj.transform().parent();
    return parent ? UIRect::AreaOf(parent->gameObject()) : ScreenRect::Screen();
}
} // namespace

ScreenRect UIRect::AreaOf(const SceneObject& obj)
{
    ScreenRect parent = ParentArea(obj);
    const UIRect* own = obj.GetComponent<UIRect>();
    return own ? own->Resolve(parent) : parent;
}

ScreenRect UIRect::screenRect() const { return Resolve(ParentArea(gameObject())); }

Vector2 UIRect::rectSize() const
{
    ScreenRect r = screenRect();
    return {r.w, r.h};
}

void UIRect::SetTopLeft(Vector2 topLeft, Vector2 pixelSize)
{
    anchorMin = anchorMax = pivot = {0, 0};
    position = topLeft;
    size = pixelSize;
}
