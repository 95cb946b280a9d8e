/*
 * Turns the player's first entry into the trigger zone into a one-time event. Fire() sets `hit`,
 * records progress in the game state, mutes the music and starts two things that finish later: the
 * delayed UnmuteBGM() and the flag's rise, advanced frame by frame. A missing flag, HUD or game
 * state is skipped on its own.
 */
#include "objects/CheckpointController.hpp"

#include "audio/SFXPlayer.hpp"
#include "game/GameState.hpp"
#include "import/Record.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "ui/UIGameSceneController.hpp"

namespace QV {

void CheckpointController::Fields(FieldVisitor& v)
{
    v("hitSound", hitSound);
    v("flag", flag);
    v("ID", ID);
    v("raiseOffset", raiseOffset);
    v("raiseSpeed", raiseSpeed);
    v("hit", hit);
    v("collision", collision);
}

void CheckpointController::Start() { collision = gameObject().GetComponent<BoxCollider>(); }

void CheckpointController::OnTriggerEnter(Collider& other)
{
    if (hit || !other.gameObject().CompareTag(kPlayerTag)) return;
    Fire();
}

void CheckpointController::Fire()
{
    hit = true;
    SFXPlayer::Play(hitSound, SFXPlayer::kFullVolume, SFXPlayer::kNoCap);
    RecordInGameState();
    SetMusicMuted(true);
    float jingle = hitSound ? hitSound->Length() : 0;
    // A 2 s jingle gives 3 s of muted music; without a clip the wait is the 1 s margin alone.
    Invoke("UnmuteBGM", jingle + kUnmuteAfterJingle, [this] { UnmuteBGM(); });
    StartSequence("RaiseFlag", RaiseFlag());
    // A touch in the physics step before the first frame finds the collider here.
    if (!collision) collision = gameObject().GetComponent<BoxCollider>();
    // Only the collider goes; the object has to stay for the flag's rise and the delayed unmute.
    if (collision) engine().Destroy(*collision);
}

void CheckpointController::RecordInGameState() const
{
    GameState* state = GameState::instance;
    if (!state) return;
    state->checkpointReached = true;
    state->checkpointID = ID;
    state->checkpoint_score = state->current_score;
}

Sequence CheckpointController::RaiseFlag()
{
    float offset = 0;
    while (offset < raiseOffset) {
        // Scaled by frame time, so a rise of 1 unit at 0.5 units/s takes about 2 s; the last step
        // may pass raiseOffset slightly.
        float step = raiseSpeed * Time::deltaTime();
        if (flag) flag->transform().Translate({0, step, 0});
        offset += step;
        co_await NextFrame();
    }
    co_await NextFrame();
}

void CheckpointController::UnmuteBGM() { SetMusicMuted(false); }

void CheckpointController::SetMusicMuted(bool muted)
{
    UIGameSceneController* hud = UIGameSceneController::instance;
    if (!hud) return;
    if (muted)
        hud->muteBGM();
    else
        hud->unmuteBGM();
}

bool CheckpointController::Deserialize(const SerializedData& serializedData, std::string& error)
{
    Record r(serializedData, error);
    return r.Place(transform());
}

} // namespace QV
