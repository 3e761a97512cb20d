#pragma once
// Everything the two scenes are built from, read and checked once at
// start-up: a bad file stops the game before the first frame with one
// message naming the file and the entry.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presentation/background_content.h"
#include "scenes/content/animation_content.h"
#include "scenes/content/picture_content.h"
#include "scenes/content/network_content.h"
#include "scoreboard/board_names.h"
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
  NameWords boardNames;  // the words of the scores board's names
  uint64_t fingerprint = 0;  // scenes/content/content_fingerprint.h
};

// Reads every content file of `contentDir`; throws std::runtime_error on the first bad one.
std::shared_ptr<const GameContent> LoadGameContent(const std::string& contentDir);

// The same reading in small steps (a file, one picture drawn, one clip
// synthesised), for a host that must hand control back between them, as a
// page does to stay responsive.
class GameContentLoader {
 public:
  explicit GameContentLoader(std::string contentDir);
  GameContentLoader(const GameContentLoader&) = delete;  // the steps refer to its members
  GameContentLoader& operator=(const GameContentLoader&) = delete;
  // Does the next step; true while steps remain. Throws as LoadGameContent.
  bool Step();
  // True once the splash's screen and the pictures it shows are in: the
  // splash scene can be built while the steps go on.
  bool splashReady() const { return splashReady_; }
  // The content being read, once splashReady(): complete only for the splash.
  std::shared_ptr<const GameContent> splashContent() const;
  // The content once every step is done.
  std::shared_ptr<const GameContent> content() const;

 private:
  void QueueSounds(GameContent& content, const std::string& path);
  void RunNext(std::vector<std::function<void()>> steps);  // before every step queued so far

  std::string dir_;
  std::shared_ptr<GameContent> content_;
  std::deque<std::function<void()>> steps_;
  bool splashReady_ = false;
};

// Refuses sounds without a clip for every row of kSoundEffects
// (audio/sound_effects.h), with a clip no row names, or without both note
// sets of the music; `path` is the file named in the message.
void CheckSounds(const SoundContent& sounds, const std::string& path);

}  // namespace snipnet
