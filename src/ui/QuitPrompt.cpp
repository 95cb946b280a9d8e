/*
 * Shows and closes the quit question and ends the game on request. Key presses and UI messages
 * both lead to Ask or Close, and a message alone to QuitNow, while open_ holds the prompt last
 * shown for the static IsOpen. LateUpdate judges a press by the other layers' state from the frame
 * before.
 */
#include "ui/QuitPrompt.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/QuitSupport.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"

namespace QV {

void QuitPrompt::Fields(FieldVisitor& v)
{
    v("layer", layer);
    v("quitButtons", quitButtons);
    v("otherLayers", otherLayers);
    v("askOnBack", askOnBack);
}

void QuitPrompt::Start()
{
    if (layer) layer->SetActive(false);
    const bool canQuit = QuitSupport::Available();
    for (Ref<SceneObject>& b : quitButtons)
        if (b && !canQuit) b->SetActive(false);
    otherLayerBefore_ = OtherLayerShown();
}

void QuitPrompt::LateUpdate()
{
    const bool back = Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Pause);
    // The remembered state counts here: a layer that closed on this same press is already gone by
    // now, and a fresh look would raise the question at once.
    if (back && Shown()) Close();
    else if (back && askOnBack && !otherLayerBefore_) Ask();
    otherLayerBefore_ = OtherLayerShown();
}

void QuitPrompt::OnDestroy()
{
    // Another prompt may have taken open_ since, so only its holder clears it.
    if (open_ == this) open_ = nullptr;
}

bool QuitPrompt::OtherLayerShown() const
{
    for (const Ref<SceneObject>& l : otherLayers)
        if (l && l->activeInHierarchy()) return true;
    return false;
}

void QuitPrompt::Ask()
{
    if (!QuitSupport::Available() || !layer) return;
    EventSystem* es = EventSystem::Current();
    // Read before the layer shows, while the selection is still the one beneath it.
    askedFrom_ = es ? es->selected() : nullptr;
    layer->SetActive(true);
    open_ = this;
}

void QuitPrompt::Close()
{
    if (layer) layer->SetActive(false);
    if (open_ == this) open_ = nullptr;
    EventSystem* es = EventSystem::Current();
    if (SceneObject* back = askedFrom_.get(); es && back && back->activeInHierarchy()) es->SetSelected(back);
    askedFrom_ = nullptr;
}

void QuitPrompt::QuitNow()
{
    if (QuitSupport::Available()) engine().Quit();
}

bool QuitPrompt::Shown() const { return layer && layer->activeInHierarchy(); }

bool QuitPrompt::IsOpen() { return open_ && open_->Shown(); }

bool QuitPrompt::OnUIMessage(const std::string& name, const std::string&)
{
    if (name == "AskQuit") Ask();
    else if (name == "QuitNow") QuitNow();
    else if (name == "StayBtnPressed") Close();
    else return false;
    return true;
}

} // namespace QV
