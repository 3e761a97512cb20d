#pragma once
// The fuzzed entry points: each takes arbitrary bytes and feeds them to one
// of the places where outside data enters the game. libFuzzer drives them in
// the fuzz build (scripts/fuzz); the normal suite replays the kept inputs
// through the same functions. A crash, a sanitizer report or a FuzzViolation
// (a broken promise, such as an answer that is not one line of JSON) is a fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace snipnet::fuzz {

class FuzzViolation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct FuzzTarget {
  std::string_view name;  // also its corpus folder: fuzz/corpus/<name>/
  void (*run)(const uint8_t* data, size_t size);
};

const std::vector<FuzzTarget>& FuzzTargets();
const FuzzTarget* FindFuzzTarget(std::string_view name);

}  // namespace snipnet::fuzz
