#pragma once
#include <functional>
#include <vector>

#include "motion/CollisionInfo.hpp"
#include "motion/RaycastController.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/RaycastHit.hpp"

class ICollisionDirector;

// Moves its object by a wanted displacement, shortened where rays from the
// collider's edges meet colliders of collisionMask. The collision director on
// the same object is asked about every hit; each kept hit is reported through
// onControllerCollidedEvent after the object has moved.
class Controller2D final : public RaycastController {
    SNW_COMPONENT(Controller2D)
public:
    float maxDescendAngle = 80; // degrees: steepest slope a downward move follows
    CollisionInfo collisions;
    // Hits kept during the current move, in the order they were kept.
    std::vector<RaycastHit> raycastHitsInCurrentFrame;
    Event<const RaycastHit&> onControllerCollidedEvent;
    bool handleNoCollisions = false; // moves ignore every collider

    Controller2D();

    // The Controller2D on `listener`'s own object with `onHit` subscribed to
    // its report (ended with the listener); null, and an error logged, when
    // the object has none, so a mover without one says why it stands still.
    static Controller2D* ReportTo(Behaviour& listener, std::function<void(const RaycastHit&)> onHit);

    void Fields(FieldVisitor& v) override;
    // Base spacing, faceDir +1, and the director looked up once.
    void Start() override;

    // displacement in world units for this frame.
    void Move(Vector3 displacement, bool standingOnPlatform);
    // input is the caller's input direction; the controller does not use it.
    void Move(Vector3 displacement, Vector2 input, bool standingOnPlatform);

    // Null when there is none or its behaviour was destroyed.
    ICollisionDirector* director() const;

    // "Unlimited" slope ray: about the height of a level.
    static constexpr float kSlopeRayLength = 50; // world units

private:
    void DescendSlope(Vector3& v);
    void HorizontalCollisions(Vector3& v);
    void VerticalCollisions(Vector3& v);
    bool Accepts(const RaycastHit& hit) const;
    void ReportHits();

    std::vector<RaycastHit> rayHits_; // buffer for the vertical RaycastAll
    Ref<Component> directorOwner_;
    ICollisionDirector* director_ = nullptr;

    static constexpr size_t kKeptHitsCapacity = 2;
    static constexpr size_t kRayHitsCapacity = 8;
};
