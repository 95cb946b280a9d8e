#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Ref.hpp"
#include "triggers/DormantSegments.hpp"

class SceneObject;
namespace QV {
class Player;
}

namespace Snarewood {

class TrapController;

// The trap course: shuffles the numbered segments (the first stays first),
// slips the checkpoint segment in before `checkpointIndex`, closes with the
// final segment and moves the camera's right bound to the end.
//
// The course is laid out as soon as the controller is created, so that no
// physics step and no first frame (the player's takes the checkpoint's
// position) ever sees the segments stacked where the scene file put them.
class LevelController final : public Behaviour {
    SNW_COMPONENT(LevelController)
public:
    std::vector<Ref<TrapController>> traps; // element 0 is the opening segment
    Ref<TrapController> finalTrap;
    Ref<TrapController> checkpoint;
    Ref<SceneObject> cameraMax;
    int checkpointIndex = 15;   // position in `traps` before which the checkpoint goes
    bool useSavedState = false; // replay `state` at the next shuffle

    // The random state from just before the last shuffle's first draw. Kept for
    // the life of the process, never saved: a checkpoint restart replays it.
    static inline std::optional<Random::State> state;

    // Segments that open the course in this order, right after element 0;
    // the others follow in their shuffled order. The checkpoint segment's
    // name among them moves the checkpoint there. Set by `--course` and by
    // tests, so a replay never depends on which seed draws which order.
    static inline std::vector<std::string> pinnedOrder;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void Start() override;
    // Lets far segments lie dormant; notes the segment of the player's death
    // for the hint and the analytics.
    void Update() override;

    // Segments that score when passed: the opening one, the traps and the checkpoint.
    int ScoredSegments() const;

    // The segment whose stretch of the course holds world x; null past both ends.
    TrapController* SegmentAt(float x) const;

    // Shuffles elements 1 .. size-1 in place with size-2 draws; element 0 stays.
    template <class T>
    void ShuffleTraps(std::vector<T>& arr);

private:
    void PinOrder();
    void LayOutCourse();
    static void Place(TrapController& segment, const TrapController& after);
    void NoteDeath();
    void KeepFarSegmentsDormant();
    void TrackSegments();

    Ref<QV::Player> player_;
    bool deathNoted_ = false;
    DormantSegments dormant_;
    bool segmentsTracked_ = false;
};

template <class T>
void LevelController::ShuffleTraps(std::vector<T>& arr)
{
    if (useSavedState) {
        if (state) Random::SetState(*state);
        else Log::Warning("No saved course to replay; shuffling a new one");
        useSavedState = false;
    }
    state = Random::state();
    for (int n = static_cast<int>(arr.size()) - 1; n >= 2; --n) {
        int k = Random::Range(1, n + 1);
        std::swap(arr[n], arr[k]);
    }
}

} // namespace Snarewood
