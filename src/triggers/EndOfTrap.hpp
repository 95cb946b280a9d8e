#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Ref.hpp"
#include "triggers/AmbitTriggerController.hpp"

class ParticleSystem;

// The zone at the end of each trap segment of the course: passing it scores a
// point, with a sound and a burst of particles.
class EndOfTrap final : public QV::AmbitTriggerController {
    SNW_COMPONENT(EndOfTrap)
public:
    AssetHandle<AudioClip> clip;
    Ref<ParticleSystem> particles;
    Ref<ParticleSystem> particles2;

    void Fields(FieldVisitor& v) override;
    void Run() override;

    static constexpr int kPointsPerTrap = 1;
};
