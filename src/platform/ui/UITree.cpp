/*
 * Goes through each canvas tree depth first, handing an object's resolved state to the visitor
 * before its children. Each node begins as a copy of its parent's, so changes pass down but not
 * across to siblings.
 */
#include "platform/ui/UITree.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollView.hpp"

void UITree::Walk(const std::vector<Canvas*>& canvases, const Visitor& visit)
{
    UINode screen;
    screen.rect = ScreenRect::Screen();
    for (Canvas* c : canvases) {
        SceneObject& root = c->gameObject();
        if (root.activeInHierarchy()) Visit(root, screen, visit);
    }
}

void UITree::Visit(SceneObject& obj, const UINode& parent, const Visitor& visit)
{
    UINode node = parent;
    node.object = &obj;
    if (const UIRect* r = obj.GetComponent<UIRect>()) node.rect = r->Resolve(parent.rect);
    // Nested groups combine: alphas of 0.5 and 0.5 give 0.25, and one non-interactable group
    // switches off everything below it.
    if (const UICanvasGroup* g = obj.GetComponent<UICanvasGroup>(); g && g->enabled()) {
        node.alpha *= g->alpha;
        node.interactable = node.interactable && g->interactable;
    }
    visit(node);

    // The clip goes into a separate copy, so the scroll view's own graphics are not cut by it.
    UINode inner = node;
    if (const UIScrollView* s = obj.GetComponent<UIScrollView>(); s && s->enabled() && s->clipContent)
        inner.clip = parent.clip ? parent.clip->Intersect(node.rect) : node.rect;
    for (Transform* t : obj.transform().children()) {
        SceneObject& child = t->gameObject();
        if (!child.activeSelf() || child.IsDestroying() || child.GetComponent<Canvas>()) continue;
        Visit(child, inner, visit);
    }
}
