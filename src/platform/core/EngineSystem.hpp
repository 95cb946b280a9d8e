#pragma once

class SceneObject;

// A part of the engine that the frame loop drives: physics, input, UI, audio.
// Systems are owned by the Engine and live as long as it does.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // At the start of a frame, after the physics steps: deliver input and UI events.
    virtual void BeginFrame() {}
    // One physics step of dt seconds; contact and trigger callbacks follow it.
    virtual void FixedStep([[maybe_unused]] float dt) {}
    // After LateUpdate, before the destroy queue runs.
    virtual void EndFrame() {}
    // An object's world placement changed (it or an ancestor moved).
    virtual void OnObjectMoved([[maybe_unused]] SceneObject& obj) {}
    // An object's collision layer changed.
    virtual void OnLayerChanged([[maybe_unused]] SceneObject& obj) {}
    // Just before the objects of the current scene are destroyed.
    virtual void OnSceneUnloading() {}
};
