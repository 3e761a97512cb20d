#include "presentation/aspect_ratio.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/ui.h"

namespace snipnet {
namespace {
constexpr float kRowsPerStep = 120;  // layout height of one step of excess
}  // namespace

float AspectRatio::HeightExcess(float aspect) {
  const float excess = 9.0f * (1.0f / aspect) - 16.0f;
  // One decimal, halves to even, in double precision.
  return float(std::nearbyint(double(excess) * 10.0) / 10.0);
}

float AspectRatio::ScaleFactor(float e) {
  const float e2 = e * e;
  const float e3 = e2 * e;
  return ((1.52255e-05f * e2 + (-3.0685e-06f) * e3) + (-0.0003187546f) * e) + 0.0052294214f;
}

void AspectRatio::Start() {
  // The swipe reads the same camera; make sure it always has one to read.
  if (!cam) cam = &engine().camera();
  if (const GameObject* root = canvas.get()) baseScale_ = root->localScale();
  started_ = true;
  LayOut(HeightExcess(cam->aspect()));
}

void AspectRatio::OnScreenSizeChanged() {
  // A phone's screen keeps its shape; a window that is resized or made full
  // screen is laid out again as a phone of the new shape would be.
  if (started_ && cam) LayOut(HeightExcess(cam->aspect()));
}

void AspectRatio::LayOut(float e) {
  if (e == applied_) return;
  // The controls move by the difference from the layout in place, so
  // whatever else placed them keeps its part.
  const float step = e - applied_;
  applied_ = e;

  const float a = e == 0 ? baseScale_.x : ScaleFactor(e);
  if (GameObject* root = canvas.get()) root->setLocalScale(e == 0 ? baseScale_ : Vec3{a, a, 1});
  layoutUnitsPerWorldUnit_ = e == 0 ? kBaseLayoutUnitsPerWorldUnit : 1.0f / a;

  const float offset = 60.0f * step;
  for (const Ref<GameObject>* up : {&levelHunting, &textScore, &money}) Shift(*up, offset);
  for (const Ref<GameObject>* down : {&pauseBut, &continie, &restart, &exit}) Shift(*down, -offset);
  for (const Ref<GameObject>* up : {&cup, &textScore2, &money2, &lockIn}) Shift(*up, offset);
  for (const Ref<GameObject>* down : {&settings, &copy, &market, &back1}) Shift(*down, -offset);
  if (GameObject* list = colorsets.get())
    if (UiRect* rect = list->Get<UiRect>()) rect->size = rect->size + Vec2{0, kRowsPerStep * step};
  for (const Ref<GameObject>* down : {&advertisement, &money3, &buy}) Shift(*down, -offset);
  for (const Ref<GameObject>* up : {&sound, &music, &hand, &notifications}) Shift(*up, offset);
  for (const Ref<GameObject>* down : {&back2, &rate, &authors, &restart2, &exit2, &close})
    Shift(*down, -offset);
  Shift(boardButton, -offset);
  Shift(boardSettings, offset);
  Shift(boardTop, offset);
  if (GameObject* list = boardFrame.get())
    if (UiRect* rect = list->Get<UiRect>()) rect->size = rect->size + Vec2{0, kRowsPerStep * step};
  Shift(boardBottom, -offset);
}

void AspectRatio::Shift(const Ref<GameObject>& element, float dy) const {
  if (GameObject* o = element.get()) o->setLocalPosition(o->localPosition() + Vec3{0, dy, 0});
}

}  // namespace snipnet
