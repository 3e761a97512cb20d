#pragma once
// How Random::Range(float, float) turns a uniform step into a value of the
// closed range, kept apart so that its ends can be checked exactly.
#include <cstdint>

namespace snipnet {

// A float draw picks one of kFloatSteps + 1 evenly spaced steps from a to b.
constexpr uint32_t kFloatSteps = 1u << 24;

// Step 0 is exactly a, step kFloatSteps exactly b, and every step lies in
// [a, b] even where b - a overflows. Expects a < b.
float StepInRange(float a, float b, uint32_t step);

}  // namespace snipnet
