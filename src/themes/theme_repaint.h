#pragma once
// A part of the game that the theme applier repaints besides what it paints
// itself: the swipe's markers and line, the controller's menus and HUD. The
// applier knows this table, never those parts; the game scene puts one for
// each on the canvas and fills it in. Left empty it paints nothing.
#include <functional>

#include "platform/object.h"
#include "themes/colors_game.h"

namespace snipnet {

class ThemeRepaint : public Component {
 public:
  std::function<void(const ColorsGame& color)> colorUpdate;

  void ColorUpdate(const ColorsGame& color) const {
    if (colorUpdate) colorUpdate(color);
  }
};

}  // namespace snipnet
