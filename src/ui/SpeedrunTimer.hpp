#pragma once
#include <string>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class UIText;

namespace QV {

// The speedrun timer of a run of the course or a level: game time from the
// scene's first frame to the flag or the ending. While the option is on the
// HUD shows it; when the run ends its time goes to the best times of the
// slot and the scene, unless an assist was on (a time with help is no record)
// or the run started again at the checkpoint.
class SpeedrunTimer final : public Behaviour {
    SNW_COMPONENT(SpeedrunTimer)
public:
    static inline SpeedrunTimer* instance = nullptr;

    Ref<UIText> label;        // the HUD's time
    double seconds = 0;       // s of game time of the run so far (double: runs can be long)
    bool running = true;
    bool newBest = false;     // the finished run beat the slot's best for this scene
    bool fromCheckpoint = false; // started again at the checkpoint: not a whole run, so no record

    ~SpeedrunTimer() override;
    void Fields(FieldVisitor& v) override;
    // At the scene's load, before the player takes the checkpoint's restart flag.
    void OnCreate() override;
    void Start() override;
    // Adds the frame's game time (none while the clock is held) and shows it.
    void Update() override;
    void OnDestroy() override;

    // The flag or the ending was reached: the time stops and may become the
    // best; the difference to the best before shows, and a new best keeps
    // its path for the ghost.
    void Finish();
    // "-1.23" ahead of the best run or "+0.50" behind, beside the time for a while.
    void ShowSplit(double secondsBehind);
    static constexpr float kSplitSeconds = 3; // s of real time the difference stays
    std::string split;      // the difference shown, empty when none
    float splitLeft = 0;    // s of real time it still shows
    // Null-checked: Finish on the running scene's timer, if it has one.
    static void FinishRun();

private:
    void Show();
    void KeepGhost(int slot, const std::string& level) const;
};

} // namespace QV
