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

// The hint's "SolutionScene". After a death in the course it lays out the
// opening segment and the one trap segment the player last died in, as the
// course would with that segment pinned first, and plays that segment's
// solution script (assets/solutions/) into the player through the game's own
// replay. After a death in a level it takes itself and the SOLUTION banner
// into that level and plays the level's own script from the level's start (or,
// when the player died past the checkpoint, fast-forward up to the checkpoint
// and on from there) to a little past where the player died. At the script's end, past the death,
// at a death in it, or on Back, the level comes back and restarts the way the
// death overlay's restart does. While it runs, live movement keys are ignored.
class SolutionReplay final : public Behaviour, public IUIMessageReceiver {
    SNW_COMPONENT(SolutionReplay)
public:
    std::string segment;        // the segment shown; empty: the one of the last death
    Ref<SceneObject> cameraMax; // moved to the segment's end, as the course does
    float endHold = 1;          // s the end stays in view before the level comes back
    float deathHold = 1.5f;     // s after a death in the replay before it does
    Ref<SceneObject> banner;    // the SOLUTION banner, taken along into a level
    float pastDeath = 3;        // world units past the player's death where a level's solution stops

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
    // The level whose solution plays (empty: a course segment's).
    const std::string& level() const { return level_; }
    bool fromCheckpoint() const { return fromCheckpoint_; }

private:
    std::string ChooseSegment() const;
    // The level of the last death, when it was in one of the levels.
    static std::string LevelOfLastDeath();
    bool PrepareLevel();
    void EnterLevel();
    void OnLevelLoaded();
    bool PastTheDeath() const;
    void FastForwardToTheCheckpoint();
    void HoldGameState();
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
    std::string level_;          // the level shown, or empty
    bool fromCheckpoint_ = false;
    bool levelEntered_ = false;  // the level's scene was asked for
    bool levelLoaded_ = false;   // and is running
};

} // namespace Snarewood
