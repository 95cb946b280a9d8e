#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/physics/RaycastHit.hpp"

class Collider;
class PhysicsScene;

// The engine's physics world (one Box2D world). Add it with
// engine.AddSystem<PhysicsWorld>(); game code goes through Physics.
// Each FixedStep: moved objects carry their colliders along, the world steps,
// bodies are written back to their transforms, then contact and trigger
// callbacks are delivered. Queries first carry moved colliders along.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kDefaultGravity = -9.81f; // units/s², down

    PhysicsWorld();
    ~PhysicsWorld() override;

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    // Physical contacts between objects of the two layers; trigger zones ignore it.
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool GetLayerCollision(int layerA, int layerB) const;
    // Lasts until undone or until one of them is destroyed; also silences their trigger pair.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool IsIgnoring(const Collider& a, const Collider& b) const;

    RaycastHit Raycast(Vector2 origin, Vector2 direction, float distance, LayerMask mask);
    void RaycastAll(Vector2 origin, Vector2 direction, float distance, LayerMask mask, std::vector<RaycastHit>& out);
    std::vector<Collider*> OverlapArea(Vector2 a, Vector2 b, LayerMask mask);
    std::vector<Collider*> OverlapCircle(Vector2 centre, float radius, LayerMask mask);

    void FixedStep(float dt) override;
    void OnObjectMoved(SceneObject& obj) override;
    void OnLayerChanged(SceneObject& obj) override;

    // For the physics module.
    PhysicsScene& scene() { return *scene_; }

private:
    std::unique_ptr<PhysicsScene> scene_;
};
