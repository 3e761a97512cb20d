/*
 * Works out widget geometry in world units and turns pointer positions into slider values. Press
 * and drag both end in SetValue, which updates the fill, the handle and the listener together.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cmath>

namespace snipnet {

Vec3 UiRect::WorldCenter() const { return gameObject().position(); }

Vec2 UiRect::WorldHalfSize() const {
  const Vec3 s = gameObject().lossyScale();
  return {size.x * 0.5f * std::fabs(s.x), size.y * 0.5f * std::fabs(s.y)};
}

float UiRect::HierarchyAlpha() const {
  float a = 1;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (const auto* r = o->Get<UiRect>()) a *= r->alpha;
  return a;
}

void Slider::SetValue(float v) {
  v = std::clamp(v, minValue, maxValue);
  // An unchanged value stops here, so fill, handle and listener are left alone.
  if (v == value_) return;
  value_ = v;
  const float t = maxValue > minValue ? (v - minValue) / (maxValue - minValue) : 0.0f;
  if (auto* f = fill.get()) f->fillAmount = t;
  if (auto* h = handle.get()) {
    if (const auto* r = gameObject().Get<UiRect>()) {
      Vec3 p = h->localPosition();
      // The local origin is the slider's centre: at width 200, t = 0.75 puts the handle at x = 50.
      p.x = (t - 0.5f) * r->size.x;
      h->setLocalPosition(p);
    }
  }
  if (onValueChanged) onValueChanged(v);
}

void Slider::Press(float worldX, bool onHandle) {
  grab_ = 0;
  const GameObject* h = handle.get();
  if (onHandle && h) {
    // Keeps the offset so the handle does not jump: handle at 5, press at 4.5 gives 0.5, which
    // Drag adds back.
    grab_ = h->position().x - worldX;
    return;
  }
  SetFromPointerX(worldX);
}

void Slider::Drag(float worldX) { SetFromPointerX(worldX + grab_); }

void Slider::SetFromPointerX(float worldX) {
  const auto* r = gameObject().Get<UiRect>();
  if (!r) return;
  const float cx = r->WorldCenter().x;
  const float hw = r->WorldHalfSize().x;
  // A slider without width would divide by zero below.
  if (hw <= 0) return;
  const float t = std::clamp((worldX - (cx - hw)) / (2 * hw), 0.0f, 1.0f);
  SetValue(minValue + t * (maxValue - minValue));
}

}  // namespace snipnet
