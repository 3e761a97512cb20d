#pragma once
// Timed routines: an action run once after a wait on the real or the game
// clock. Each belongs to an object and ends with it; nothing else cancels it.
// A repeating routine starts its successor itself.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/placement.h"
#include "platform/time.h"

namespace snipnet {

class Routines {
 public:
  Routines(const Time& time, const PlacementPool& placements) : time_(time), placements_(placements) {}

  void Start(ObjectHandle owner, Clock clock, double seconds, std::function<void()> action);
  // Runs every routine whose wait has passed and drops those whose owner has
  // gone. Routines started meanwhile wait for the next call.
  void RunDue();
  void Clear() { routines_.clear(); }
  size_t pending() const { return routines_.size(); }

 private:
  struct Routine {
    ObjectHandle owner;
    Clock clock;
    double due;
    std::function<void()> action;
  };

  const Time& time_;
  const PlacementPool& placements_;
  std::vector<Routine> routines_;
};

}  // namespace snipnet
