#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector2.hpp"

class Controller2D;
struct RaycastHit;

namespace QV {

// A walker hidden by the goal pole: it sits still until the player touches
// its trigger zone, kills the player, and only then starts walking, turning
// at blocks.
class EnemyFlagpoleController final : public Behaviour {
    SNW_COMPONENT(EnemyFlagpoleController)
public:
    float speed = 1;    // units/s
    float gravity = -15; // units/s²
    bool active = false;
    int direction = -1; // -1 left, +1 right
    Ref<Controller2D> controller;
    Vector2 velocity;   // units/s

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    void OnControllerCollision(const RaycastHit& hit);
};

} // namespace QV
