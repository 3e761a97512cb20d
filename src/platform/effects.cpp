#include "platform/effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace snipnet {
namespace {
// A pop swells the label by this much at its height.
constexpr float kPopSwell = 0.28f;
constexpr float kPi = 3.14159265f;
}  // namespace

float Effects::Progress(double startTime, float seconds) const {
  if (seconds <= 0) return 1;
  return float((time_.realTime() - startTime) / double(seconds));
}

void Effects::DropFinished() {
  // Called on every request, so the lists stay as short as the effects showing.
  std::erase_if(rings_, [&](const RingFlash& r) { return Progress(r.startTime, r.seconds) >= 1; });
  std::erase_if(pops_, [&](const LabelPop& p) { return !p.label || Progress(p.startTime, p.seconds) >= 1; });
}

void Effects::FlashRing(Vec3 worldPoint, Color color, float seconds) {
  DropFinished();
  rings_.push_back({worldPoint, color, seconds, time_.realTime()});
  if (record_) events_.Add({EffectEvent::Kind::Ring, time_.realTime(), seconds, worldPoint, color, {}});
}

void Effects::PopLabel(const GameObject& label, float seconds) {
  DropFinished();
  // A label popped again while popping starts over rather than doubling up.
  std::erase_if(pops_, [&](const LabelPop& p) { return p.label.get() == &label; });
  pops_.push_back({&label, seconds, time_.realTime()});
  if (record_) events_.Add({EffectEvent::Kind::Pop, time_.realTime(), seconds, {}, {}, label.name()});
}

void Effects::ForEachRing(const std::function<void(const RingFlash&, float)>& fn) const {
  for (const RingFlash& r : rings_) {
    const float t = Progress(r.startTime, r.seconds);
    if (t >= 0 && t < 1) fn(r, t);
  }
}

float Effects::LabelScale(const GameObject& label) const {
  for (const LabelPop& p : pops_) {
    if (p.label.get() != &label) continue;
    const float t = Progress(p.startTime, p.seconds);
    // Up fast, down slower: the swell peaks under a third of the way through.
    const float rise = 1 - (1 - t) * (1 - t);
    if (t >= 0 && t < 1) return 1 + kPopSwell * std::sin(kPi * rise);
  }
  return 1;
}

}  // namespace snipnet
