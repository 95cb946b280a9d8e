#include "motion/AttemptRecorder.hpp"

#include <array>
#include <limits>
#include <string_view>

#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {
namespace {
// What the hero stands on or walks through; never what killed it.
constexpr std::array<std::string_view, 10> kHarmlessTags = {
    "Player", "Ground", "Platform", "Coin", "MainCamera", "Bridge", "BouncyGround", "FlagPole", "RopeSegment", "Box"};

bool Harmless(const std::string& tag)
{
    for (std::string_view t : kHarmlessTags)
        if (tag == t) return true;
    return false;
}
} // namespace

void AttemptRecorder::Fields(FieldVisitor& v)
{
    v("killerSearchRadius", killerSearchRadius);
    v("heroMiddleY", heroMiddleY);
    v("framesRecorded", framesRecorded);
}

AttemptStore* AttemptRecorder::Store() const
{
    GameState* gs = GameState::instance;
    if (!gs || gs->replayingSolution) return nullptr;
    return &gs->attempts;
}

void AttemptRecorder::LateUpdate()
{
    AttemptStore* store = Store();
    if (!store) return;
    if (!player_) player_ = gameObject().GetComponent<Player>();
    BeginIfFirstFrame(*store);
    // A held clock (pause, dialog box, ad) is no time of the attempt: ghosts step on the same frames.
    if (!store->running() || Time::deltaTime() <= 0) return;
    const SpriteRenderer* look = player_ ? player_->spriteRenderer() : gameObject().GetComponent<SpriteRenderer>();
    const Vector3 at = transform().position();
    store->Record({at.x, at.y}, look && look->flipX, look ? look->sprite.name : std::string());
    ++framesRecorded;
    if (!checkpointNoted_ && GameState::instance->checkpointReached) {
        checkpointNoted_ = true;
        store->NoteCheckpoint();
    }
    if (player_ && player_->isDead) NoteDeath(*store);
}

void AttemptRecorder::BeginIfFirstFrame(AttemptStore& store)
{
    if (begun_) return;
    begun_ = true;
    // A scene started without the menu (a level given on the command line) is a visit of its own.
    if (store.place() != engine().sceneName()) store.BeginVisit(engine().sceneName());
    store.BeginAttempt();
}

void AttemptRecorder::NoteDeath(AttemptStore& store)
{
    const Vector3 at = transform().position();
    const Vector2 middle{at.x, at.y + heroMiddleY};
    store.EndAttempt(AttemptEnd::Died, KillerNear(gameObject(), middle, killerSearchRadius), {at.x, at.y});
}

std::string AttemptRecorder::KillerNear(const SceneObject& hero, Vector2 at, float radius)
{
    // A solid harmful body beats a trigger zone, and nearer beats farther.
    const Collider* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    constexpr float kTriggerPenalty = 1000; // units: any solid body first
    for (const Collider* c : Physics::OverlapCircle(at, radius)) {
        const SceneObject& obj = c->gameObject();
        if (&obj == &hero || Harmless(obj.tag)) continue;
        const bool anonymousZone = c->isTrigger && obj.tag == "Untagged";
        const Vector2 centre = c->bounds().center();
        const float dx = centre.x - at.x, dy = centre.y - at.y;
        const float score = dx * dx + dy * dy + (anonymousZone ? kTriggerPenalty : 0.f);
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best ? best->gameObject().name : std::string(AttemptTrajectory::kFallCause);
}

} // namespace QV
