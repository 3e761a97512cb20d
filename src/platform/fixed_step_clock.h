#pragma once
// The live loop's clock: the game runs on a fixed step of 1/60 s whatever the
// display's rate, as many steps as the wall clock has passed, so that a slow
// phone plays the same game as a fast one and a replay needs no frame times.
// Drawing happens once per display frame, after the steps.
namespace snipnet {

class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  // Steps to run at once at most: a long stall (a dragged window, a debugger)
  // counts as this much time, not as a burst that would never catch up.
  static constexpr int kMaxSteps = 6;

  // The wall seconds since the last call; answers the steps to run now.
  int Advance(double wallSeconds) {
    if (wallSeconds > 0) owed_ += wallSeconds;
    int steps = 0;
    while (owed_ + 1e-9 >= kStep && steps < kMaxSteps) {
      owed_ -= kStep;
      ++steps;
    }
    if (steps == kMaxSteps && owed_ >= kStep) owed_ = 0;
    return steps;
  }

 private:
  double owed_ = 0;
};

}  // namespace snipnet
