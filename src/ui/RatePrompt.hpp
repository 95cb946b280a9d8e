#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;

namespace Snarewood {

// When the main menu shows its rate-the-app layer: at the first menu visit
// of a launch after a run has reached `minBestScore` segments, while the app
// is not rated, unless the visit comes straight from the death overlay or the
// ending (then a later visit asks); and whenever the menu's star button asks
// ("ShowRateLayer").
class RatePrompt final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(RatePrompt)
public:
    Ref<SceneObject> rateLayer;
    int minBestScore = 3; // segments passed in the best run before the layer asks

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void ShowRateLayer();
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

    // Once a launch: set when the layer has asked by itself.
    static inline bool askedThisLaunch = false;
};

} // namespace Snarewood
