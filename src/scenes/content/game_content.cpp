#include "scenes/content/game_content.h"

#include <algorithm>
#include <stdexcept>

#include "scenes/content/background_reader.h"
#include "scenes/content/theme_reader.h"

namespace snipnet {

const std::vector<std::string>& EffectClipNames() {
  static const std::vector<std::string> kNames{"changeSound", "errorEndGame", "cutSound", "coinCollectSound",
                                               "butActive",   "buy",          "newLevel", "prlose"};
  return kNames;
}

namespace {

constexpr size_t kNotesPerSet = 24;  // the chord table numbers 24 clips per set

void CheckSounds(const SoundContent& sounds, const std::string& path) {
  for (const auto& name : EffectClipNames())
    if (!sounds.clips.count(name))
      throw std::runtime_error("content file " + path + ": clips: the effect \"" + name + "\" is missing");
  for (const char* set : {"notes", "notesBackground"}) {
    auto it = sounds.noteSets.find(set);
    if (it == sounds.noteSets.end() || it->second.size() < kNotesPerSet)
      throw std::runtime_error("content file " + path + ": noteSets: \"" + std::string(set) +
                               "\" needs at least 24 clips");
  }
  // A clip no one plays is a misspelt name: refused like an unknown key.
  const auto& effects = EffectClipNames();
  for (const auto& [name, clip] : sounds.clips)
    if (std::find(effects.begin(), effects.end(), name) == effects.end())
      throw std::runtime_error("content file " + path + ": clips." + name + ": no effect is called so");
  for (const auto& [name, clips] : sounds.noteSets)
    if (name != "notes" && name != "notesBackground")
      throw std::runtime_error("content file " + path + ": noteSets." + name +
                               ": expected \"notes\" or \"notesBackground\"");
}

void CheckThemes(const ThemeCatalog& themes, const std::string& path) {
  if (themes.colors.empty()) throw std::runtime_error("content file " + path + ": themes: the list is empty");
  if (themes.sales.size() + 1 != themes.colors.size())
    throw std::runtime_error("content file " + path + ": every theme but the first needs a price");
}

}  // namespace

std::shared_ptr<const GameContent> LoadGameContent(const std::string& dir) {
  auto content = std::make_shared<GameContent>();
  content->pictures = LoadPictures(dir + "/pictures.json");
  const std::string soundsPath = dir + "/sounds.json";
  content->sounds = LoadSounds(soundsPath);
  CheckSounds(content->sounds, soundsPath);
  content->screens = LoadScreenContent(dir + "/ui");
  content->splash = LoadSplashContent(dir + "/ui/splash.json");
  content->animations = LoadAnimationContent(dir + "/animations.json");
  const std::string themesPath = dir + "/themes.json";
  content->themes = LoadThemeCatalog(themesPath);
  CheckThemes(content->themes, themesPath);
  content->network = LoadNetworkContent(dir + "/network.json");
  content->background = LoadBackgroundContent(dir + "/background.json");
  content->settings = LoadSceneSettings(dir + "/game.json");
  return content;
}

}  // namespace snipnet
