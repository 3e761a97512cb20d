// One libFuzzer program per entry point; SNIPNET_FUZZ_TARGET names it.
#include <cstdio>
#include <cstdlib>

#include "fuzz_entries.h"

namespace {
const snipnet::fuzz::FuzzTarget& Target() {
  // Looked up once, on the first input, and kept for the whole run.
  static const auto* target = snipnet::fuzz::FindFuzzTarget(SNIPNET_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "no fuzz target called %s\n", SNIPNET_FUZZ_TARGET);
    std::abort();
  }
  return *target;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    Target().run(data, size);
  } catch (const snipnet::fuzz::FuzzViolation& v) {
    std::fprintf(stderr, "fuzz violation: %s\n", v.what());
    // libFuzzer keeps an input as a failure when the process dies, so a violation must abort and
    // not just return.
    std::abort();
  }
  return 0;
}
