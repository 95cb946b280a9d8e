/*
 * Rewards a pull with score, sound and particles. The score is added only while a GameState exists
 * and a particle system plays only if set; the sound is requested in any case.
 */
#include "triggers/EndOfTrap.hpp"

#include "audio/SFXPlayer.hpp"
#include "game/GameState.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {
constexpr float kVolume = 1;
constexpr int kAnyInstances = -1; // sound players: no limit
} // namespace

void EndOfTrap::Fields(FieldVisitor& v)
{
    AmbitTriggerController::Fields(v);
    v("clip", clip);
    v("particles", particles);
    v("particles2", particles2);
}

void EndOfTrap::Run()
{
    if (QV::GameState::instance) QV::GameState::instance->IncreaseScore(kPointsPerTrap);
    QV::SFXPlayer::Play(clip, kVolume, kAnyInstances);
    if (particles) particles->Play();
    if (particles2) particles2->Play();
}
