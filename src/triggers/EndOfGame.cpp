#include "triggers/EndOfGame.hpp"

#include "audio/BGMController.hpp"
#include "motion/Player.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/SceneObject.hpp"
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
    if (heart) heart->SetActive(true);
    StartSequence("PianoFall", PianoFall());
}

Sequence EndOfGame::PianoFall()
{
    co_await Wait(kPianoDelay);
    if (piano) piano->SetActive(true);
    if (player) player->deathSoundClip = cheer;
    co_await Wait(kEndingLayerDelay);
    if (UIGameSceneController::instance) UIGameSceneController::instance->ShowEndingLayer();
    co_await Wait(kMenuDelay);
    engine().LoadScene(kMenuScene);
}

} // namespace QV
