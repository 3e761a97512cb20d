/*
 * Reports a cut probe's touch to the network once, by segment index, and disarms itself until the
 * delayed routine arms it again.
 */
#include "playfield/line.h"

#include "platform/engine.h"
#include "playfield/lines.h"
#include "playfield/tags.h"

namespace snipnet {
namespace {
constexpr double kRearmSeconds = 0.1;
}

void Line::StartCorotine() { OneTime(); }

void Line::OneTime() {
  // Runs on game time, so a time scale of 0 holds it back.
  StartRoutine(Clock::Game, kRearmSeconds, [this] { isOneTime = true; });
}

void Line::OnTriggerEnter(GameObject& other) {
  if (other.tag() != kCutProbeTag || !isOneTime) return;
  isOneTime = false;
  if (auto* l = lines.get()) l->LineGet(id);
}

}  // namespace snipnet
