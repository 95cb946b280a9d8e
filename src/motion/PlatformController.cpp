#include "motion/PlatformController.hpp"

#include <algorithm>
#include <cmath>

#include "motion/Controller2D.hpp"
#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

namespace QV {

void PlatformController::Fields(FieldVisitor& v)
{
    RaycastController::Fields(v);
    v("passengerMask", passengerMask);
    v("localWaypoints", localWaypoints);
    v("globalWaypoints", globalWaypoints);
    v("speed", speed);
    v("cyclic", cyclic);
    v("waitTime", waitTime);
    v("easeAmount", easeAmount);
    v("fromWaypointIndex", fromWaypointIndex);
    v("percentBetweenWaypoints", percentBetweenWaypoints);
    v("nextMoveTime", nextMoveTime);
    v("justGoDown", justGoDown);
    v("goDownSpeed", goDownSpeed);
}

void PlatformController::Start()
{
    RaycastController::Start();
    const Vector3 at = transform().position();
    globalWaypoints.clear();
    for (const Vector3& w : localWaypoints) globalWaypoints.push_back(w + at);
}

void PlatformController::Update()
{
    UpdateRaycastOrigins();
    const Vector3 v = CalculatePlatformMovement();
    CalculatePassengerMovement(v);
    MovePassengers(true);
    transform().Translate(v);
    MovePassengers(false);
}

float PlatformController::Ease(float x) const
{
    const float a = easeAmount + 1;
    const float xa = std::pow(x, a);
    return xa / (xa + std::pow(1 - x, a));
}

Vector3 PlatformController::CalculatePlatformMovement()
{
    if (Time::time() < nextMoveTime) return {};
    const size_t n = globalWaypoints.size();
    // One waypoint or none is nowhere to go; a sinking platform still sinks.
    if (n < 2) return justGoDown && !passengerMovement.empty() ? Vector3(0, -goDownSpeed * Time::deltaTime()) : Vector3();

    fromWaypointIndex %= static_cast<int>(n);
    const size_t to = (static_cast<size_t>(fromWaypointIndex) + 1) % n;
    const Vector3 from = globalWaypoints[static_cast<size_t>(fromWaypointIndex)];
    const Vector3 leg = globalWaypoints[to] - from;
    const float distance = std::sqrt(leg.x * leg.x + leg.y * leg.y + leg.z * leg.z);
    // A leg of no length is done at once instead of dividing by zero.
    percentBetweenWaypoints =
        distance > 0 ? std::clamp(percentBetweenWaypoints + Time::deltaTime() * speed / distance, 0.f, 1.f) : 1.f;
    const Vector3 p = from + leg * std::clamp(Ease(percentBetweenWaypoints), 0.f, 1.f);
    if (percentBetweenWaypoints >= 1) AdvanceWaypoint(n);

    if (justGoDown) return passengerMovement.empty() ? Vector3() : Vector3(0, -goDownSpeed * Time::deltaTime());
    return p - transform().position();
}

void PlatformController::AdvanceWaypoint(size_t n)
{
    percentBetweenWaypoints = 0;
    ++fromWaypointIndex;
    if (!cyclic && static_cast<size_t>(fromWaypointIndex) >= n - 1) {
        fromWaypointIndex = 0;
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = static_cast<float>(Time::time()) + waitTime;
}

void PlatformController::CalculatePassengerMovement(Vector3 v)
{
    std::vector<const SceneObject*> moved; // this frame only: each passenger is taken once
    passengerMovement.clear();
    if (v.y > 0) TakeRiders(v, true, moved);
    if (v.x != 0) PushSideways(v, moved);
    // Riders of a platform going down, standing still, or moving level are
    // carried after it moves. (Lifting riders carries them on the way up.)
    if (Mathf::Sign(v.y) == -1 || v.y == 0) TakeRiders(v, false, moved);
}

namespace {
bool Taken(const std::vector<const SceneObject*>& moved, const SceneObject& o)
{
    return std::find(moved.begin(), moved.end(), &o) != moved.end();
}
} // namespace

// Rays up from the top edge find the riders, each taken once. A lifting
// platform moves them up to its top before it moves; any other carries them
// by its own move after it.
void PlatformController::TakeRiders(Vector3 v, bool lifting, std::vector<const SceneObject*>& moved)
{
    const float length = lifting ? std::fabs(v.y) + skinWidth : 2 * skinWidth;
    for (int i = 0; i < verticalRayCount; ++i) {
        Vector2 origin = raycastOrigins.topLeft + Vector2{verticalRaySpacing * static_cast<float>(i), 0};
        RaycastHit hit = Physics::Raycast(origin, {0, 1}, length, passengerMask);
        if (!hit || hit.distance == 0) continue;
        SceneObject& passenger = hit.collider->gameObject();
        if (Taken(moved, passenger)) continue;
        moved.push_back(&passenger);
        const Vector3 move = lifting ? Vector3(v.x, v.y - (hit.distance - skinWidth)) : v;
        passengerMovement.emplace_back(&passenger, move, true, lifting);
    }
}

void PlatformController::PushSideways(Vector3 v, std::vector<const SceneObject*>& moved)
{
    const float dx = Mathf::Sign(v.x);
    const float length = std::fabs(v.x) + skinWidth;
    const Vector2 corner = dx == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    for (int i = 0; i < horizontalRayCount; ++i) {
        Vector2 origin = corner + Vector2{0, horizontalRaySpacing * static_cast<float>(i)};
        RaycastHit hit = Physics::Raycast(origin, {dx, 0}, length, passengerMask);
        if (!hit) continue;
        SceneObject& passenger = hit.collider->gameObject();
        if (Taken(moved, passenger)) continue;
        moved.push_back(&passenger);
        // The small drop lets the pushed passenger's own rays find the ground.
        passengerMovement.emplace_back(&passenger, Vector3(v.x - (hit.distance - skinWidth) * dx, -skinWidth), false,
                                       true);
    }
}

void PlatformController::MovePassengers(bool beforeMovePlatform)
{
    for (const PassengerMovement& m : passengerMovement) {
        if (!m.transform) continue;
        Controller2D* controller = ControllerOf(*m.transform);
        // A passenger without a controller of its own is left where it is.
        if (controller && m.moveBeforePlatform == beforeMovePlatform)
            controller->Move(m.velocity, {0, 0}, m.standingOnPlatform);
    }
}

Controller2D* PlatformController::ControllerOf(SceneObject& passenger)
{
    for (auto& [object, controller] : passengerDictionary)
        if (object.get() == &passenger) return controller.get();
    Controller2D* found = passenger.GetComponent<Controller2D>();
    passengerDictionary.emplace_back(&passenger, found);
    return found;
}

} // namespace QV
