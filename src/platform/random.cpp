#include "platform/random.h"

#include <cmath>
#include <limits>

namespace snipnet {

int Random::Range(int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b - 1)(gen_);
}

float Random::Range(float a, float b) {
  if (b <= a) return a;
  // Closed interval: the distribution is half-open, so widen it by one ulp.
  const float v = std::uniform_real_distribution<float>(
      a, std::nextafter(b, std::numeric_limits<float>::infinity()))(gen_);
  return v > b ? b : v;
}

}  // namespace snipnet
