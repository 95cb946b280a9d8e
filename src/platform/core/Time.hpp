#pragma once
#include <algorithm>
#include <vector>

// The game clock. The engine writes it at the start of each frame and around
// each physics step; everything else reads it.
class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    // The scale the clock runs at: 0 while anyone holds it stopped, else the
    // chosen scale.
    static float timeScale() { return holders_.empty() ? timeScale_ : 0.0f; }
    // The chosen scale, kept while the clock is held stopped.
    static float chosenTimeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Several owners (pause layer, dialog box, full-screen ad, screenshot
    // tool) can stop the clock at once; it runs again only when the last one
    // lets go, in whatever order they do. Stopping twice with one owner
    // counts once.
    static void Stop(const void* owner)
    {
        if (!IsStoppedBy(owner)) holders_.push_back(owner);
    }
    static void Resume(const void* owner) { std::erase(holders_, owner); }
    static bool IsStoppedBy(const void* owner)
    {
        return std::find(holders_.begin(), holders_.end(), owner) != holders_.end();
    }
    static bool isStopped() { return !holders_.empty(); }
    static long long frameCount() { return frameCount_; }
    static long long physicsStepCount() { return physicsSteps_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Fast-forward: the host runs several frames of the headless frame time
    // for each picture (the hint's way through a level to its checkpoint).
    static bool fastForward() { return fastForward_; }
    static void SetFastForward(bool on) { fastForward_ = on; }

    static constexpr float kFixedDeltaTime = 0.02f; // s per physics step

private:
    friend class Engine;
    static void Reset()
    {
        deltaTime_ = unscaledDeltaTime_ = 0;
        time_ = unscaledTime_ = 0;
        timeScale_ = 1;
        holders_.clear();
        frameCount_ = physicsSteps_ = 0;
        fastForward_ = false;
    }
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline std::vector<const void*> holders_;
    static inline long long frameCount_ = 0;
    static inline long long physicsSteps_ = 0;
    static inline int targetFrameRate_ = 60;
    static inline bool fastForward_ = false;
};
