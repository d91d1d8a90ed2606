// Frame time. The World advances it once per frame: from the wall clock paced to the target frame
// rate, or by a fixed step in headless runs (deterministic, as fast as the CPU allows).
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    float deltaTime() const { return deltaTime_; }                // scaled, seconds
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }                         // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    std::int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s > 0 ? s : fixedDeltaTime_; }
    // Frames per second the loop paces to; <= 0 means unpaced.
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // A fixed frame step in seconds (0: measure the wall clock). Fixed steps are never paced.
    float fixedStep() const { return fixedStep_; }
    void SetFixedStep(float seconds) { fixedStep_ = seconds > 0 ? seconds : 0; }
    // Longest frame the simulation accepts (a stall does not become one huge step).
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Called by the World at the start of a frame with the measured (or fixed) duration.
    void BeginFrame(float unscaledSeconds);

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0;
    double time_ = 0, unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    int targetFrameRate_ = -1;
    float fixedStep_ = 0;
};

inline void Time::BeginFrame(float unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    if (unscaledSeconds > kMaximumDeltaTime) unscaledSeconds = kMaximumDeltaTime;
    unscaledDeltaTime_ = unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    unscaledTime_ += unscaledSeconds;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace engine
