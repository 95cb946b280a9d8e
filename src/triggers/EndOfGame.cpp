/*
 * Plays the ending as a chain of timed sequences. Run takes the player from the last object that
 * entered and picks the branch for this zone's step. Under the heart the attempt is closed and
 * PianoFall starts; it drops the piano and hands over to the montage, whose callback starts
 * TheEnd, which loads the menu.
 */
#include "triggers/EndOfGame.hpp"

#include "audio/BGMController.hpp"
#include "game/GameState.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
#include "ui/MontageReplay.hpp"
#include "ui/UIGameSceneController.hpp"

namespace QV {

namespace {
constexpr int kWalkOffStep = 1;
constexpr int kHeartStep = 2;
constexpr const char* kMenuScene = "MainMenu";
} // namespace

void EndOfGame::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("player", player);
    v("clip", clip);
    v("cheer", cheer);
    v("step", step);
    v("heart", heart);
    v("piano", piano);
}

void EndOfGame::Run()
{
    player = collidingEntity ? collidingEntity->GetComponent<Player>() : nullptr;
    if (!player) return;
    if (step == kHeartStep) StopUnderHeart();
    if (step == kWalkOffStep) WalkOff();
}

void EndOfGame::WalkOff()
{
    player->goingDownFlagPole = false;
    player->hitFlagPoleBlock = false;
    player->velocity.x = kWalkSpeed;
    player->AnimatorPlay(player->RUN);
    if (BGMController::instance) BGMController::instance->PlayClip(clip, false);
}

void EndOfGame::StopUnderHeart()
{
    player->velocity.x = 0;
    player->AnimatorPlay(player->IDLE);
    // The run is won here: the piano that follows is the ending, not a death.
    if (GameState* gs = GameState::instance) {
        const Vector3 at = player->transform().position();
        gs->attempts.EndAttempt(AttemptEnd::Finished, "", {at.x, at.y});
    }
    if (heart) heart->SetActive(true);
    StartSequence("PianoFall", PianoFall());
}

Sequence EndOfGame::PianoFall()
{
    co_await Wait(kPianoDelay);
    if (piano) piano->SetActive(true);
    // Tested again because the player may be gone after the wait; the cheer takes the place of its
    // death sound.
    if (player) player->deathSoundClip = cheer;
    co_await Wait(kEndingLayerDelay);
    // The montage is asked for after 6 s of waiting under the heart: 5 before the piano and 1
    // after it.
    MontageReplay::PlayThen(engine(), [this] { StartSequence("TheEnd", TheEnd()); });
}

Sequence EndOfGame::TheEnd()
{
    if (UIGameSceneController::instance) UIGameSceneController::instance->ShowEndingLayer();
    co_await Wait(kMenuDelay);
    engine().LoadScene(kMenuScene);
}

} // namespace QV
