#pragma once
#include <string>

#include "game/GameOptions.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/ui/IUIMessageReceiver.hpp"

class SceneObject;
namespace QV {
class Player;
}

namespace Snarewood {

// The hint's "SolutionScene": lays out the opening segment and the one trap
// segment the player last died in, as the course would with that segment
// pinned first, and plays that segment's solution script (assets/solutions/)
// into the player through the game's own replay. At the script's end, at a
// death in it, or on Back, the level comes back and restarts the way the
// death overlay's restart does. While it runs, live movement keys are ignored.
class SolutionReplay final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(SolutionReplay)
public:
    std::string segment;        // the segment shown; empty: the one of the last death
    Ref<SceneObject> cameraMax; // moved to the segment's end, as the course does
    float endHold = 1;          // s the end stays in view before the level comes back
    float deathHold = 1.5f;     // s after a death in the replay before it does

    static constexpr const char* kOpeningSegment = "Segment_Start";
    static constexpr int kSegmentNumber = 2; // the number the course gives the first trap

    // The solution script of a segment or level: assets/solutions/NAME.txt.
    static std::string ScriptPath(const std::string& name);
    // Another folder of solution scripts (tests); empty: assets/solutions.
    static inline std::string scriptFolder;

    void Fields(FieldVisitor& v) override;
    // Lays the segment out and reads its script before any first frame.
    void OnCreate() override;
    void Start() override;
    // Feeds the next frame's events while the game clock runs; ends the show.
    void Update() override;
    void OnDestroy() override;

    void Back();
    // "Back" for the banner's button.
    bool OnUIMessage(const std::string& name, const std::string& argument) override;

    // Frames of the script fed so far.
    long long framesFed() const { return fed_; }
    bool ready() const { return ready_; }

private:
    std::string ChooseSegment() const;
    bool LayOut(const std::string& name);
    void FeedNext();
    void ReturnToLevel();
    void Restore();
    void UseRecordedOptions();

    InputScript script_;
    size_t next_ = 0;    // the script's next entry to feed
    long long fed_ = 0;  // the script's frames fed
    float held_ = 0;     // s since the script ended or the player died
    bool ready_ = false;
    bool leaving_ = false;
    bool holdsGameState_ = false;
    // The player's options while the solution plays with those it was recorded with.
    QV::GameOptions playerOptions_;
    bool holdsOptions_ = false;
    int savedScore_ = 0;
    Ref<QV::Player> player_;
};

} // namespace Snarewood
