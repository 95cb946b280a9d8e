#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/AnimatorController.hpp"

class SpriteRenderer;

// Plays the states of an AnimatorController on the SpriteRenderer of its
// object, on the game clock. Parameters are stored for scripts and tools.
class Animator final : public Behaviour {
    SNW_COMPONENT(Animator)
public:
    AssetHandle<AnimatorController> controller;
    float speed = 1; // playback rate multiplier

    void Fields(FieldVisitor& v) override;

    // The id of a state by name (its index); -1 when there is none.
    int StringToHash(const std::string& stateName) const;
    // Starts a state from its first frame; playing the current state again
    // does not restart it. An unknown id is ignored.
    void Play(int stateId);
    void Play(const std::string& stateName) { Play(StringToHash(stateName)); }
    int currentState() const { return current_; }
    const std::string& currentStateName() const;
    int currentFrame() const { return frame_; }

    void SetBool(const std::string& name, bool v) { bools_[name] = v; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float v) { floats_[name] = v; }
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name) { triggers_[name] = true; }
    // True once per SetTrigger.
    bool ConsumeTrigger(const std::string& name);

    void OnCreate() override;
    void Update() override;

private:
    void ShowFrame();

    Ref<SpriteRenderer> renderer_; // reads as null once the renderer is removed
    int current_ = -1;
    int frame_ = 0;
    float clock_ = 0; // seconds into the state
    std::string shownState_;
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
    std::map<std::string, bool> triggers_;
};
