#pragma once

// The game clock. The engine writes it at the start of each frame and around
// each physics step; everything else reads it.
class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static long long frameCount() { return frameCount_; }
    static long long physicsStepCount() { return physicsSteps_; }
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static constexpr float kFixedDeltaTime = 0.02f; // s per physics step

private:
    friend class Engine;
    static void Reset()
    {
        deltaTime_ = unscaledDeltaTime_ = 0;
        time_ = unscaledTime_ = 0;
        timeScale_ = 1;
        frameCount_ = physicsSteps_ = 0;
    }
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long long frameCount_ = 0;
    static inline long long physicsSteps_ = 0;
    static inline int targetFrameRate_ = 60;
};
