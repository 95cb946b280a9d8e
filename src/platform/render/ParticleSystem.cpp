/*
 * Moves short-lived particles and emits new ones, with Step doing the work for both live play and
 * simulation ahead of time. Update feeds it the frame's time, Simulate a fixed step. Play restarts
 * both clocks and emits the burst at once, while Stop ends only the emission, so particles already
 * flying live out their time. A system with neither particles nor emission dozes until Play or
 * Simulate rouses it.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Mathf.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace {
constexpr float kSimulateStep = 1.f / 60.f; // s: one frame of the game's rate
constexpr float kUpDegrees = 90;            // the middle of the spread points straight up
// Particles use their own generator so effects never shift the game's random sequence.
uint32_t gParticleSeed = 0x2545F491u;
// A xorshift generator, whose state must not be zero or it would stay zero. The low 24 bits fit a
// float exactly, giving 0 to 1 with both ends included.
float ParticleRandom()
{
    gParticleSeed ^= gParticleSeed << 13;
    gParticleSeed ^= gParticleSeed >> 17;
    gParticleSeed ^= gParticleSeed << 5;
    return static_cast<float>(gParticleSeed & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}
std::vector<ParticleSystem*>& VisibleList()
{
    static std::vector<ParticleSystem*> list;
    return list;
}
} // namespace

const std::vector<ParticleSystem*>& ParticleSystem::Visible() { return VisibleList(); }
void ParticleSystem::OnEnable() { VisibleList().push_back(this); }
void ParticleSystem::OnDisable() { std::erase(VisibleList(), this); }

void ParticleSystem::Fields(FieldVisitor& v)
{
    v("rate", rate);
    v("burst", burst);
    v("lifetime", lifetime);
    v("speedMin", speedMin);
    v("speedMax", speedMax);
    v("spreadDegrees", spreadDegrees);
    v("gravity", gravity);
    v("size", size);
    v("startColour", startColour);
    v("endColour", endColour);
    v("playOnCreate", playOnCreate);
    v("loop", loop);
    v("duration", duration);
    v("sortingLayer", sortingLayer);
}

void ParticleSystem::OnCreate()
{
    if (playOnCreate) Play();
}

void ParticleSystem::Play()
{
    Rouse();
    playing_ = true;
    playClock_ = 0;
    emitClock_ = 0;
    Emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Simulate(float seconds)
{
    Rouse();
    // Whole steps only, so the time is rounded up: 0.02 s runs two steps.
    for (float t = 0; t < seconds; t += kSimulateStep) Step(kSimulateStep);
}

void ParticleSystem::Update()
{
    Step(Time::deltaTime());
    // Nothing flying and nothing to emit: nothing to do until Play or Simulate.
    if (particles_.empty() && !playing_) Doze();
}

void ParticleSystem::Step(float dt)
{
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!playing_) return;
    playClock_ += dt;
    // The step that passes the duration ends play before emitting anything.
    if (!loop && playClock_ > duration) {
        playing_ = false;
        return;
    }
    emitClock_ += dt * rate;
    // The fraction is carried over so that low rates still emit: at rate 24 and dt 1/16 the clock
    // reaches 1.5, emits 1 and keeps 0.5, and the next step emits 2.
    int n = static_cast<int>(emitClock_);
    emitClock_ -= static_cast<float>(n);
    Emit(n);
}

void ParticleSystem::Emit(int count)
{
    Vector2 origin = gameObject().transform().position().xy();
    for (int i = 0; i < count; ++i) {
        // A spread of 60 gives angles from 60 to 120 degrees.
        float angle = (kUpDegrees + (ParticleRandom() - 0.5f) * spreadDegrees) * Mathf::Deg2Rad;
        float speed = speedMin + (speedMax - speedMin) * ParticleRandom();
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
    }
}

Colour ParticleSystem::ColourAt(const Particle& p) const
{
    // A lifetime of zero counts as fully aged, which avoids dividing by it.
    float t = lifetime > 0 ? Mathf::Clamp01(p.age / lifetime) : 1;
    return {startColour.r + (endColour.r - startColour.r) * t, startColour.g + (endColour.g - startColour.g) * t,
            startColour.b + (endColour.b - startColour.b) * t, startColour.a + (endColour.a - startColour.a) * t};
}
