// Experience and the player level, and the level panel.
#include <algorithm>
#include <cmath>

#include "game/menu.h"
#include "game/menu_widgets.h"
#include "keys/pref_keys.h"
#include "keys/reachable_values.h"
#include "platform/engine.h"

namespace snipnet {

using namespace pref_keys;
using namespace menu_widgets;

float Menu::LevelThreshold(float n) { return (2.5f * n + 7.5f) * n; }

void Menu::UpLevelHunting(int addExp) {
  PrefStore& prefs = engine().prefs();
  prefs.Atomically([this, &prefs, addExp] { RaiseLevel(prefs, addExp); });
  UpdateLevelHunting();
}

void Menu::RaiseLevel(PrefStore& prefs, int addExp) {
  int e = SaturatingAdd(ReadReachable(prefs, kExperience), addExp);
  const int level = ReadReachable(prefs, kLevel);
  // At most one level per call; a level that lags catches up on later calls.
  if (e > kMaxExperience - 1) {
    if (level == kMaxLevel - 1) {
      prefs.SetInt(kLevel, kMaxLevel);
      PlaySound(SoundId::NewLevel);
    }
    e = kMaxExperience;
  } else if (LevelThreshold(static_cast<float>(level) + 1.0f) <= static_cast<float>(e)) {
    prefs.SetInt(kLevel, level + 1);
    PlaySound(SoundId::NewLevel);
  }
  prefs.SetInt(kExperience, e);
}

void Menu::UpdateLevelHunting() {
  const PrefStore& prefs = engine().prefs();
  const int x = ReadReachable(prefs, kExperience);
  const int level = ReadReachable(prefs, kLevel);
  if (level > kMaxLevel - 1) {
    SetLabel(levelNow, level);
    SetLabel(levelFuture, level);
    if (Image* bar = progressBar.get()) bar->fillAmount = 1;
    return;
  }
  SetLabel(levelNow, level);
  SetLabel(levelFuture, level + 1);
  const float from = LevelThreshold(static_cast<float>(level));
  const float to = LevelThreshold(static_cast<float>(level) + 1.0f);
  const float progress = (static_cast<float>(x) - from) / (to - from);
  // The bar shows the value clamped to 0..1: a level lagging behind its
  // experience shows full. Only a damaged negative level can give no number.
  if (Image* bar = progressBar.get())
    bar->fillAmount = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace snipnet
