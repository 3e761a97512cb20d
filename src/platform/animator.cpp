/*
 * Each frame Advance asks Select which state the parameters call for. A new state replaces the
 * running tweens with ones starting from where its elements now stand; an unchanged one moves them
 * on until they end. Parameter changes between two frames thus count only by their final values.
 */
#include "platform/animator.h"

#include <algorithm>

#include "platform/ui.h"

namespace snipnet {

bool Animator::GetBool(const std::string& p) const { return GetInteger(p) != 0; }

int Animator::GetInteger(const std::string& p) const {
  auto it = parameters_.find(p);
  // An unset parameter reads as 0, so a condition on false or 0 holds for it.
  return it == parameters_.end() ? 0 : it->second;
}

const std::string& Animator::currentState() const {
  static const std::string kNone;
  return current_ >= 0 ? states_[size_t(current_)].name : kNone;
}

// Order decides when several states match; a state without conditions hides all those after it.
int Animator::Select() const {
  for (size_t i = 0; i < states_.size(); ++i) {
    const auto& conds = states_[i].when;
    if (std::all_of(conds.begin(), conds.end(),
                    [&](const AnimCondition& c) { return GetInteger(c.parameter) == c.value; }))
      return int(i);
  }
  return -1;
}

void Animator::Advance(float realDelta) {
  const int wanted = Select();
  // -2 equals no result of Select, so the first call always applies a state.
  const bool first = current_ == -2;
  if (wanted != current_) {
    current_ = wanted;
    tweens_.clear();
    elapsed_ = 0;
    if (wanted >= 0) {
      for (const auto& pose : states_[size_t(wanted)].poses) {
        GameObject* target = pose.target.get();
        if (!target) continue;
        Tween t;
        t.target = pose.target;
        t.fromPos = target->localPosition();
        t.toPos = pose.localPosition.value_or(t.fromPos);
        t.movePos = pose.localPosition.has_value();
        auto* rect = target->Get<UiRect>();
        t.fromAlpha = rect ? rect->alpha : 1.0f;
        t.toAlpha = pose.alpha.value_or(t.fromAlpha);
        t.fade = pose.alpha.has_value() && rect;
        t.shown = pose.shown;
        // An empty optional equals neither true nor false, so a pose that leaves it out changes no
        // visibility.
        if (t.shown == true) target->SetActive(true);
        tweens_.push_back(t);
      }
    }
    if (first) elapsed_ = tweenSeconds;  // the initial state is shown at once
  } else {
    elapsed_ += realDelta;
  }
  if (tweens_.empty()) return;
  const float k = tweenSeconds > 0 ? std::min(1.0f, elapsed_ / tweenSeconds) : 1.0f;
  // A quarter of the way through, k = 0.25 gives e = 0.0625 * 2.5, about 0.16.
  const float e = k * k * (3 - 2 * k);  // smoothstep
  for (const auto& t : tweens_) {
    GameObject* target = t.target.get();
    if (!target) continue;
    if (t.movePos) target->setLocalPosition(t.fromPos + (t.toPos - t.fromPos) * e);
    if (t.fade) target->Get<UiRect>()->alpha = t.fromAlpha + (t.toAlpha - t.fromAlpha) * e;
    // Hidden only at the end, so that a fade-out can be seen.
    if (k >= 1 && t.shown == false) target->SetActive(false);
  }
  if (k >= 1) tweens_.clear();
}

}  // namespace snipnet
