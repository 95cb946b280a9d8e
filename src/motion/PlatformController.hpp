#pragma once
#include <utility>
#include <vector>

#include "motion/PassengerMovement.hpp"
#include "motion/RaycastController.hpp"
#include "platform/core/Vector3.hpp"

class Controller2D;

namespace QV {

// A platform that travels along waypoints, easing in and out of each and
// pausing there, back and forth or round in a loop. It casts rays from its
// own box at the passenger layers and moves what it carries or pushes through
// that passenger's own Controller2D, so passengers still collide with the
// world. With justGoDown it only sinks while someone stands on it.
class PlatformController final : public RaycastController {
    SNW_COMPONENT(PlatformController)
public:
    LayerMask passengerMask;               // layers carried or pushed
    std::vector<Vector3> localWaypoints;   // units, from the start position
    std::vector<Vector3> globalWaypoints;  // units, world; made on the first frame
    float speed = 1;                       // units/s along a leg
    bool cyclic = false;                   // after the last waypoint: on to the first (else back)
    float waitTime = 0;                    // s of pause at each waypoint
    float easeAmount = 0;                  // 0 is constant speed
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;     // 0..1 along the current leg
    float nextMoveTime = 0;                // s of game time before which it stays
    bool justGoDown = false;               // sink while stood on, instead of travelling
    float goDownSpeed = 1;                 // units/s
    std::vector<PassengerMovement> passengerMovement; // this frame's moves
    // Each passenger's controller, looked up once.
    std::vector<std::pair<Ref<SceneObject>, Ref<Controller2D>>> passengerDictionary;

    void Fields(FieldVisitor& v) override;
    // The base's ray spacing, then the waypoints in world units.
    void Start() override;
    void Update() override;

    float Ease(float x) const;
    Vector3 CalculatePlatformMovement();
    void CalculatePassengerMovement(Vector3 v);
    void MovePassengers(bool beforeMovePlatform);

private:
    void AdvanceWaypoint(size_t n);
    void TakeRiders(Vector3 v, bool lifting, std::vector<const SceneObject*>& moved);
    void PushSideways(Vector3 v, std::vector<const SceneObject*>& moved);
    Controller2D* ControllerOf(SceneObject& passenger);
};

} // namespace QV
