#include "platform/ui/EventSystem.hpp"

#include <cmath>
#include <limits>

#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIRect.hpp"
#include "platform/ui/UISystem.hpp"

EventSystem* EventSystem::Current()
{
    UISystem* ui = UISystem::Current();
    return ui ? &ui->eventSystem() : nullptr;
}

void EventSystem::SetSelected(SceneObject* obj) { selected_ = obj; }

UIButton* EventSystem::SelectedButton(UISystem& ui) const
{
    SceneObject* obj = selected_.get();
    if (!obj) return nullptr;
    UIButton* b = obj->GetComponent<UIButton>();
    return b && ui.IsReachable(*b) ? b : nullptr;
}

namespace {
struct Way {
    Key key;
    Vector2 direction;
    Ref<SceneObject> UIButton::*next; // the button's own choice for this key
};
const Way kWays[] = {{Key::Left, {-1, 0}, &UIButton::navLeft},
                     {Key::Right, {1, 0}, &UIButton::navRight},
                     {Key::Up, {0, -1}, &UIButton::navUp},
                     {Key::Down, {0, 1}, &UIButton::navDown}};

bool AnyMenuKeyDown()
{
    if (Input::GetKeyDown(Key::Confirm)) return true;
    for (const Way& w : kWays)
        if (Input::GetKeyDown(w.key)) return true;
    return false;
}
} // namespace

void EventSystem::HandleKeys(UISystem& ui)
{
    // Most frames press no menu key: skip the walk of the UI that finds the selection.
    if (!AnyMenuKeyDown()) return;
    UIButton* current = SelectedButton(ui);
    if (!current) {
        // The selected button went away (a panel closed): a key picks the
        // first button of what is now on top, without pressing it.
        SelectFallback(ui);
        return;
    }
    // Gamepad A is both Confirm and jump: a confirm never also navigates.
    if (Input::GetKeyDown(Key::Confirm)) {
        current->Click();
        return;
    }
    for (const Way& w : kWays)
        if (Input::GetKeyDown(w.key)) {
            SceneObject* chosen = (current->*w.next).get();
            UIButton* target = chosen ? chosen->GetComponent<UIButton>() : nullptr;
            if (target && ui.IsReachable(*target)) SetSelected(chosen);
            else Navigate(ui, *current, w.direction);
            return;
        }
}

void EventSystem::SelectFallback(UISystem& ui)
{
    for (UIButton* b : ui.ReachableButtons())
        if (b->selectFirst) {
            SetSelected(&b->gameObject());
            return;
        }
}

namespace {
// True when the two rectangles share some of the band across the key's
// direction: the same row for Left and Right, the same column for Up and Down.
bool InLine(const ScreenRect& a, const ScreenRect& b, Vector2 direction)
{
    if (direction.x != 0) return a.y < b.yMax() && b.y < a.yMax();
    return a.x < b.xMax() && b.x < a.xMax();
}
} // namespace

void EventSystem::Navigate(UISystem& ui, const UIButton& from, Vector2 direction)
{
    const ScreenRect area = UIRect::AreaOf(from.gameObject());
    const Vector2 start = area.Centre();
    // A button in line with this one wins over any off to the side, so a
    // row of buttons is walked along before a key leaves it.
    float best = std::numeric_limits<float>::max();
    bool bestInLine = false;
    UIButton* next = nullptr;
    for (UIButton* b : ui.ReachableButtons()) {
        if (b == &from) continue;
        const ScreenRect other = UIRect::AreaOf(b->gameObject());
        Vector2 d = other.Centre() - start;
        float along = Vector2::Dot(d, direction);
        if (along <= 0) continue;
        float sideways = std::fabs(d.x * direction.y - d.y * direction.x);
        float score = along + kSidewaysPenalty * sideways;
        const bool inLine = InLine(area, other, direction);
        if (bestInLine && !inLine) continue;
        if (score < best || (inLine && !bestInLine)) {
            best = score;
            bestInLine = inLine;
            next = b;
        }
    }
    if (next) SetSelected(&next->gameObject());
}
