#pragma once
// Adapts the 16:9 portrait layout to the real screen before anything else
// starts: rescales the layout root (and keeps the layout-to-world factor the
// swipe reads), moves the top and bottom groups of controls apart or together
// and stretches the theme list by the extra height. A screen that changes
// shape later (a resized window) is laid out again the same way.
#include "platform/behaviour.h"
#include "platform/render.h"

namespace snipnet {

class AspectRatio : public Behaviour {
 public:
  Camera* cam = nullptr;   // the measured camera; left empty it is the engine's
  Ref<GameObject> canvas;  // the layout root whose scale turns layout units into world units

  // Controls moved up on a taller screen (down on a wider one)...
  Ref<GameObject> levelHunting, textScore, money;
  // ...and the ones moved the other way; all listed in processing order below.
  Ref<GameObject> pauseBut, continie, restart, exit;
  Ref<GameObject> cup, textScore2, money2, lockIn;
  Ref<GameObject> settings, copy, market, back1;
  Ref<GameObject> colorsets;  // the theme list: its UiRect grows by the whole extra height
  Ref<GameObject> advertisement, money3, buy;
  Ref<GameObject> sound, music, hand, notifications;
  Ref<GameObject> back2, rate, authors, restart2, exit2, close;
  // The scores board's: the menu's button (down), the settings' rows (up),
  // and the board screen's top (up), rows (grown like the theme list) and bottom (down).
  Ref<GameObject> boardButton, boardSettings, boardTop, boardFrame, boardBottom;

  int startOrder() const override { return -100; }
  void Start() override;
  void OnScreenSizeChanged() override;

  // Extra height of the screen over 16:9 in steps of 120 layout units, to one decimal.
  static float HeightExcess(float aspect);
  // Layout-root scale for a height excess `e`.
  static float ScaleFactor(float e);
  // Layout units per world unit at 16:9, and before the layout is adapted.
  static constexpr float kBaseLayoutUnitsPerWorldUnit = 191.9704f;
  // Layout units per world unit as laid out now: 1 / scale.
  float LayoutUnitsPerWorldUnit() const { return layoutUnitsPerWorldUnit_; }

 private:
  // Lays the layout out for the height excess `e`, from the one in place.
  void LayOut(float e);
  void Shift(const Ref<GameObject>& element, float dy) const;

  bool started_ = false;
  float applied_ = 0;  // the height excess the layout is laid out for
  Vec3 baseScale_{1, 1, 1};  // the 16:9 layout root scale
  float layoutUnitsPerWorldUnit_ = kBaseLayoutUnitsPerWorldUnit;
};

}  // namespace snipnet
