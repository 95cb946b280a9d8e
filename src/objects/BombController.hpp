#pragma once
#include "motion/IBomb.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"

class RigidBody;

namespace QV {

// A lit bomb (tag "Bomb"): it goes off when its fuse runs out, or at once when
// the player touches it (which kills the player).
class BombController final : public Behaviour, public IBomb {
    SNW_COMPONENT(BombController)
public:
    float ttl = 3; // s of fuse left while active
    AssetHandle<AudioClip> explode;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void Explode() override;

private:
    Ref<RigidBody> body_;
};

} // namespace QV
