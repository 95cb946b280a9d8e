#pragma once
#include <vector>

#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/IUIDragHandler.hpp"

class SceneObject;
class UIImage;
class UIRect;
class UIScrollView;

// Turns the scroll view on its object into a pager: the content's children
// are laid out as equal pages, one filling the view, and at the end of a drag
// the content glides to a page (the next or previous after a short fast
// swipe, else the nearest). Optional previous / next buttons move one page;
// optional page icons mark the current page. All timing is real time, so the
// pager works while the game clock is stopped.
//
// Positions here are the content's anchored position with y up (as a page
// list reads top to bottom); the UIRect underneath measures y down.
class ScrollSnapRect final : public Behaviour, public IUIDragHandler {
    SNW_COMPONENT(ScrollSnapRect)
public:
    int startingPage = 0;               // page shown first, zero-based
    float fastSwipeThresholdTime = 0.3f; // s of real time: a shorter drag can be a fast swipe
    int fastSwipeThresholdDistance = 100; // pixels a fast swipe must move the content beyond
    float decelerationRate = 10;        // per second: fraction of the remaining way the glide covers
    Ref<SceneObject> prevButton;
    Ref<SceneObject> nextButton;
    AssetHandle<Sprite> unselectedPage;
    AssetHandle<Sprite> selectedPage;
    Ref<SceneObject> pageSelectionIcons; // parent of one icon per page

    static constexpr float kSnapDistanceSq = 0.25f; // pixels²: the glide ends within half a pixel

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    void SetPagePositions();
    void SetPage(int aPageIndex);
    void LerpToPage(int aPageIndex);
    void InitPageSelection();
    void SetPageSelection(int aPageIndex);
    int GetNearestPage() const;
    void NextScreen();
    void PreviousScreen();

    void OnBeginDrag(const UIPointerEvent& e) override;
    void OnDrag(const UIPointerEvent& e) override;
    void OnEndDrag(const UIPointerEvent& e) override;

    // Read-only views of the state, for the level select and tests.
    int currentPage() const { return _currentPage; }
    int pageCount() const { return _pageCount; }
    bool isGliding() const { return _lerp; }
    bool isHorizontal() const { return _horizontal; }
    bool showsPageSelection() const { return _showPageSelection; }
    int fastSwipeThresholdMaxLimit() const { return _fastSwipeThresholdMaxLimit; }
    const std::vector<Vector2>& pagePositions() const { return _pagePositions; }
    // The content's position, y up.
    Vector2 ContentPosition() const;

private:
    void SetContentPosition(Vector2 p);
    static void SetChildPosition(UIRect& child, Vector2 p);
    int Clamp(int aPageIndex) const;
    void ListenTo(const Ref<SceneObject>& button, int step);
    // The arrow with no page beyond it in its direction shows faded, so it
    // does not look like a button that pages (it stays in reach of the keys).
    void FadeEdgeButtons();
    static void Fade(const Ref<SceneObject>& button, bool faded);

    int _fastSwipeThresholdMaxLimit = 0;
    Ref<UIScrollView> _scrollRectComponent;
    Ref<UIRect> _scrollRectRect;
    Ref<UIRect> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    static constexpr float kFadedArrowAlpha = 0.4f; // 0..1, an arrow with no page beyond it
    bool _lerp = false;
    Vector2 _lerpTo;
    std::vector<Vector2> _pagePositions;
    bool _dragging = false;
    float _timeStamp = 0;
    Vector2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = 0;
    std::vector<Ref<UIImage>> _pageSelectionImages;
};
