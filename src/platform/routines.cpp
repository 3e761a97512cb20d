/*
 * Turns each wait into an absolute due time on its own clock, then runs the due actions in the
 * order they were started.
 */
#include "platform/routines.h"

#include <utility>

namespace snipnet {

void Routines::Start(ObjectHandle owner, Clock clock, double seconds, std::function<void()> action) {
  routines_.push_back({owner, clock, time_.now(clock) + seconds, std::move(action)});
}

void Routines::RunDue() {
  const size_t n = routines_.size();
  bool finished = false;
  for (size_t i = 0; i < n; ++i) {
    Routine& r = routines_[i];
    if (!r.action) continue;
    if (!placements_.Alive(r.owner)) {
      r.action = nullptr;
      finished = true;
      continue;
    }
    if (!time_.Reached(r.clock, r.due)) continue;
    // Run from a local: a Start inside the action can reallocate the list, which would move the
    // function while it executes.
    auto action = std::move(r.action);
    r.action = nullptr;  // `r` may dangle once the action starts new routines
    finished = true;
    action();
  }
  if (finished) std::erase_if(routines_, [](const Routine& r) { return !r.action; });
}

}  // namespace snipnet
