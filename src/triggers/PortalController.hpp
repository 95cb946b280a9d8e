#pragma once
#include "import/IDeserializable.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "triggers/PortalType.hpp"

namespace QV {

class Player;

// A warp portal. A start portal fades the player in with a glow and
// particles and holds the controls for fadeInDelta seconds; an end portal
// fades the player out and then starts the next level. Blue and yellow
// portals are scenery. The portal's own trigger box is where it acts.
class PortalController final : public Behaviour, public IDeserializable {
    SNW_COMPONENT(PortalController)
public:
    Ref<ParticleSystem> warpInGlow;
    Ref<ParticleSystem> warpInParticles;
    Ref<ParticleSystem> warpOutGlow;
    Ref<ParticleSystem> warpOutParticles;
    Vector3 playerPosition;        // where the player stands in the portal (level data)
    PortalType type = PortalType::StartLevel;
    float fadeInDelta = 3;         // s: length of a fade and of the control hold
    AssetHandle<AudioClip> warpInSound;
    Ref<Player> player;            // who entered last

    // Effects start fully developed: run ahead by these before playing.
    static constexpr float kGlowWarmUp = 10;     // s
    static constexpr float kParticlesWarmUp = 4; // s

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerLeave(Collider& other) override;

    void ShowWarpParticles(bool show);
    void FadeInPlayer(Player& who, bool fadeIn);
    void FadeOutPlayer(Player& who, bool animated);
    void FadeInComplete();
    void FadeOutComplete();
    void EnablePlayerMovement();

private:
    // A start portal fires once: its trigger goes.
    void Disarm();
    Sequence FadeInSprite(Ref<SpriteRenderer> sprite);
    Sequence FadeOutSprite(Ref<SpriteRenderer> sprite);
    static void Warm(const Ref<ParticleSystem>& effect, float seconds);
    static void SetActive(const Ref<ParticleSystem>& effect, bool active);

    // A start portal fires once: after that, its own removed collider is not
    // taken for the player walking out, so the fade-in runs to its end.
    bool fired_ = false;
};

} // namespace QV
