/*
 * Builds a course from segments in shuffled order, keeps distant ones asleep and names the segment
 * where the player died. OnCreate shuffles, applies the pinned names, then joins each segment to
 * the end marker of the one before; layout comes last because positions follow from the final
 * order. Start finds the player and gives the HUD its total. Update refreshes the dormant segments
 * and reports a death once, by looking up the segment whose stretch of x holds the player.
 */
#include "triggers/LevelController.hpp"

#include <algorithm>
#include <limits>

#include "camera/FollowTarget.hpp"
#include "game/GameState.hpp"
#include "game/LevelAnalytics.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/Camera.hpp"
#include "triggers/TrapController.hpp"
#include "ui/UIGameSceneController.hpp"

namespace Snarewood {

namespace {
constexpr int kFirstShuffledNumber = 2; // the opening segment shows 1
} // namespace

void LevelController::Fields(FieldVisitor& v)
{
    v("traps", traps);
    v("finalTrap", finalTrap);
    v("checkpoint", checkpoint);
    v("cameraMax", cameraMax);
    v("checkpointIndex", checkpointIndex);
    v("useSavedState", useSavedState);
}

void LevelController::OnCreate()
{
    Log::Info("~RandTest");
    if (QV::GameState::instance && QV::GameState::instance->restartFromCheckpoint) useSavedState = true;
    ShuffleTraps(traps);
    PinOrder();
    LayOutCourse();
}

void LevelController::PinOrder()
{
    // Index 0, the opening segment, is never moved, so there must be at least one more to order.
    if (pinnedOrder.empty() || traps.size() < 2) return;
    std::vector<Ref<TrapController>> pinned;
    std::vector<Ref<TrapController>> rest(traps.begin() + 1, traps.end());
    for (const std::string& name : pinnedOrder) {
        // With the names A, checkpoint, B, one segment is pinned when the checkpoint comes up, so
        // its index is 2: A stands at 1 and B at 2, right behind the checkpoint.
        if (checkpoint && name == checkpoint->gameObject().name) {
            // The checkpoint segment goes before the next pinned one.
            checkpointIndex = static_cast<int>(pinned.size()) + 1;
            continue;
        }
        auto it = std::find_if(rest.begin(), rest.end(), [&](const Ref<TrapController>& t) {
            return t && t->gameObject().name == name;
        });
        if (it == rest.end()) {
            Log::Warning("Course: no segment named '" + name + "' to put first");
            continue;
        }
        pinned.push_back(*it);
        rest.erase(it);
    }
    // Each entry is in exactly one of the two lists, so together they hold traps.size() - 1
    // entries and the copy fits behind index 0.
    pinned.insert(pinned.end(), rest.begin(), rest.end());
    std::copy(pinned.begin(), pinned.end(), traps.begin() + 1);
}

void LevelController::Place(TrapController& segment, const TrapController& after)
{
    if (!after.end) {
        Log::Warning("Segment '" + after.gameObject().name + "' has no end marker; '" + segment.gameObject().name +
                     "' stays where it is");
        return;
    }
    // A segment's own position is its start, so setting it on the end marker joins the two;
    // SegmentAt relies on this as well.
    segment.transform().SetPosition(after.end->transform().position());
}

void LevelController::LayOutCourse()
{
    // A destroyed or unset entry is skipped; the next one joins the last live one.
    TrapController* previous = traps.empty() ? nullptr : traps[0].get();
    int number = kFirstShuffledNumber;
    for (int j = 1; j < static_cast<int>(traps.size()); ++j) {
        // Comes before the empty-slot test, so an empty entry at this index still lays the
        // checkpoint. It takes a number but no slot in `traps`: with index 2 and all entries live,
        // traps[1] shows 2, the checkpoint 3 and traps[2] 4.
        if (j == checkpointIndex && checkpoint) {
            if (previous) Place(*checkpoint, *previous);
            checkpoint->SetTrapIndex(number++);
            previous = checkpoint.get();
        }
        TrapController* segment = traps[j].get();
        if (!segment) continue;
        if (previous) Place(*segment, *previous);
        segment->SetTrapIndex(number++);
        previous = segment;
    }
    if (finalTrap && previous) Place(*finalTrap, *previous);
    if (cameraMax && finalTrap && finalTrap->end) cameraMax->transform().SetPosition(finalTrap->end->transform().position());
}

void LevelController::Start()
{
    if (auto* p = engine().FindObjectOfType<QV::Player>()) player_ = Ref<QV::Player>(p);
    if (auto* hud = engine().FindObjectOfType<QV::UIGameSceneController>()) hud->SetSegmentTotal(ScoredSegments());
}

int LevelController::ScoredSegments() const
{
    // The opening segment counts, the final one does not: ten live entries and a checkpoint at
    // index 5 give 11.
    const auto live = std::count_if(traps.begin(), traps.end(), [](const Ref<TrapController>& t) { return t.get(); });
    // The checkpoint stands in the course only when there is a segment at its index.
    const bool checkpointLaid = checkpoint && checkpointIndex >= 1 && checkpointIndex < static_cast<int>(traps.size());
    return static_cast<int>(live) + (checkpointLaid ? 1 : 0);
}

void LevelController::Update()
{
    KeepFarSegmentsDormant();
    if (deathNoted_ || !player_ || !player_->isDead) return;
    // Set before the lookup and not cleared here, so a death outside all segments is not looked up
    // again each frame.
    deathNoted_ = true;
    NoteDeath();
}

void LevelController::TrackSegments()
{
    segmentsTracked_ = true;
    for (const Ref<TrapController>& t : traps)
        if (t) dormant_.Track(t->gameObject());
    if (checkpoint) dormant_.Track(checkpoint->gameObject());
    if (finalTrap) dormant_.Track(finalTrap->gameObject());
}

void LevelController::KeepFarSegmentsDormant()
{
    const Camera* camera = Camera::main();
    if (!camera) return;
    // Tracked in the first update, after every Start: the player has taken
    // the checkpoint's place and finds the checkpoint among active objects.
    if (!segmentsTracked_) TrackSegments();
    const Bounds view = camera->ViewBounds();
    float seenLeft = view.min.x;
    float seenRight = view.max.x;
    if (player_) {
        // The camera catches up with the player in its LateUpdate.
        seenLeft = std::min(seenLeft, player_->transform().position().x);
        seenRight = std::max(seenRight, player_->transform().position().x);
    }
    // Behind the view only what the camera can never scroll back to sleeps.
    const QV::FollowTarget* follow = QV::FollowTarget::OfMainCamera();
    // Without a follower there is no limit to how far back the view may go: the lowest float makes
    // the left-hand gap hugely negative, so no segment behind sleeps.
    if (!follow)
        seenLeft = std::numeric_limits<float>::lowest();
    else if (follow->scrollHorizontally && follow->backtrackMin)
        seenLeft = std::min(seenLeft, follow->backtrackMin->transform().position().x);
    else
        seenLeft = std::min(seenLeft, follow->minCameraX - follow->cameraWidth);
    dormant_.Refresh(seenLeft, seenRight, view.size().x);
}

void LevelController::NoteDeath()
{
    const TrapController* segment = SegmentAt(player_->transform().position().x);
    // A player before the first segment or past the last end marker belongs to none, and nothing
    // is recorded.
    if (!segment) return;
    const std::string& name = segment->gameObject().name;
    if (QV::GameState* gs = QV::GameState::instance) {
        gs->lastDeathSegment = name;
        gs->attempts.NameLastDeath(name);
    }
    QV::LevelAnalytics::SegmentFail(name);
}

TrapController* LevelController::SegmentAt(float x) const
{
    // The stretch is half-open, so a player exactly on a joint belongs to the segment that starts
    // there: from 20 to 35, x = 20 is inside and x = 35 is in the next. A segment without an end
    // marker never matches.
    auto holds = [x](TrapController* t) {
        return t && t->end && t->transform().position().x <= x && x < t->end->transform().position().x;
    };
    for (const Ref<TrapController>& t : traps)
        if (holds(t.get())) return t.get();
    if (holds(checkpoint.get())) return checkpoint.get();
    if (holds(finalTrap.get())) return finalTrap.get();
    return nullptr;
}

} // namespace Snarewood
