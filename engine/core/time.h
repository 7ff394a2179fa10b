#pragma once
// The game clock. Everything is counted in integer nanoseconds so that runs are reproducible and
// clocks in whole milliseconds come out exact; seconds are derived from the counts.

#include <cstdint>

namespace eng {

class Time {
 public:
  static constexpr std::int64_t kNsPerSecond = 1'000'000'000;

  // Scaled game time since the application started, seconds. Inside a physics step, the time that step
  // has reached, so motions computed from it advance in every step of a frame.
  double time() const { return toSeconds(inFixedStep_ ? fixedNs_ : gameNs_); }
  // Scaled game time since the current scene was loaded, seconds.
  // The game time that physics has reached (the last step's time).
  double fixedTime() const { return toSeconds(fixedNs_); }
  double timeSinceLevelLoad() const { return toSeconds(gameNs_ - levelLoadNs_); }
  // Game time of this frame (0 while the time scale is 0); inside a physics step, the step's
  // length.
  float deltaTime() const {
    return static_cast<float>(toSeconds(inFixedStep_ ? fixedStepNs_ : deltaNs_));
  }
  float unscaledDeltaTime() const { return static_cast<float>(toSeconds(unscaledDeltaNs_)); }
  double realtimeSinceStartup() const { return toSeconds(unscaledNs_); }
  float fixedDeltaTime() const { return static_cast<float>(toSeconds(fixedStepNs_)); }
  std::int64_t frameCount() const { return frame_; }
  bool inFixedStep() const { return inFixedStep_; }

  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  void setFixedDeltaTime(double seconds) { fixedStepNs_ = fromSeconds(seconds); }

  std::int64_t gameNs() const { return gameNs_; }
  std::int64_t levelLoadNs() const { return levelLoadNs_; }
  std::int64_t fixedStepNs() const { return fixedStepNs_; }

  static double toSeconds(std::int64_t ns) { return static_cast<double>(ns) / kNsPerSecond; }
  static std::int64_t fromSeconds(double s) {
    return static_cast<std::int64_t>(s * static_cast<double>(kNsPerSecond) + (s >= 0 ? 0.5 : -0.5));
  }

 private:
  friend class Engine;
  std::int64_t gameNs_ = 0;
  std::int64_t unscaledNs_ = 0;
  std::int64_t levelLoadNs_ = 0;
  std::int64_t deltaNs_ = 0;
  std::int64_t unscaledDeltaNs_ = 0;
  std::int64_t fixedStepNs_ = 20'000'000;  // 50 physics steps per second
  std::int64_t fixedNs_ = 0;               // game time reached by physics
  std::int64_t frame_ = 0;
  float timeScale_ = 1.0f;
  bool inFixedStep_ = false;
};

}  // namespace eng
