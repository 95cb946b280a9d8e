#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/ScreenRect.hpp"

class Canvas;
class SceneObject;

// One active object of a user-interface tree as drawing and hit-testing see it.
struct UINode {
    SceneObject* object = nullptr;
    ScreenRect rect;                 // the object's rectangle on screen
    std::optional<ScreenRect> clip;  // set inside a clipping scroll view: only this part shows
    float alpha = 1;                 // product of the canvas groups above
    bool interactable = true;        // false inside a group that lets pointers through
};

// Walks the canvases in draw order (back to front): canvases by sort order,
// each tree parent before children, earlier siblings first. Inactive objects
// and their children are skipped; a canvas nested in another is left to its
// own walk.
class UITree {
public:
    using Visitor = std::function<void(const UINode&)>;
    static void Walk(const std::vector<Canvas*>& canvases, const Visitor& visit);

private:
    static void Visit(SceneObject& obj, const UINode& parent, const Visitor& visit);
};
