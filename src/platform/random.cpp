#include "platform/random.h"

#include <algorithm>

#include "platform/random_steps.h"

namespace snipnet {

uint32_t Random::Below(uint64_t bound) {
  // Rejection of the incomplete last block of 2^32 keeps every value equally likely.
  constexpr uint64_t kSpan = uint64_t(1) << 32;
  const uint64_t limit = kSpan - kSpan % bound;
  uint64_t draw = gen_();
  while (draw >= limit) draw = gen_();
  return uint32_t(draw % bound);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return int(int64_t(a) + int64_t(Below(uint64_t(int64_t(b) - int64_t(a)))));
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
  return StepInRange(a, b, Below(uint64_t(kFloatSteps) + 1));
}

}  // namespace snipnet
