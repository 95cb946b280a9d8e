#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class Engine;
class SceneObject;
class Sprite;
class SpriteRenderer;
class UIText;

namespace QV {

class AttemptStore;
class AttemptTrajectory;
class MontageGhost;

// "ALL YOUR TRIES": when a level or the course is finished, every attempt of
// the visit plays at once from its own start, the camera on the one that
// made it, the others translucent, each leaving a puff and a counter where
// it died; then the attempts, the deadliest trap and the winning time. The
// game clock is held meanwhile, so the level stands still. Any key or a tap
// ends it at once; then the level's own ending goes on.
class MontageReplay final : public Behaviour {
    SNW_COMPONENT(MontageReplay)
public:
    static constexpr const char* kTemplate = "Montage";
    static constexpr int kMinAttempts = 2;       // a first-try finish has nothing to show
    static constexpr int kSummaryFrames = 240;   // frames the summary stays after the last try ends
    static constexpr int kPuffFrames = 24;       // frames a puff lasts
    static constexpr float kPuffRise = 0.01f;    // units a frame a puff drifts up
    static constexpr float kGhostAlpha = 0.45f;  // opacity of the failed tries
    static constexpr float kCounterAbove = 0.8f; // units above the death spot

    Ref<UIText> title;
    Ref<UIText> summary;
    Ref<UIText> skipHint;
    int frame = 0;               // frames played
    int attempts = 0;            // of the visit, dropped ones included
    int failed = 0;              // tries shown that did not finish
    std::string deadliest;       // the cause with most deaths
    int deadliestDeaths = 0;
    float winningSeconds = 0;    // s: the timer's time of the finishing try, else its frames at 60 a second
    bool summaryShown = false;
    bool finished = false;

    void Fields(FieldVisitor& v) override;

    // Plays the montage of the visit and then calls `then`; calls it at once
    // when the option is off or the visit has fewer than kMinAttempts tries.
    // The running attempt is closed as the finishing one first.
    static void PlayThen(Engine& engine, std::function<void()> then);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The deadliest cause as a player reads it ("Trap 17", "a fall").
    static std::string CauseLabel(const std::string& cause);

private:
    struct Puff {
        Ref<SpriteRenderer> renderer;
        int age = 0;
    };
    struct Counter {
        Ref<SpriteRenderer> renderer;
        int deaths = 0;
    };

    void Build(const AttemptStore& store);
    static float WinningSeconds(const AttemptTrajectory& winner);
    void Step();
    void LandDeath(const MontageGhost& ghost);
    void AgePuffs();
    void ShowSummary();
    bool SkipPressed() const;
    void HoldCamera(bool hold);
    void Finish();
    SceneObject& MakeSpriteObject(const std::string& name, Vector2 at, const std::shared_ptr<const Sprite>& sprite);

    std::function<void()> then_;
    Ref<SceneObject> tries_;     // the ghosts, puffs and counters: gone with the montage
    std::vector<Ref<MontageGhost>> ghosts_;
    Ref<MontageGhost> winner_;
    std::vector<Puff> puffs_;
    std::map<std::string, Counter> counters_;
    std::vector<Ref<Behaviour>> heldCameraParts_;
    int doneFrames_ = 0;         // frames since the last try ended
};

} // namespace QV
