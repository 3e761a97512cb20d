#pragma once
// Real and game clocks. Game time is real time scaled by the time scale;
// at time scale 0 it stops, and with it fixed steps, contacts and game waits.

namespace snipnet {

enum class Clock { Real, Game };

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Clock comparisons tolerate the accumulated rounding of frame steps.
  static constexpr double kRounding = 1e-9;

  double realTime() const { return realTime_; }
  double gameTime() const { return gameTime_; }
  double now(Clock c) const { return c == Clock::Real ? realTime_ : gameTime_; }
  // Whether `c` has come to `moment`, give or take that rounding.
  bool Reached(Clock c, double moment) const { return now(c) + kRounding >= moment; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  float deltaTime() const { return deltaTime_; }  // game seconds of this frame
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float fixedDeltaTime() const { return kFixedStep; }
  long frame() const { return frame_; }

 private:
  friend class Engine;
  friend class EngineHost;  // advances the clocks each frame
  double realTime_ = 0;
  double gameTime_ = 0;
  float timeScale_ = 1;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double fixedAccumulator_ = 0;
  long frame_ = 0;
};

}  // namespace snipnet
