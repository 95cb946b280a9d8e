#include "platform/ui/UIMessage.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

void UIMessage::Send(const Ref<SceneObject>& target, const std::string& name, const std::string& argument,
                     const SceneObject& sender)
{
    SceneObject* to = target.get();
    // A target on its way out (the scene is going) has nobody left to answer.
    if (!to || to->IsDestroying() || name.empty()) return;
    bool known = false;
    // Copied first: a receiver may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (auto& c : to->components())
        if (dynamic_cast<IUIMessageReceiver*>(c.get())) receivers.emplace_back(c.get());
    for (auto& r : receivers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        known |= dynamic_cast<IUIMessageReceiver*>(c)->OnUIMessage(name, argument);
    }
    if (!known)
        Log::Warning("'" + sender.name + "' sends '" + name + "' but no active receiver on '" + to->name +
                     "' answers it");
}
