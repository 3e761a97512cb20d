/*
 * Keeps one theme active and pushes its colours into shared materials, the camera, the previews
 * and the market. The stored theme id is the source: SetColors corrects it, writes it back and
 * copies it to activeID, from which GetColors serves all the painting here. Start measures the
 * box, applies the stored theme and then fills in the theme buttons.
 */
#include "themes/data.h"

#include <array>

#include "keys/pref_keys.h"
#include "platform/engine.h"
#include "themes/market.h"

namespace snipnet {
namespace {
// The half-width is this height times the camera aspect: 5 x 0.56 gives 2.8.
constexpr float kBoxHalfHeight = 5;
constexpr float kBoxHalfDepth = 9;

// The eight swatches of a preview, in child order.
constexpr std::array<Color ColorsGame::*, 8> kSwatches{
    &ColorsGame::colorBackGround, &ColorsGame::colorGraphs,  &ColorsGame::colorLines,
    &ColorsGame::colorTouches,    &ColorsGame::colorCutLine, &ColorsGame::colorError,
    &ColorsGame::colorLinesBackground, &ColorsGame::colorInfoIcons,
};

// Missing objects and objects without an Image are skipped, so an incomplete preview is painted as
// far as it goes.
void Paint(GameObject* object, Color color) {
  if (!object) return;
  if (Image* image = object->Get<Image>()) image->color = color;
}

GameObject* Child(GameObject* object, size_t index) {
  return object && index < object->childCount() ? object->child(index) : nullptr;
}

// A preview: own image = plate, child 0 = back plate, its child 0 = swatch panel.
void PaintBackPlateAndSwatches(GameObject* preview, const ColorsGame& theme) {
  // Child passes null through, so a missing back plate also skips the panel and its swatches.
  GameObject* backPlate = Child(preview, 0);
  Paint(backPlate, theme.colorBackGroundBackGround);
  GameObject* panel = Child(backPlate, 0);
  for (size_t i = 0; i < kSwatches.size(); ++i) Paint(Child(panel, i), theme.*kSwatches[i]);
}
}  // namespace

Camera& Data::camera() const { return cam ? *cam : engine().camera(); }

void Data::MeasureBox() {
  cubeBorders = {kBoxHalfHeight * camera().aspect(), kBoxHalfHeight, kBoxHalfDepth};
}

// Heard before the network's Lines (an earlier start order), which takes the new box from here.
void Data::OnScreenSizeChanged() { MeasureBox(); }

void Data::Start() {
  MeasureBox();
  PrefStore& prefs = engine().prefs();
  if (!prefs.HasKey(pref_keys::kColorSelectTheme)) prefs.SetInt(pref_keys::kColorSelectTheme, 0);
  activeID = prefs.GetInt(pref_keys::kColorSelectTheme);
  SetColors(activeID);
  MenuColorRenderer();
  MenuColorIconRenderer();
  ColorRenderer();
}

void Data::SetColors(int id) {
  // A stored id from a longer theme list than this build has.
  if (id < 0 || size_t(id) >= colors.size()) id = 0;
  PrefStore& prefs = engine().prefs();
  prefs.SetInt(pref_keys::kColorSelectTheme, id);
  activeID = prefs.GetInt(pref_keys::kColorSelectTheme);
  MenuColorIconRenderer();
  MenuColorRendererLinesBackGround();
  ColorRenderer();
  // The marker fields must be set before UpdateColors, which paints from them and reads the new
  // theme back through GetColors. Disable comes along because a buy panel left open would still
  // refer to the earlier choice.
  if (Market* m = market.get()) {
    m->Disable();
    m->selectUnlock = activeID;
    m->selectLock = -1;
    m->UpdateColors();
  }
}

// Returns a copy, so a caller's record does not follow a later theme change.
ColorsGame Data::GetColors() const {
  if (activeID < 0 || size_t(activeID) >= colors.size()) return {};
  return colors[size_t(activeID)];
}

void Data::ColorRenderer() {
  const ColorsGame t = GetColors();
  camera().backgroundColor = t.colorBackGround;
  // These materials are shared, so one assignment recolours everything drawn with them.
  if (graph) graph->color = t.colorGraphs;
  if (line) line->color = t.colorLines;
  if (coin) coin->color = t.colorLinesBackground;
  if (const ThemeRepaint* swipe = cut.get()) swipe->ColorUpdate(t);
  if (const ThemeRepaint* menus = menu.get()) menus->ColorUpdate(t);
}

void Data::MenuColorRenderer() {
  // Stops at the shorter list, leaving surplus buttons or themes alone. Swatches show each
  // button's own theme, while the outer plates follow the active one and are painted afterwards.
  for (size_t i = 0; i < colorButs.size() && i < colors.size(); ++i)
    PaintBackPlateAndSwatches(colorButs[i].get(), colors[i]);
  MenuColorRendererLinesBackGround();
}

void Data::MenuColorRendererLinesBackGround() {
  const Color plate = GetColors().colorLinesBackground;
  for (const Ref<GameObject>& button : colorButs) Paint(button.get(), plate);
}

void Data::MenuColorIconRenderer() {
  const ColorsGame t = GetColors();
  GameObject* preview = activeRender.get();
  Paint(preview, t.colorLinesBackground);
  PaintBackPlateAndSwatches(preview, t);
}

}  // namespace snipnet
