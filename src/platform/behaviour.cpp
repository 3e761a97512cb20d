/*
 * Hands timed actions to the engine, which files each one under its owning object's handle.
 */
#include "platform/behaviour.h"

#include "platform/engine.h"

namespace snipnet {

void Behaviour::StartRoutine(Clock clock, double seconds, std::function<void()> action) const {
  engine().StartRoutine(gameObject(), clock, seconds, std::move(action));
}

void Behaviour::StartRoutineOn(const GameObject& owner, Clock clock, double seconds,
                               std::function<void()> action) {
  // A static call has no behaviour, so `owner` supplies the engine.
  owner.engine().StartRoutine(owner, clock, seconds, std::move(action));
}

}  // namespace snipnet
