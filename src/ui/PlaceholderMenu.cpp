/*
 * Starts the course once, on the timer set in Start or on Confirm, whichever comes first; started_
 * turns the other away.
 */
#include "ui/PlaceholderMenu.hpp"

#include "game/GameState.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"

namespace Snarewood {

void PlaceholderMenu::Fields(FieldVisitor& v) { v("delay", delay); }

void PlaceholderMenu::Start()
{
    Invoke("StartCourse", delay, [this] { StartCourse(); });
}

void PlaceholderMenu::Update()
{
    if (Input::GetKeyDown(Key::Confirm)) StartCourse();
}

void PlaceholderMenu::StartCourse()
{
    if (started_) return;
    started_ = true;
    auto* state = QV::GameState::instance;
    if (!state) {
        Log::Warning("No GameState in this scene: the course cannot start");
        return;
    }
    state->SelectSlot(kSlot);
    // Only an unused slot is put in use, so one already in use is not set up again.
    if (!state->currentSlot().inUse) state->currentSlot().Use();
    state->StartGame();
}

} // namespace Snarewood
