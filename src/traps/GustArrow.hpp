#pragma once
#include "platform/core/Behaviour.hpp"
#include "platform/core/Vector3.hpp"

namespace QV {

// An arrow the wind carries across the level again and again: every
// `period` it leaves its start, flies at `velocity` for `flightTime` and is
// gone until the next time. The rhythm is fixed from its first frame, so a
// player can read it; touching the arrow in flight kills.
class GustArrow final : public Behaviour {
    SNW_COMPONENT(GustArrow)
public:
    Vector3 velocity{0, 8, 0}; // units/s while in flight
    float period = 1.5f;       // s from one flight's start to the next
    float delay = 0;           // s from its first frame to the first flight
    float flightTime = 1.2f;   // s in flight; at most `period`

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    // Seconds into the current flight at `clock`, or a negative value between flights.
    float FlightAt(float clock) const;
    bool inFlight() const { return inFlight_; }

private:
    void Show(bool shown);

    Vector3 start_;
    float clock_ = 0; // s since its first frame
    bool inFlight_ = true;
};

} // namespace QV
