#pragma once
#include "motion/ICollisionType.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/AssetHandle.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class Collider;
class RigidBody;

namespace QV {

// A flying arrow (collision kind Arrow, so arrow zones see it). Every arrow
// leaves the bow up and to the right, whichever way the player faces. Its
// first touch of anything takes its collider away: it drops through the
// level. One allowed to cut ropes cuts the rope segment it touches first.
class ArrowController final : public Behaviour, public ::ICollisionType {
    SNW_COMPONENT(ArrowController)
public:
    bool cutRope = false;
    AssetHandle<AudioClip> arrowSound;
    Ref<RigidBody> body;
    Ref<Collider> coll;

    static constexpr Vector2 kLaunchVelocity{22, 18}; // units/s
    static constexpr float kTiny = 1e-15f;            // below this length product there is no angle

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnContactBegin(const Collision& contact) override;

    ::CollisionType CollisionType() const override { return ::CollisionType::Arrow; }
    // Unsigned degrees between +x and `v`.
    static float AngleFromX(Vector2 v);

private:
    void CutRope(SceneObject& segment);

    bool spent_ = false; // touched something: its collider is on its way out
};

} // namespace QV
