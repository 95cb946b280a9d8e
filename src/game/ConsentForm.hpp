#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;

namespace QV {

class GDPR;

// The consent form of the very first start: Accept or Decline writes the
// preference "result_gdpr_sdk" (1 or 0), hides the form and lets the consent
// screen go on. Once answered, later starts never show it.
class ConsentForm final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(ConsentForm)
public:
    Ref<SceneObject> form; // the form's panel, shown only while the answer is missing
    Ref<GDPR> gdpr;        // told to go on once the player has answered

    static constexpr int kAccepted = 1;
    static constexpr int kDeclined = 0;

    void Fields(FieldVisitor& v) override;
    // Shows or hides the form before anything's first frame.
    void OnCreate() override;

    bool IsWaitingForAnswer() const { return waiting_; }
    void Answer(int result);

    // "Accept", "Decline" and "PrivacyPolicy" for the form's buttons.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

private:
    bool waiting_ = false;
};

} // namespace QV
