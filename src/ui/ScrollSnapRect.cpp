/*
 * Turns a scroll view into pages that snap into place, each the size of the view. Start lays out
 * the pages and fills _pagePositions with the content position that centres each one; later steps
 * pick from this list by index. Arrow clicks, NextScreen, PreviousScreen and the end of a drag all
 * go through LerpToPage, which only sets a target, and Update glides the content there frame by
 * frame. A new drag stops the glide. During glides and drags the page icons follow the nearest
 * page, not the target.
 */
#include "ui/ScrollSnapRect.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UICanvasGroup.hpp"
#include "platform/ui/UIImage.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UIScrollView.hpp"

void ScrollSnapRect::Fields(FieldVisitor& v)
{
    v("startingPage", startingPage);
    v("fastSwipeThresholdTime", fastSwipeThresholdTime);
    v("fastSwipeThresholdDistance", fastSwipeThresholdDistance);
    v("decelerationRate", decelerationRate);
    v("prevButton", prevButton);
    v("nextButton", nextButton);
    v("unselectedPage", unselectedPage);
    v("selectedPage", selectedPage);
    v("pageSelectionIcons", pageSelectionIcons);
}

void ScrollSnapRect::Start()
{
    _scrollRectComponent = gameObject().GetComponent<UIScrollView>();
    _scrollRectRect = gameObject().GetComponent<UIRect>();
    _container = _scrollRectComponent ? _scrollRectComponent->content : Ref<UIRect>();
    if (!_scrollRectComponent || !_scrollRectRect || !_container) {
        Log::Warning("ScrollSnapRect on '" + gameObject().name +
                     "' needs a UIRect and a UIScrollView with content on its object; it does nothing");
        // SetPagePositions and Update use these references unchecked, so the component switches
        // itself off rather than go on without them.
        SetEnabled(false);
        return;
    }
    _pageCount = static_cast<int>(_container->gameObject().transform().children().size());

    const bool h = _scrollRectComponent->horizontal, vert = _scrollRectComponent->vertical;
    if (h && !vert) {
        _horizontal = true;
    } else if (!h && vert) {
        _horizontal = false;
    } else {
        Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    // The order matters: SetPage needs the positions, and SetPageSelection needs the images that
    // InitPageSelection collects.
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    SetPageSelection(startingPage);

    ListenTo(nextButton, +1);
    ListenTo(prevButton, -1);
}

void ScrollSnapRect::ListenTo(const Ref<SceneObject>& button, int step)
{
    if (!button) return;
    UIButton* b = button->GetComponent<UIButton>();
    if (!b) {
        Log::Warning("ScrollSnapRect on '" + gameObject().name + "': '" + button->name + "' has no UIButton");
        return;
    }
    b->onClick.Add([this, step] { LerpToPage(_currentPage + step); }, this);
}

// --- layout ------------------------------------------------------------------------

Vector2 ScrollSnapRect::ContentPosition() const
{
    if (!_container) return {};
    // The y sign is turned on reading and again on writing, so the page arithmetic runs opposite
    // to the rect's own y.
    return {_container->position.x, -_container->position.y};
}

void ScrollSnapRect::SetContentPosition(Vector2 p)
{
    if (_container) _container->position = {p.x, -p.y};
}

void ScrollSnapRect::SetChildPosition(UIRect& child, Vector2 p) { child.position = {p.x, -p.y}; }

void ScrollSnapRect::SetPagePositions()
{
    const Vector2 viewSize = _scrollRectRect->rectSize();
    const auto& children = _container->gameObject().transform().children();
    _pagePositions.clear();
    if (_horizontal) {
        // Cut to whole pixels. With w 100 and 3 pages the container is 300 wide, the children go
        // to x 50 - 150 + i * 100 = -100, 0 and 100, and the content positions that bring them to
        // the middle are the negatives: 100, 0 and -100.
        const int w = static_cast<int>(viewSize.x);
        const int half = w / 2;
        const int containerSize = _pageCount * w;
        _fastSwipeThresholdMaxLimit = w;
        _container->size = {static_cast<float>(containerSize), 0};
        SetContentPosition({static_cast<float>(containerSize / 2), 0});
        for (int i = 0; i < _pageCount; ++i) {
            const float x = static_cast<float>(half - containerSize / 2 + i * w);
            // A child without a UIRect is not moved but keeps its entry, so list and child indexes
            // still match.
            if (UIRect* child = children[i]->gameObject().GetComponent<UIRect>()) SetChildPosition(*child, {x, 0});
            _pagePositions.push_back({-x, 0});
        }
    } else {
        const int h = static_cast<int>(viewSize.y);
        const int half = h / 2;
        const int containerSize = _pageCount * h;
        _fastSwipeThresholdMaxLimit = h;
        _container->size = {0, static_cast<float>(containerSize)};
        SetContentPosition({0, static_cast<float>(containerSize / 2)});
        for (int i = 0; i < _pageCount; ++i) {
            // Here the content positions rise with the index: 3 pages of 100 get y 100, 0 and
            // -100, which makes the list -100, 0 and 100.
            const float y = static_cast<float>(containerSize / 2 - half - i * h);
            if (UIRect* child = children[i]->gameObject().GetComponent<UIRect>()) SetChildPosition(*child, {0, y});
            _pagePositions.push_back({0, -y});
        }
    }
}

// With 3 pages, -1 gives 0 and 3 gives 2. The inner max covers zero pages, as std::clamp must not
// get an upper bound below the lower one.
int ScrollSnapRect::Clamp(int aPageIndex) const { return std::clamp(aPageIndex, 0, std::max(_pageCount - 1, 0)); }

void ScrollSnapRect::SetPage(int aPageIndex)
{
    if (_pagePositions.empty()) return;
    aPageIndex = Clamp(aPageIndex);
    SetContentPosition(_pagePositions[aPageIndex]);
    _currentPage = aPageIndex;
    FadeEdgeButtons();
}

void ScrollSnapRect::LerpToPage(int aPageIndex)
{
    if (_pagePositions.empty()) return;
    aPageIndex = Clamp(aPageIndex);
    _lerpTo = _pagePositions[aPageIndex];
    _lerp = true;
    // Set as the glide starts, so a second click on the way goes one page past the target rather
    // than to it again.
    _currentPage = aPageIndex;
    FadeEdgeButtons();
}

void ScrollSnapRect::FadeEdgeButtons()
{
    Fade(prevButton, _currentPage <= 0);
    Fade(nextButton, _currentPage >= _pageCount - 1);
}

void ScrollSnapRect::Fade(const Ref<SceneObject>& button, bool faded)
{
    if (!button) return;
    UICanvasGroup* group = button->GetComponent<UICanvasGroup>();
    // The group is added on first need; later calls find it and only change its alpha.
    if (!group) group = &button->AddComponent<UICanvasGroup>();
    group->alpha = faded ? kFadedArrowAlpha : 1.f;
}

void ScrollSnapRect::NextScreen() { LerpToPage(_currentPage + 1); }

void ScrollSnapRect::PreviousScreen() { LerpToPage(_currentPage - 1); }

int ScrollSnapRect::GetNearestPage() const
{
    if (_pagePositions.empty()) return _currentPage;
    const Vector2 at = ContentPosition();
    int nearest = 0;
    float best = (_pagePositions[0] - at).SqrLength();
    // Squared distances are enough to compare. A tie keeps the lower index: midway between pages 0
    // and 1 gives 0.
    for (int i = 1; i < static_cast<int>(_pagePositions.size()); ++i) {
        const float d = (_pagePositions[i] - at).SqrLength();
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

// --- glide ---------------------------------------------------------------------------

void ScrollSnapRect::Update()
{
    if (!_lerp) return;
    // A share of the distance left, so the glide slows as it nears: rate 10 and a frame of 0.02 s
    // cover a fifth of the rest. The cap at 1 keeps a long frame from overshooting, and unscaled
    // time keeps the glide going while the game clock is stopped.
    const float f = std::min(decelerationRate * Time::unscaledDeltaTime(), 1.f);
    const Vector2 at = ContentPosition();
    SetContentPosition(at + (_lerpTo - at) * f);
    // Shares of the rest only creep up on the target, so the last bit is a jump. The view's
    // velocity is cleared with it, so no leftover speed acts on the settled page.
    if ((ContentPosition() - _lerpTo).SqrLength() < kSnapDistanceSq) {
        SetContentPosition(_lerpTo);
        _lerp = false;
        _scrollRectComponent->velocity = {};
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// --- drags ---------------------------------------------------------------------------

void ScrollSnapRect::OnBeginDrag(const UIPointerEvent&)
{
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::OnDrag(const UIPointerEvent&)
{
    // The first drag event only notes time and place; the swipe is measured from here.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = static_cast<float>(Time::unscaledTime());
        _startPosition = ContentPosition();
        return;
    }
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

void ScrollSnapRect::OnEndDrag(const UIPointerEvent&)
{
    const Vector2 at = ContentPosition();
    // Positive means towards the next page on both axes, as page positions fall with the index in
    // x and rise in y. Going from 100 to 60 in x gives 40, a step forward.
    const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
    const float held = static_cast<float>(Time::unscaledTime()) - _timeStamp;
    const float distance = d < 0 ? -d : d;
    // A quick flick turns one page even if it falls short of halfway; a slow, short or page-long
    // drag settles on the nearest one.
    if (held < fastSwipeThresholdTime && distance > static_cast<float>(fastSwipeThresholdDistance) &&
        distance < static_cast<float>(_fastSwipeThresholdMaxLimit))
        LerpToPage(d > 0 ? _currentPage + 1 : _currentPage - 1);
    else
        LerpToPage(GetNearestPage());
    _dragging = false;
}

// --- page icons ----------------------------------------------------------------------

void ScrollSnapRect::InitPageSelection()
{
    _showPageSelection = static_cast<bool>(unselectedPage) && static_cast<bool>(selectedPage);
    if (!_showPageSelection) return;
    if (!pageSelectionIcons ||
        static_cast<int>(pageSelectionIcons->transform().children().size()) != _pageCount) {
        Log::Warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    int i = 0;
    for (Transform* icon : pageSelectionIcons->transform().children()) {
        UIImage* image = icon->gameObject().GetComponent<UIImage>();
        if (!image) Log::Warning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        // A missing image still takes its place in the list, so index i keeps meaning page i.
        _pageSelectionImages.emplace_back(image);
        ++i;
    }
}

void ScrollSnapRect::SetPageSelection(int aPageIndex)
{
    // Glides and drags call this again and again, so an unchanged page returns before any sprite
    // is touched.
    if (!_showPageSelection || aPageIndex == _previousPageSelectionIndex) return;
    auto mark = [this](int index, const AssetHandle<Sprite>& look) {
        if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return;
        if (UIImage* image = _pageSelectionImages[index].get()) {
            image->sprite = look;
            image->SetNativeSize();
        }
    };
    if (_previousPageSelectionIndex >= 0) mark(_previousPageSelectionIndex, unselectedPage);
    mark(aPageIndex, selectedPage);
    _previousPageSelectionIndex = aPageIndex;
}
