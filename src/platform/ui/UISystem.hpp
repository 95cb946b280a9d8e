#pragma once
#include <map>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/UIPointerEvent.hpp"
#include "platform/ui/UITree.hpp"

class Canvas;
class Component;
class FrameBuffer;
class UIButton;
class UIGraphic;
class UIScrollView;
struct InputEvent;

// The user interface of a running game. At the start of each frame, after
// Input and before any Update, it hands this frame's pointer events to the
// top-most element under each pointer and the keys to the selected button;
// after the world is drawn, Draw paints every canvas over it.
// Add it after Input so it sees the frame's events.
class UISystem final : public EngineSystem {
public:
    UISystem() = default;
    ~UISystem() override = default;

    // The current engine's UI system; null when it has none.
    static UISystem* Current();

    void BeginFrame() override;
    void OnSceneUnloading() override;
    void Draw(FrameBuffer& target);
    // Each element Draw would paint, in its order: where, and a digest of how.
    struct Drawn {
        const SceneObject* object;
        ScreenRect::Pixels extent;
        uint64_t look;
        bool known; // false: the look cannot be told, so it counts as changed every frame
    };
    void Looks(std::vector<Drawn>& out);

    EventSystem& eventSystem() { return eventSystem_; }

    // The top-most active element under `p` that takes pointers (a raycast
    // target graphic or a pointer handler); null when there is none.
    SceneObject* Raycast(Vector2 p);
    // Buttons that can be clicked and that nothing covers at their centre.
    std::vector<UIButton*> ReachableButtons();
    bool IsReachable(const UIButton& b);

    // Canvases register themselves while active and enabled.
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);

    static constexpr uint32_t kSelectionRGBA = 0xffd83aff; // outline of the selected button with keys

private:
    struct Pointer {
        Ref<Component> press;     // the handler that got the press
        Ref<UIScrollView> scroll; // the scroll view a move past the threshold drags
        Vector2 pressPosition;
        Vector2 lastPosition;
        bool dragging = false;
    };

    std::vector<Canvas*> SortedCanvases();
    void Route(const InputEvent& e);
    void PointerDown(int id, Vector2 p);
    void PointerMove(int id, Vector2 p);
    void PointerUp(int id, Vector2 p);
    void CancelAll();
    void Cancel(Pointer& ptr, const UIPointerEvent& e);
    UIPointerEvent EventFor(int id, const Pointer& ptr, Vector2 p);
    Component* HandlerAt(Vector2 p);
    void DrawNode(FrameBuffer& target, const UINode& node);
    void DrawGraphic(FrameBuffer& target, const UIGraphic& g, const UINode& node);
    void DrawSelection(FrameBuffer& target, const UINode& node);
    bool ShowsSelection(const UINode& node) const;
    void LookOf(const UINode& node, std::vector<Drawn>& out) const;

    std::vector<Ref<Canvas>> canvases_;
    std::map<int, Pointer> pointers_;
    EventSystem eventSystem_;
};
