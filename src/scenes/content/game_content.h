#pragma once
// Everything the two scenes are built from, read and checked once at
// start-up: a bad file stops the game before the first frame with one
// message naming the file and the entry.
#include <memory>
#include <string>
#include <vector>

#include "presentation/background_content.h"
#include "scenes/content/animation_content.h"
#include "scenes/content/picture_content.h"
#include "scenes/content/network_content.h"
#include "scenes/content/scene_settings.h"
#include "scenes/content/screen_content.h"
#include "scenes/content/sound_content.h"
#include "themes/theme_catalog.h"

namespace snipnet {

struct GameContent {
  PictureSet pictures;
  SoundContent sounds;
  ScreenContent screens;
  SplashContent splash;
  std::vector<AnimControllerSpec> animations;
  ThemeCatalog themes;
  NetworkContent network;
  BackgroundContent background;
  SceneSettings settings;
};

// Reads every content file of `contentDir`; throws std::runtime_error on the first bad one.
std::shared_ptr<const GameContent> LoadGameContent(const std::string& contentDir);

// The eight effect clips the game plays, by their field names.
const std::vector<std::string>& EffectClipNames();

}  // namespace snipnet
