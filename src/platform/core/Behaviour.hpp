#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Sequence.hpp"

class Collider;
struct Collision;

// Game logic attached to a scene object. The engine calls the hooks below;
// all run on the main thread, none inside a physics step.
class Behaviour : public Component {
public:
    // Runs the routine until its first wait; returns a handle for StopSequence.
    int StartSequence(const std::string& name, Sequence routine);
    void StopSequence(const std::string& name);
    void StopSequence(int handle);
    void StopAllSequences();
    bool IsRunning(const std::string& name) const;

    // Calls fn after `delay` seconds of game clock, under a name for cancelling.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;

    // The hooks are public so the engine's systems (physics, UI) can deliver
    // them; game code does not call them on other objects.
    // Once, before the first Update this behaviour gets.
    virtual void Start() {}
    // Every frame while active and enabled. The empty defaults note that they
    // ran, so the engine stops calling a hook the behaviour does not have.
    virtual void Update() { emptyHooks_ |= kNoUpdate; }
    // Every frame after all Updates and due sequences; cameras follow here.
    virtual void LateUpdate() { emptyHooks_ |= kNoLateUpdate; }
    // Before each physics step (0.02 s of game clock).
    virtual void FixedUpdate() { emptyHooks_ |= kNoFixedUpdate; }
    // After a physics step: one of this object's colliders began touching `other`.
    virtual void OnContactBegin([[maybe_unused]] const Collision& contact) {}
    // After a physics step: a collider entered or left one of this object's
    // trigger colliders, or this object's collider entered or left `other`'s trigger.
    virtual void OnTriggerEnter([[maybe_unused]] Collider& other) {}
    virtual void OnTriggerLeave([[maybe_unused]] Collider& other) {}

protected:
    // Update is not called again until Rouse(): for a behaviour whose Update
    // has nothing to do in its present state, so that far and idle objects
    // cost nothing a frame. Whoever changes that state calls Rouse() (a
    // language change rouses everyone). Roused during the update pass, it is
    // still called in that pass if its turn has not come, as if it had never dozed.
    void Doze();
    void Rouse();

private:
    friend class Engine;
    static constexpr uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
    bool started_ = false;
    bool dozing_ = false;
    bool dozedInactive_ = false; // dozing because its object went inactive, roused when it comes back
    bool awaitingStart_ = false; // in the engine's list of behaviours to start
    bool inUpdateList_ = false; // in the engine's Update list, perhaps dozing until it is compacted
    uint8_t emptyHooks_ = 0;    // kNo... bits of the default hooks that ran
    uint64_t serial_ = 0;       // the engine's order of behaviours, by when they were added
};
