#pragma once
#include "import/IDeserializable.hpp"
#include "motion/IFlagPole.hpp"
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"
#include "platform/core/Vector3.hpp"

namespace QV {

// The goal flag pole. When the player grabs it the flag comes down over
// flagLowerTime seconds; once it is down the player is let go to walk to the
// castle. A grabber can throw the pole, which then flies under gravity.
class FlagPoleController final : public Behaviour, public IFlagPole, public IDeserializable {
    SNW_COMPONENT(FlagPoleController)
public:
    Vector2 velocity;        // units/s once thrown
    bool simulate = false;   // the pole flies as a projectile
    float gravity = -20;     // units/s² while flying
    Ref<SceneObject> flag;   // slides down the pole
    Ref<SceneObject> flagEnd; // where the flag stops (its local position)
    float flagLowerTime = 2; // s
    Vector3 flagStart;       // the flag's local position on the first frame
    bool loweringFlag = false;
    float loweringFlagT = 0; // s since the flag started down
    Ref<Player> player;      // riding the pole

    static constexpr float kDestroyBelowY = -10; // units: a thrown pole is gone below this

    void Fields(FieldVisitor& v) override;
    bool Deserialize(const SerializedData& serializedData, std::string& error) override;
    // Without its flag or the flag's end the pole would never let the player go.
    std::string MissingFields() const override;
    void Start() override;
    void Update() override;

    void LowerFlag(Player& p) override;
    void Throw(Vector2 throwVelocity) override;

private:
    // False when the pole fell out of the level and is going.
    bool Fly(float dt);
    void LowerStep(float dt);
};

} // namespace QV
