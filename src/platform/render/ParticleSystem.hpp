#pragma once
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Colour.hpp"

class FrameBuffer;

// A small emitter of square particles: a burst on Play and/or a steady rate,
// each particle flying with a random velocity under gravity and fading out.
class ParticleSystem final : public Behaviour {
    SNW_COMPONENT(ParticleSystem)
public:
    float rate = 0;            // particles per second while playing
    int burst = 12;            // particles emitted at once by Play
    float lifetime = 0.8f;     // s
    float speedMin = 1, speedMax = 3; // world units per second
    float spreadDegrees = 360; // cone around straight up
    float gravity = -6;        // world units per second squared
    float size = 2;            // pixels
    Colour startColour = Colour::FromRGBA(0xffe14dff);
    Colour endColour = Colour::FromRGBA(0xff6a0000);
    bool playOnCreate = false;
    bool loop = false;         // keep emitting at `rate` until Stop
    float duration = 0.2f;     // s of rate emission when not looping
    std::string sortingLayer = "Foreground";

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static const std::vector<ParticleSystem*>& Visible();

    void Play();
    void Stop();
    // Runs the system ahead by `seconds` as if it had been playing.
    void Simulate(float seconds);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
    };
    const std::vector<Particle>& particles() const { return particles_; }
    Colour ColourAt(const Particle& p) const;

private:
    void Emit(int count);
    void Step(float dt);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emitClock_ = 0;
    float playClock_ = 0;
};
