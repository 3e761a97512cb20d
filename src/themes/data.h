#pragma once
// The theme applier: holds every colour theme, the active one and the shared
// materials of nodes, segments and coins, and paints the whole game from the
// active theme. Also carries the half-size of the box the network moves in.
#include <vector>

#include "platform/behaviour.h"
#include "platform/render.h"
#include "themes/colors_game.h"
#include "themes/theme_repaint.h"

namespace snipnet {

class Market;

class Data : public Behaviour {
 public:
  // Half-extents of the network's box in world units; replaced at scene start
  // by (5 x camera aspect, 5, 9).
  Vec3 cubeBorders{2.8f, 5, 9};
  // One theme per id; theme 0 is owned by everyone (from content/themes.json).
  std::vector<ColorsGame> colors;
  // One market theme button per theme, in `colors` order. Each is a preview:
  // own image = plate, child 0 image = back plate, child 0's child 0 = panel
  // whose children 0..7 carry the eight swatch images.
  std::vector<Ref<GameObject>> colorButs;
  Ref<GameObject> activeRender;  // preview of the active theme, same layout
  MaterialPtr graph;             // shared node material
  MaterialPtr line;              // shared segment material
  MaterialPtr coin;              // shared coin material
  Camera* cam = nullptr;         // the game camera; left empty it is the engine's
  Ref<Market> market;
  Ref<ThemeRepaint> menu;        // the game controller's menus and HUD
  Ref<ThemeRepaint> cut;         // the swipe's markers and cut line

  // Runs before the other behaviours so that readers of cubeBorders see the final box.
  int startOrder() const override { return -50; }
  void Start() override;
  void OnScreenSizeChanged() override;

  // Makes theme `id` active, stores it and repaints everything; resets the
  // market's buy panel and marks. An id outside the list falls back to 0.
  void SetColors(int id);
  // The active theme (a default record while no theme is loaded).
  ColorsGame GetColors() const;
  // Playfield materials, the camera, the cut gesture and the menus.
  void ColorRenderer();
  // Every theme button's preview from its own theme, then their plates.
  void MenuColorRenderer();
  // Every theme button's plate from the active theme.
  void MenuColorRendererLinesBackGround();
  // The preview of the active theme.
  void MenuColorIconRenderer();

  int GetActiveID() const { return activeID; }

 private:
  void MeasureBox();  // cubeBorders from the camera aspect
  Camera& camera() const;
  int activeID = 0;
};

}  // namespace snipnet
