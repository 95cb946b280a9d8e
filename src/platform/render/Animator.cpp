/*
 * Play picks a state and resets its frame and clock; Update then advances the clock and hands the
 * renderer a new sprite only when the frame index changes. The name of the current state is also a
 * visited field, from which OnCreate picks the state to start in.
 */
#include "platform/render/Animator.hpp"

#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

void Animator::Fields(FieldVisitor& v)
{
    v("controller", controller);
    v("speed", speed);
    v("state", shownState_);
}

void Animator::OnCreate()
{
    renderer_ = gameObject().GetComponent<SpriteRenderer>();
    if (!controller || controller->states.empty()) return;
    // A name the controller does not know gives -1 and falls back to state 0.
    int first = shownState_.empty() ? 0 : controller->StateIndex(shownState_);
    shownState_.clear();
    Play(first < 0 ? 0 : first);
}

int Animator::StringToHash(const std::string& stateName) const
{
    return controller ? controller->StateIndex(stateName) : -1;
}

const std::string& Animator::currentStateName() const { return shownState_; }

void Animator::Play(int stateId)
{
    if (!controller || stateId < 0 || stateId >= static_cast<int>(controller->states.size())) return;
    if (stateId == current_) return;
    current_ = stateId;
    frame_ = 0;
    clock_ = 0;
    shownState_ = controller->states[stateId].name;
    ShowFrame();
}

void Animator::Update()
{
    if (!controller || current_ < 0) return;
    const auto& state = controller->states[current_];
    clock_ += Time::deltaTime() * speed;
    int n = static_cast<int>(state.frames.size());
    // At 12 fps a clock of 0.5 gives frame 6; with 4 frames a looping state shows frame 2, and one
    // that does not loop holds frame 3.
    int f = static_cast<int>(clock_ * state.fps);
    f = state.loop ? f % n : (f < n ? f : n - 1);
    if (f != frame_) {
        frame_ = f;
        ShowFrame();
    }
}

void Animator::ShowFrame()
{
    // The renderer may have been added after OnCreate, so the lookup is repeated until one is
    // found.
    if (!renderer_) renderer_ = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer_ || current_ < 0) return;
    renderer_->SetSprite(controller->states[current_].frames[frame_]);
}

bool Animator::GetBool(const std::string& name) const
{
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const
{
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.f : it->second;
}

bool Animator::ConsumeTrigger(const std::string& name)
{
    auto it = triggers_.find(name);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
}
