#pragma once
// Adapts the 16:9 portrait layout to the real screen before anything else
// starts: rescales the layout root, gives the swipe its layout-to-world
// factor, moves the top and bottom groups of controls apart or together and
// stretches the theme list by the extra height. A screen that changes shape
// later (a resized window) is laid out again the same way.
#include "platform/behaviour.h"
#include "platform/render.h"

namespace snipnet {

class Cut;

class AspectRatio : public Behaviour {
 public:
  Ref<Cut> cut;            // its `c` becomes 1 / scale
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

 private:
  // Lays the layout out for the height excess `e`, from the one in place.
  void LayOut(float e);
  void Shift(const Ref<GameObject>& element, float dy) const;

  bool started_ = false;
  float applied_ = 0;  // the height excess the layout is laid out for
  Vec3 baseScale_{1, 1, 1};  // the 16:9 layout root scale and swipe factor
  float baseC_ = 191.9704f;
};

}  // namespace snipnet
