/*
 * Routes the frame's pointer events to interface components, and paints the canvases or digests
 * their look. Hit-testing, the button search, drawing and digests share one back-to-front walk
 * over the sorted canvases, so the last element to match a point is the one painted on top. A
 * press picks a handler and a scroll view for its pointer id, and later moves and the release go
 * to those, wherever the pointer is by then. Past the drag threshold the scroll view takes over.
 * What LookOf records has to follow the same conditions as DrawNode.
 */
#include "platform/ui/UISystem.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/FrameBuffer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/IUIPointerHandler.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIGraphic.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollView.hpp"

namespace {
// Null in gives null out, so callers need one test for both a missing component and one that is no
// handler.
IUIPointerHandler* AsHandler(Component* c) { return c ? dynamic_cast<IUIPointerHandler*>(c) : nullptr; }

// A component that takes pointers on its object.
bool TakesPointers(const SceneObject& obj)
{
    // A graphic counts only with raycastTarget set, while an enabled handler counts even on an
    // object that draws nothing.
    for (auto& c : obj.components()) {
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<const UIGraphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const IUIPointerHandler*>(c.get())) return true;
    }
    return false;
}

// The first enabled component of type T on `obj` or a parent, up to the canvas.
template <class T>
Component* FindUp(SceneObject* obj)
{
    // The canvas object's own components are searched before the loop stops there, so a handler
    // beside the Canvas is still found.
    for (SceneObject* o = obj; o;) {
        for (auto& c : o->components())
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        if (o->GetComponent<Canvas>()) break;
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}
} // namespace

UISystem* UISystem::Current() { return Engine::HasCurrent() ? Engine::Current().GetSystem<UISystem>() : nullptr; }

