#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

namespace QV {

class Player;

// The two zones of the game's last stretch. Step 1, after the goal pole,
// sends the player walking right to the ending tune; step 2 stops the
// player under a heart, drops the piano and shows the ending layer, then
// returns to the main menu.
class EndOfGame final : public AmbitTriggerController {
    SNW_COMPONENT(EndOfGame)
public:
    Ref<Player> player;          // the player that entered, taken at Run
    AssetHandle<AudioClip> clip; // the ending tune
    AssetHandle<AudioClip> cheer; // what the piano's victim plays at the very end
    int step = 1;                // which of the two zones this is
    Ref<SceneObject> heart;      // shown at step 2
    Ref<SceneObject> piano;      // hidden until it drops

    void Fields(FieldVisitor& v) override;
    void Run() override;

    static constexpr float kWalkSpeed = 2;       // units/s: off to the right at step 1
    static constexpr float kPianoDelay = 5;      // s under the heart before the piano
    static constexpr float kEndingLayerDelay = 1; // s from the piano to the ending layer
    static constexpr float kMenuDelay = 10;      // s the ending layer stays

private:
    void WalkOff();
    void StopUnderHeart();
    Sequence PianoFall();
    // After the montage: "THE END", then the menu.
    Sequence TheEnd();
};

} // namespace QV
