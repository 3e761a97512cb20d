#pragma once
// The one seedable uniform generator of the engine.
#include <cstdint>
#include <random>

namespace snipnet {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  int Range(int a, int b);        // [a, b), a when the range is empty
  float Range(float a, float b);  // [a, b], both ends included

 private:
  std::mt19937 gen_;
};

}  // namespace snipnet
