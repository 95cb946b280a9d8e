#pragma once
#include <vector>

#include "import/IDeserializable.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "triggers/IActivateable.hpp"

class DistanceJoint;
class HingeJoint;

namespace QV {

// A wrecking ball on a rope of hinge-jointed segments (each tagged
// "RopeSegment"), hung from `anchorObject`. A distance joint from the ball to
// the anchor keeps the rope from stretching; an arrow that cuts a segment
// removes it and the ball drops. Enabling it sets the ball swinging.
class WreckingBallController final : public Behaviour, public IActivateable, public IDeserializable {
    SNW_COMPONENT(WreckingBallController)
public:
    Ref<SceneObject> anchorObject;
    Ref<SceneObject> wreckingBall; // with a body, a hinge to the last segment and a distance joint
    int segments = 10;             // rope segments, for the level tools
    float jointTTL = -1;           // s until the anchor goes; -1 or less: never
    Vector2 anchor{0, 0.65f};      // units, the rope's anchor offset, for the level tools
    Ref<HingeJoint> wreckingBallJoint;
    Ref<DistanceJoint> distanceJoint;
    std::vector<Ref<SceneObject>> ropeSegments;

    static constexpr float kDropForce = -30000; // N for one physics step: the swing's kick
    static constexpr float kGoneBelowY = -2;    // units: the ball fell out of the level

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Activate() override;
    void RemoveInstantiatedObjects() { DestroyRope(); }
    void DestroyRope();

private:
    void TakeJoints();
};

} // namespace QV
