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
};
constexpr Way kWays[] = {{Key::Left, {-1, 0}}, {Key::Right, {1, 0}}, {Key::Up, {0, -1}}, {Key::Down, {0, 1}}};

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
            Navigate(ui, *current, w.direction);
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

void EventSystem::Navigate(UISystem& ui, const UIButton& from, Vector2 direction)
{
    Vector2 start = UIRect::AreaOf(from.gameObject()).Centre();
    float best = std::numeric_limits<float>::max();
    UIButton* next = nullptr;
    for (UIButton* b : ui.ReachableButtons()) {
        if (b == &from) continue;
        Vector2 d = UIRect::AreaOf(b->gameObject()).Centre() - start;
        float along = Vector2::Dot(d, direction);
        if (along <= 0) continue;
        float sideways = std::fabs(d.x * direction.y - d.y * direction.x);
        float score = along + kSidewaysPenalty * sideways;
        if (score < best) {
            best = score;
            next = b;
        }
    }
    if (next) SetSelected(&next->gameObject());
}
