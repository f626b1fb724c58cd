#pragma once
#include <cstdint>

namespace mk {

/// The program's clock, advanced once a frame by Program::frame.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    /// A long frame advances scaled time by at most this much (and so at most a few physics steps).
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    void beginFrame(float unscaledDt);
    void beginFixedStep();
    void endFixedStep();

    float deltaTime() const {
        return inFixedStep_ ? kFixedDeltaTime * (timeScale() > 0 ? 1.0f : 0.0f) : deltaTime_;
    }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    /// 0 while held, whatever the game last set.
    float timeScale() const { return held_ ? 0 : timeScale_; }
    /// While held, what the game sets is kept for when the hold ends.
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// Stills the game for as long as an overlay is up; the scale the game set meanwhile
    /// takes effect when it ends, so a scene loaded under an overlay never runs a frame.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }
    std::uint64_t frameCount() const { return frameCount_; }
    std::uint64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    /// Whole physics steps owed for the scaled time passed so far.
    int takeFixedSteps(int maxSteps);
    /// Forgets the part of a step owed, so the steps of a new scene, and the times they read,
    /// fall on the same frames and lie as far from the frame's time whenever it was loaded.
    void restartFixedSteps() {
        accumulator_ = 0;
        fixedTime_ = time_;
    }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double fixedTime_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    float timeScale_ = 1;
    bool held_ = false;
    std::uint64_t frameCount_ = 0;
    std::uint64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

/// Time as the behaviour code reads it, from the running program's clock.
class Time {
public:
    /// Scaled seconds of this frame (the fixed step inside physics steps); 0 while paused.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since the program started.
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    /// 0 pauses physics steps, delayed calls, routine waits and scaled tweens.
    static void setTimeScale(float scale);
    static float fixedDeltaTime() { return Clock::kFixedDeltaTime; }
    static std::uint64_t frameCount();
};

} // namespace mk