void UISystem::AddCanvas(Canvas& c)
{
    // A second entry for the same canvas would have its tree walked, and so painted, twice.
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UISystem::RemoveCanvas(Canvas& c)
{
    // References that have gone empty are dropped along with `c`.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> UISystem::SortedCanvases()
{
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
    std::vector<Canvas*> out;
    for (auto& r : canvases_) out.push_back(r.get());
    // Stable, so canvases with equal sortOrder keep the order they were added in and the later one
    // lies on top.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

// --- pointers ----------------------------------------------------------------

SceneObject* UISystem::Raycast(Vector2 p)
{
    // Each match replaces the one before, because later nodes are painted over earlier ones;
    // stopping at the first would return the bottom element.
    SceneObject* top = nullptr;
    UITree::Walk(SortedCanvases(), [&](const UINode& n) {
        // Only the visible part can be hit: a row spanning x 0 to 100 in a view clipped at 60 is
        // missed at x 80.
        ScreenRect area = n.clip ? n.clip->Intersect(n.rect) : n.rect;
        if (n.interactable && area.Contains(p) && TakesPointers(*n.object)) top = n.object;
    });
    return top;
}

// The object hit may be a plain graphic, such as a picture on a button; the search upwards then
// finds the button.
Component* UISystem::HandlerAt(Vector2 p) { return FindUp<IUIPointerHandler>(Raycast(p)); }

void UISystem::BeginFrame()
{
    // Old presses are cancelled before this frame's events are routed, and keys come last, so they
    // act on what the pointers left behind.
    if (Input::FocusLostThisFrame()) CancelAll();
    for (const InputEvent& e : Input::PointerEvents()) Route(e);
    eventSystem_.HandleKeys(*this);
}

void UISystem::OnSceneUnloading() { CancelAll(); }

void UISystem::Route(const InputEvent& e)
{
    switch (e.type) {
    case InputEvent::Type::PointerDown: PointerDown(e.pointerId, e.position); break;
    case InputEvent::Type::PointerMove: PointerMove(e.pointerId, e.position); break;
    case InputEvent::Type::PointerUp: PointerUp(e.pointerId, e.position); break;
    default: break;
    }
}

// The delta is taken from ptr.lastPosition, so callers build the event before they overwrite that.
// `inside` costs a fresh raycast while there is a press.
UIPointerEvent UISystem::EventFor(int id, const Pointer& ptr, Vector2 p)
{
    UIPointerEvent e;
    e.pointerId = id;
    e.position = p;
    e.pressPosition = ptr.pressPosition;
    e.delta = p - ptr.lastPosition;
    e.inside = ptr.press && HandlerAt(p) == ptr.press.get();
    return e;
}

void UISystem::PointerDown(int id, Vector2 p)
{
    if (pointers_.count(id)) PointerUp(id, p); // its release was lost
    SceneObject* hit = Raycast(p);
    Pointer ptr;
    // Both searches start from the same object. With no nearer handler, press and scroll are the
    // same scroll view, since it handles pointers too.
    ptr.press = FindUp<IUIPointerHandler>(hit);
    ptr.scroll = static_cast<UIScrollView*>(FindUp<UIScrollView>(hit));
    ptr.pressPosition = ptr.lastPosition = p;
    pointers_[id] = ptr;
    if (auto* h = AsHandler(ptr.press.get())) h->OnPointerDown(EventFor(id, ptr, p));
}

void UISystem::PointerMove(int id, Vector2 p)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return; // the mouse moving with no button down
    Pointer& ptr = it->second;
    // Must come before lastPosition changes, or the delta would be zero.
    UIPointerEvent e = EventFor(id, ptr, p);
    ptr.lastPosition = p;
    // Measured from the press, not the last event, so slow drags count too. A move of (3, 4) is
    // exactly 5 pixels and does not start a drag; (4, 4) does.
    if (!ptr.dragging && ptr.scroll && Vector2::Distance(p, ptr.pressPosition) > UIScrollView::kDragThreshold) {
        // The button under the press is told it lost the pointer, so the release cannot click it.
        // A scroll view that took the press itself is not cancelled.
        if (ptr.press.get() != static_cast<Component*>(ptr.scroll.get())) Cancel(ptr, e);
        ptr.dragging = true;
        ptr.scroll->BeginDrag(e);
    }
    // The move that starts the drag also falls through to here, so its delta reaches Drag as well.
    if (ptr.dragging) {
        if (ptr.scroll) ptr.scroll->Drag(e);
    } else if (auto* h = AsHandler(ptr.press.get())) {
        h->OnPointerMove(e);
    }
}

void UISystem::PointerUp(int id, Vector2 p)
{
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler that leads to CancelAll cannot end
    // this pointer a second time.
    Pointer ptr = it->second;
    pointers_.erase(it);
    UIPointerEvent e = EventFor(id, ptr, p);
    if (ptr.dragging) {
        if (ptr.scroll) ptr.scroll->EndDrag(e);
    } else if (auto* h = AsHandler(ptr.press.get())) {
        h->OnPointerUp(e);
    }
}

void UISystem::Cancel(Pointer& ptr, const UIPointerEvent& e)
{
    if (auto* h = AsHandler(ptr.press.get())) h->OnPointerCancel(e);
    // Without a press the pointer sends no more moves or release to that handler.
    ptr.press = nullptr;
}

void UISystem::CancelAll()
{
    // The map is emptied before handlers are called, so one that calls back finds no pointer still
    // down.
    auto all = std::move(pointers_);
    pointers_.clear();
    for (auto& [id, ptr] : all) {
        // No new position exists here, so the last one is reused and the delta is zero.
        UIPointerEvent e = EventFor(id, ptr, ptr.lastPosition);
        if (ptr.dragging && ptr.scroll) ptr.scroll->EndDrag(e);
        Cancel(ptr, e);
    }
}

// --- keys --------------------------------------------------------------------

bool UISystem::IsReachable(const UIButton& b)
{
    if (!b.CanClick()) return false;
    // A label over the centre does not hide its own button, because HandlerAt climbs from the
    // label to the button. Another element on top, or a clip that cuts off the centre, does.
    return HandlerAt(UIRect::AreaOf(b.gameObject()).Centre()) == &b;
}

std::vector<UIButton*> UISystem::ReachableButtons()
{
    std::vector<UIButton*> all;
    UITree::Walk(SortedCanvases(), [&](const UINode& n) {
        if (auto* b = n.object->GetComponent<UIButton>(); b && b->CanClick()) all.push_back(b);
    });
    // Each test walks the whole tree again, so the cost grows with buttons times nodes. The result
    // stays in draw order.
    std::erase_if(all, [&](UIButton* b) { return !IsReachable(*b); });
    return all;
}

// --- drawing -----------------------------------------------------------------

void UISystem::Draw(FrameBuffer& target)
{
    UITree::Walk(SortedCanvases(), [&](const UINode& n) { DrawNode(target, n); });
}

void UISystem::DrawNode(FrameBuffer& target, const UINode& node)
{
    // Skips the selection outline too; LookOf makes the same test.
    if (node.alpha <= 0) return;
    for (auto& c : node.object->components())
        if (auto* g = dynamic_cast<const UIGraphic*>(c.get()); g && g->enabled()) DrawGraphic(target, *g, node);
    DrawSelection(target, node);
}

void UISystem::DrawGraphic(FrameBuffer& target, const UIGraphic& g, const UINode& node)
{
    if (!node.clip || node.rect.Inside(*node.clip)) {
        g.Draw(target, node.rect, node.alpha);
        return;
    }
    // Partly outside a clipping view: draw into a scratch frame the size of
    // the visible part, then copy that in.
    ScreenRect::Pixels vis = node.clip->Intersect(node.rect).Snap();
    if (vis.w <= 0 || vis.h <= 0) return;
    FrameBuffer scratch(vis.w, vis.h);
    scratch.Clear(Colour::Clear());
    // Shifted so the visible part starts at the scratch frame's origin: with rect.x 30 and vis.x
    // 40 the graphic is drawn at -10, and copying to 40 puts it back at 30.
    g.Draw(scratch, node.rect.Offset({-static_cast<float>(vis.x), -static_cast<float>(vis.y)}), node.alpha);
    target.DrawSprite(scratch.ToSprite(), vis.x, vis.y);
}

// Shared by DrawSelection and LookOf, so the digest changes exactly when the outline comes or
// goes.
bool UISystem::ShowsSelection(const UINode& node) const
{
    // Only keys and gamepads need to see where they are.
    return eventSystem_.selected() == node.object && Input::LastDevice() != InputDevice::Touch &&
           node.object->GetComponent<UIButton>();
}

void UISystem::Looks(std::vector<Drawn>& out)
{
    out.clear();
    UITree::Walk(SortedCanvases(), [&](const UINode& n) { LookOf(n, out); });
}

void UISystem::LookOf(const UINode& node, std::vector<Drawn>& out) const
{
    if (node.alpha <= 0) return;
    UILook look;
    look.Add(node.alpha);
    ScreenRect::Pixels r = node.rect.Snap();
    for (float v : {node.rect.x, node.rect.y, node.rect.w, node.rect.h}) look.Add(v);
    if (node.clip)
        for (float v : {node.clip->x, node.clip->y, node.clip->w, node.clip->h}) look.Add(v);
    bool known = true, drawn = false;
    // Widens r to the box around both: {10, 10, 20, 10} with {5, 12, 10, 20} gives {5, 10, 25,
    // 22}.
    auto grow = [&r](ScreenRect::Pixels e) {
        const int x0 = std::min(r.x, e.x), y0 = std::min(r.y, e.y);
        r = {x0, y0, std::max(r.x + r.w, e.x + e.w) - x0, std::max(r.y + r.h, e.y + e.h) - y0};
    };
    for (auto& c : node.object->components())
        if (auto* g = dynamic_cast<const UIGraphic*>(c.get()); g && g->enabled()) {
            drawn = true;
            look.Add(g);
            // Look is called first so that every graphic adds to the digest, even after one has
            // answered false.
            known = g->Look(look) && known;
            grow(g->Extent(node.rect));
        }
    const bool selection = ShowsSelection(node);
    look.Add(static_cast<uint64_t>(selection));
    // Room for the outline, which DrawSelection paints one pixel outside the rectangle.
    if (selection) grow({r.x - 1, r.y - 1, r.w + 2, r.h + 2});
    if (drawn || selection) out.push_back({node.object, r, look.value(), known});
}

void UISystem::DrawSelection(FrameBuffer& target, const UINode& node)
{
    if (!ShowsSelection(node)) return;
    ScreenRect::Pixels r = node.rect.Snap();
    Colour c = Colour::FromRGBA(kSelectionRGBA);
    // The top and bottom bars are two pixels wider to take the corners; the side bars then cover
    // only the height.
    target.FillRect(r.x - 1, r.y - 1, r.w + 2, 1, c);
    target.FillRect(r.x - 1, r.y + r.h, r.w + 2, 1, c);
    target.FillRect(r.x - 1, r.y, 1, r.h, c);
    target.FillRect(r.x + r.w, r.y, 1, r.h, c);
}
