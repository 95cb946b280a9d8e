#pragma once
#include "import/IDeserializable.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "triggers/IActivateable.hpp"

class ParticleSystem;

namespace QV {

// A piano that drops out of the sky (tag "Piano"; touching it kills). It
// smashes bridge planks and bricks and falls on; falling ground gives way
// under it; on solid ground it bursts into two halves and a cloud of dust.
class PianoController final : public Behaviour, public IActivateable, public IDeserializable {
    SNW_COMPONENT(PianoController)
public:
    Ref<SceneObject> pianoPart1; // the halves: inactive children with bodies
    Ref<SceneObject> pianoPart2;
    Ref<ParticleSystem> dust;    // a child
    AssetHandle<AudioClip> breakApart;

    static constexpr float kPart1ForceX = -50; // N, the first half flies off to the left
    static constexpr float kPart1ForceY = 100; // N
    static constexpr float kPart1Torque = 50;  // N·m

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void OnContactBegin(const Collision& contact) override;

    void Activate() override;
    void StartFalling();
    void BreakApart();

private:
    bool broken_ = false;
};

} // namespace QV
