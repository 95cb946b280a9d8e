/*
 * Repeats one straight flight, timed by a clock that Start sets to 0. Each Update works out the
 * position afresh from the clock through FlightAt instead of adding steps, so repeated flights do
 * not drift. Show keeps the sprite, the collider and `inFlight_` in step, and OnTriggerEnter kills
 * only while that flag is set.
 */
#include "traps/GustArrow.hpp"

#include <algorithm>
#include <cmath>

#include "motion/Player.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Tags.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace QV {

void GustArrow::Fields(FieldVisitor& v)
{
    v("velocity", velocity);
    v("period", period);
    v("delay", delay);
    v("flightTime", flightTime);
}

void GustArrow::Start()
{
    start_ = transform().position();
    clock_ = 0;
}

float GustArrow::FlightAt(float clock) const
{
    const float since = clock - delay;
    // A `period` of 0 or less means no flight at all, and keeps a zero divisor out of fmod.
    if (since < 0 || period <= 0) return -1;
    const float into = std::fmod(since, period);
    // With the defaults, clock 1.0 gives 1.0, 1.3 gives -1 and 1.6 gives about 0.1, the next
    // flight.
    return into < flightTime ? into : -1;
}

void GustArrow::Update()
{
    const float into = FlightAt(clock_);
    Show(into >= 0);
    transform().SetPosition(start_ + velocity * std::max(into, 0.f));
    clock_ += Time::deltaTime();
}

void GustArrow::Show(bool shown)
{
    // `inFlight_` begins true, so a first frame spent waiting does get through and hides the
    // arrow.
    if (shown == inFlight_) return;
    inFlight_ = shown;
    // Between flights it waits unseen and harmless at its start.
    if (auto* look = gameObject().GetComponent<SpriteRenderer>()) look->SetEnabled(shown);
    if (auto* box = gameObject().GetComponent<Collider>()) box->SetEnabled(shown);
}

void GustArrow::OnTriggerEnter(Collider& other)
{
    if (!inFlight_ || !other.gameObject().CompareTag(Tags::Player)) return;
    if (Player* player = other.gameObject().GetComponent<Player>()) player->Die();
}

} // namespace QV
