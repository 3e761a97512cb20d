#pragma once
#include <memory>
#include <string>

#include "platform/engine_host.h"

namespace snipnet {

// Registers the splash scene (build index 0) and the game scene (build index 1),
// built from the content folder.
void RegisterScenes(EngineHost& engine, const std::string& contentDir);

struct GameContent;
class GameContentLoader;

// The game scene: its behaviours and screens built, then wired. (The splash
// needs no wiring: scenes/building/game_scene.h builds it.)
void BuildGameScene(Engine& engine, const GameContent& content);

// The same in steps, for a host that hands control back between them (the
// page, so that no single task blocks the browser): each Step() reads part of
// the content or trial-builds the scenes, and throws as RegisterScenes does.
class SceneRegistration {
 public:
  explicit SceneRegistration(const std::string& contentDir);
  ~SceneRegistration();
  SceneRegistration(const SceneRegistration&) = delete;
  SceneRegistration& operator=(const SceneRegistration&) = delete;

  // Does the next part; true while parts remain.
  bool Step();
  // Once every step is done: registers both scenes with `engine`.
  void Register(EngineHost& engine) const;

  // For a host that shows the splash while the rest is read: true once the
  // splash scene can be built.
  bool SplashReady() const { return splashTried_; }
  // Once SplashReady(): registers both scenes with `engine`, the game scene
  // with a builder that first does the steps left, so that it is built from
  // the whole content however early it is loaded. `engine` must not outlive
  // this registration.
  void RegisterSplashFirst(EngineHost& engine);

 private:
  std::unique_ptr<GameContentLoader> loader_;
  std::shared_ptr<const GameContent> content_;  // once read and trial-built
  bool splashTried_ = false;
};

}  // namespace snipnet
