// The activity meter: each resolved cut raises it by the segments it cut; four
// times a second it decays (hard at a low score, hardly at a high one) and its
// value is added to the network's sum that paces the coins.
#include <algorithm>

#include "cutting/cut.h"
#include "playfield/lines.h"

namespace snipnet {
namespace {
constexpr double kDecaySeconds = 0.25;
}

void Cut::AddingActivity(int countInput, int plus) {
  count = countInput;
  activity += static_cast<float>(plus);
}

void Cut::RemovingActivity() {
  StartRoutine(Clock::Real, kDecaySeconds, [this] {
    DecayActivity();
    RemovingActivity();
  });
}

void Cut::DecayActivity() {
  if (isActiveActivity) {
    const float k = static_cast<float>(count);
    const float keep = std::min(0.01f * k, 1.0f);
    const float drain = 0.99f - std::min(0.005f * k, 0.98f);
    activity = activity * keep - drain;
    if (activity < 0) activity = 0;
  }
  if (Lines* l = lines.get()) l->AddActivity(activity);
}

}  // namespace snipnet
