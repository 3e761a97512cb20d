/*
 * Loads a directory of content files into one shared GameContent by working through a deque of
 * closures, one per call of Step(). A step that reads recipes learns only then how much work
 * follows, so it puts the drawing or synthesising steps at the front of the deque, ahead of the
 * files still to come. Every step writes into the same object, which splashContent() hands out
 * part-way and content() once the deque is empty. A bad file surfaces as an exception out of
 * Step(), and LoadGameContent simply runs the steps in a loop.
 */
#include "scenes/content/game_content.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>

#include "audio/sound_effects.h"
#include "scenes/content/background_reader.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/content/name_words_reader.h"
#include "scenes/content/theme_reader.h"

namespace snipnet {

// Compares both ways, effects against clips and clips against effects, so content that passes has
// exactly the clip names kSoundEffects uses. A note set may hold more than the minimum: 23 clips
// are refused, 24 or 30 pass.
void CheckSounds(const SoundContent& sounds, const std::string& path) {
  constexpr size_t kNotesPerSet = 24;  // the chord table numbers 24 clips per set
  for (const SoundEffect& effect : kSoundEffects)
    if (!sounds.clips.count(std::string(effect.clip)))
      throw std::runtime_error("content file " + path + ": clips: the effect \"" + std::string(effect.clip) +
                               "\" is missing");
  for (const char* set : {"notes", "notesBackground"}) {
    auto it = sounds.noteSets.find(set);
    if (it == sounds.noteSets.end() || it->second.size() < kNotesPerSet)
      throw std::runtime_error("content file " + path + ": noteSets: \"" + std::string(set) +
                               "\" needs at least 24 clips");
  }
  // A clip no one plays is a misspelt name: refused like an unknown key.
  for (const auto& clip : sounds.clips) {
    const std::string& name = clip.first;  // a binding of its own: the web's compiler captures no structured one
    if (std::none_of(kSoundEffects.begin(), kSoundEffects.end(),
                     [&name](const SoundEffect& effect) { return effect.clip == name; }))
      throw std::runtime_error("content file " + path + ": clips." + name + ": no effect is called so");
  }
  for (const auto& [name, clips] : sounds.noteSets)
    if (name != "notes" && name != "notesBackground")
      throw std::runtime_error("content file " + path + ": noteSets." + name +
                               ": expected \"notes\" or \"notesBackground\"");
}

namespace {

// The pictures an element and its children show.
void AddPictureNames(const UiElementSpec& element, std::set<std::string>& names) {
  // An empty name means the element shows no picture. The set drops repeats, and the walk reaches
  // nested children at every level.
  if (!element.picture.empty()) names.insert(element.picture);
  for (const auto& child : element.children) AddPictureNames(child, names);
}

// The first theme has no price, so five themes need four entries in sales. The empty list is
// tested first because 0 themes would otherwise fail the count with a message about prices.
void CheckThemes(const ThemeCatalog& themes, const std::string& path) {
  if (themes.colors.empty()) throw std::runtime_error("content file " + path + ": themes: the list is empty");
  if (themes.sales.size() + 1 != themes.colors.size())
    throw std::runtime_error("content file " + path + ": every theme but the first needs a price");
}

}  // namespace

// The steps in reading order: the splash's screen and the pictures it shows
// first, so that a host can show the splash while the rest is read. Drawing
// each picture and synthesising each clip is a step of its own, run once
// their recipes are read and before the next file.
GameContentLoader::GameContentLoader(std::string contentDir)
    : dir_(std::move(contentDir)), content_(std::make_shared<GameContent>()) {
  // The lambdas capture these references by reference, which binds them to the members themselves
  // and not to the local names, so the steps stay valid after the constructor returns.
  GameContent& content = *content_;
  const std::string& dir = dir_;
  steps_.push_back([&content, &dir] { content.splash = LoadSplashContent(dir + "/ui/splash.json"); });
  steps_.push_back([this, &content, &dir] {
    std::set<std::string> shown;
    for (const auto& element : content.splash.elements) AddPictureNames(element, shown);
    std::vector<std::function<void()>> splashDraws, laterDraws;
    for (auto& recipe : ReadPictureRecipes(dir + "/pictures.json")) {
      // The lookup must come before the recipe is moved into its step on the next line.
      auto& draws = shown.count(recipe.name) ? splashDraws : laterDraws;
      draws.push_back([&content, recipe = std::move(recipe)] { AddPicture(content.pictures, recipe); });
    }
    // The flag is a step between the two groups: with recipes A, B, C and only B on the splash,
    // the order is B, flag, A, C.
    splashDraws.push_back([this] { splashReady_ = true; });
    splashDraws.insert(splashDraws.end(), std::make_move_iterator(laterDraws.begin()),
                       std::make_move_iterator(laterDraws.end()));
    RunNext(std::move(splashDraws));
  });
  steps_.push_back([this, &content, &dir] { QueueSounds(content, dir + "/sounds.json"); });
  steps_.push_back([&content, &dir] {
    content.screens = LoadScreenContent(dir + "/ui");
    content.animations = LoadAnimationContent(dir + "/animations.json");
    const std::string themesPath = dir + "/themes.json";
    content.themes = LoadThemeCatalog(themesPath);
    CheckThemes(content.themes, themesPath);
    content.network = LoadNetworkContent(dir + "/network.json");
    content.background = LoadBackgroundContent(dir + "/background.json");
    content.settings = LoadSceneSettings(dir + "/game.json");
    content.boardNames = LoadNameWords(dir + "/board.json");
    content.fingerprint = ContentFingerprint(dir);
  });
}

void GameContentLoader::QueueSounds(GameContent& content, const std::string& path) {
  // Shared because the steps outlive this call: each holds a reference to a clip or set inside the
  // recipes, and its copy of the pointer keeps them alive.
  auto recipes = std::make_shared<const SoundRecipes>(ReadSoundRecipes(path));
  SoundContent& sounds = content.sounds;
  std::vector<std::function<void()>> synths;
  for (const auto& clip : recipes->clips)
    synths.push_back([&sounds, &clip, recipes] { sounds.clips[clip.name] = SynthesizeEffect(clip); });
  for (const auto& set : recipes->noteSets) {
    sounds.noteSets[set.name];  // a set of no clips is there, and refused by the check
    // Notes are appended, so a clip's index in its set is right only while these steps run in
    // order of i.
    for (int i = 0; i < set.count; ++i)
      synths.push_back([&sounds, &set, i, recipes] { sounds.noteSets[set.name].push_back(SynthesizeNote(set, i)); });
  }
  // Last of the batch, since the check needs every clip and note in place.
  synths.push_back([&sounds, path] { CheckSounds(sounds, path); });
  RunNext(std::move(synths));
}

// Inserts the batch as a block, keeping its own order: with the themes step waiting, clips 1 and 2
// and the check give clip 1, clip 2, check, themes.
void GameContentLoader::RunNext(std::vector<std::function<void()>> steps) {
  steps_.insert(steps_.begin(), std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
}

bool GameContentLoader::Step() {
  if (steps_.empty()) return false;
  // Taken out of the deque before it runs, because the step may itself insert at the front;
  // popping afterwards would then remove one of the new steps.
  const std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  step();
  return !steps_.empty();
}

std::shared_ptr<const GameContent> GameContentLoader::splashContent() const {
  if (!splashReady_) throw std::logic_error("the splash's content is not read yet");
  return content_;
}

std::shared_ptr<const GameContent> GameContentLoader::content() const {
  if (!steps_.empty()) throw std::logic_error("the game content is not read yet");
  return content_;
}

std::shared_ptr<const GameContent> LoadGameContent(const std::string& dir) {
  GameContentLoader loader(dir);
  while (loader.Step()) {
  }
  return loader.content();
}

}  // namespace snipnet
