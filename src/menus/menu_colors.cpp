// Paints the menus, buttons and HUD from a colour theme.
#include "game/menu.h"
#include "game/menu_widgets.h"
#include "themes/colors_game.h"

namespace snipnet {

using namespace menu_widgets;

namespace {
constexpr float kPauseButtonAlpha = 0.4f;

// A button: its own image, the inner plate (child 0) and the icon (child 0 of the plate).
void PaintButton(GameObject* button, Color plate, Color inner, Color icon) {
  // A missing button, plate or icon ends the chain quietly: ChildOf gives null for it and
  // PaintImage ignores null.
  PaintImage(button, plate);
  GameObject* innerPlate = ChildOf(button, 0);
  PaintImage(innerPlate, inner);
  PaintImage(ChildOf(innerPlate, 0), icon);
}

void PaintLabel(const Ref<Text>& label, Color color) {
  if (Text* t = label.get()) t->color = color;
}

// Must stay below PaintButton: declared above it, this overload would hide the PaintImage of
// menu_widgets, which takes a GameObject*, from the calls there.
void PaintImage(const Ref<Image>& image, Color color) {
  if (Image* i = image.get()) i->color = color;
}
}  // namespace

void Menu::ColorUpdate(const ColorsGame& color) {
  const Color bg = color.colorBackGround;
  const Color lb = color.colorLinesBackground;
  const Color info = color.colorInfoIcons;
  const Color touch = color.colorTouches;
  // EnableRenderGameUI tints the background shapes from this copy later, so it has to follow the
  // theme.
  c = bg;
  for (const Ref<GameObject>& button : buts) PaintButton(button.get(), lb, bg, info);
  PaintButton(pauseBut.get(), lb.WithAlpha(kPauseButtonAlpha), bg.WithAlpha(kPauseButtonAlpha),
              info.WithAlpha(kPauseButtonAlpha));
  for (const Ref<Text>& label : texts) PaintLabel(label, lb);
  for (const Ref<Image>& image : images) PaintImage(image, lb);
  for (const Ref<Image>& image : imagesUni) PaintImage(image, color.colorBackGroundBackGround);
  PaintImage(hand.get(), lb);
  PaintImage(ChildOf(hand.get(), 0), bg);
  // UpdateHand shows one of the two sides; both are painted, so switching hands needs no repaint.
  for (GameObject* side : {left.get(), right.get()}) {
    PaintImage(ChildOf(side, 0), lb);
    PaintImage(ChildOf(side, 1), touch);
  }
  PaintImage(progressBar, touch);
  PaintImage(sliderSoundBackGround, touch);
  PaintImage(sliderMusicBackGround, touch);
  PaintLabel(levelNow, bg);
  PaintLabel(levelFuture, bg);
  PaintLabel(moneyScore3, lb);
  // A background of (0.9, 0.8, 0.2) gives shapes of (0.1, 0.2, 0.8) at about a fifth of full
  // opacity.
  if (circleBackGroundAction) circleBackGroundAction->color = BackgroundShapeColor(bg);
}

}  // namespace snipnet
