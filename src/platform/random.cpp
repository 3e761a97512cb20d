#include "platform/random.h"

#include <algorithm>

#include "platform/random_steps.h"

namespace snipnet {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(gen_);
}

float StepInRange(float a, float b, uint32_t step) {
  const float t = float(step) / float(kFloatSteps);  // exact: 24 bits, 1 at the last step
  // Blending the ends, not a + (b - a) * t, keeps huge ranges finite; the
  // clamp catches rounding past either end.
  return std::clamp(a * (1 - t) + b * t, a, b);
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  // Closed interval. A half-open draw cannot give b, and widening b by one ulp
  // is lost whenever b - a rounds (as for -1..1), so draw a step instead.
  return StepInRange(a, b, std::uniform_int_distribution<uint32_t>(0, kFloatSteps)(gen_));
}

}  // namespace snipnet
