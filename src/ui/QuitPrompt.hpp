#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;

namespace QV {

// The "quit the game?" layer (the QuitPrompt template) and the QUIT buttons
// that reach it: "QuitNow" ends the game after the last save, "AskQuit" shows
// the layer, whose QUIT quits and whose STAY, Back or Pause closes it. With
// `askOnBack` (the main menu) Back or Pause asks when no other layer was up
// as the frame began. Closing gives the keys back to what they had selected.
// Where the platform cannot quit (a browser tab), the buttons hide and
// nothing asks.
class QuitPrompt final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(QuitPrompt)
public:
    Ref<SceneObject> layer;
    std::vector<Ref<SceneObject>> quitButtons; // hidden where the game cannot quit
    std::vector<Ref<SceneObject>> otherLayers; // Back answers these first
    bool askOnBack = false;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    // Keys after every Update, so the layers under this one saw it open all frame.
    void LateUpdate() override;
    void OnDestroy() override;

    void Ask();
    void Close();
    void QuitNow();
    bool Shown() const;
    // A prompt of the current scene is up: the layers under it leave the keys alone.
    static bool IsOpen();

    // "AskQuit", "QuitNow", "StayBtnPressed".
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

private:
    bool OtherLayerShown() const;
    bool otherLayerBefore_ = false; // another layer was up at the end of the last frame
    Ref<SceneObject> askedFrom_;     // the keys' selection when the question came: STAY gives it back
    static inline QuitPrompt* open_ = nullptr;
};

} // namespace QV
