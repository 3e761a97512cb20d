#pragma once
// One colour theme: the nine colours every visual of the game is painted from.
// A plain record; the real themes come from content/themes.json.
#include "platform/math.h"

namespace snipnet {

struct ColorsGame {
  Color colorBackGroundBackGround{0.5f, 0.5f, 0.5f, 1};  // back plates of menus and previews
  Color colorBackGround{1, 1, 1, 1};                     // camera background, button inner plates
  Color colorGraphs{1, 1, 1, 1};                         // node material
  Color colorLines{1, 1, 1, 1};                          // segment material
  Color colorTouches{1, 1, 1, 1};                        // swipe markers, sliders, progress bar
  Color colorCutLine{1, 1, 1, 1};                        // the swipe's cut line
  Color colorError{1, 1, 1, 1};                          // preview swatch only
  Color colorLinesBackground{0, 0, 0, 1};                // coins, text, buttons, plates
  Color colorInfoIcons{0, 0, 0, 1};                      // icons inside buttons

  bool operator==(const ColorsGame&) const = default;
};

}  // namespace snipnet
