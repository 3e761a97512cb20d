#pragma once
// The one seedable uniform generator of the engine. The generator's output is
// fixed by the language standard, but the standard library's distributions are
// not (libstdc++ and libc++ draw differently), so ranges are sampled here: one
// seed gives the same game on every platform.
#include <cstdint>
#include <random>

namespace snipnet {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}
  void Seed(uint32_t seed) { gen_.seed(seed); }
  // A fresh seed for another generator, never 0.
  uint32_t NextSeed() {
    const uint32_t s = uint32_t(gen_());
    return s ? s : 1;
  }
  int Range(int a, int b);        // [a, b), a when the range is empty
  float Range(float a, float b);  // [a, b], both ends included

 private:
  uint32_t Below(uint64_t bound);  // uniform in [0, bound), 1 <= bound <= 2^32

  std::mt19937 gen_;
};

}  // namespace snipnet
