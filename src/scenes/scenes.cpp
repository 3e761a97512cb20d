#include "scenes/scenes.h"

#include <stdexcept>

#include "backends/headless/headless_services.h"
#include "platform/text_escape.h"
#include "scenes/building/game_scene.h"
#include "scenes/content/game_content.h"
#include "scenes/wiring/game_actions.h"
#include "scenes/wiring/game_wiring.h"

namespace snipnet {
namespace {

// Builds a scene once in a scratch engine, so that content that reads well
// but does not fit together (an element the wiring needs is missing, a pose
// names no element) stops start-up too, not the scene's first load.
template <typename Build>
void TrialBuild(const GameContent& content, Build build) {
  EngineHost scratch(MemoryServices());
  build(scratch, content);
}

void RegisterSplash(EngineHost& engine, std::shared_ptr<const GameContent> content) {
  engine.RegisterScene(0, [content = std::move(content)](Engine& e) { BuildSplashScene(e, *content); });
}

}  // namespace

void BuildGameScene(Engine& engine, const GameContent& content) {
  SceneParts parts = BuildGameBehaviours(engine, content);
  UiIndex ui;
  BuildGameScreens(engine, content,
                   GameActions(parts, int(content.themes.colors.size()), content.screens.boardList.rows), parts, ui);
  WireGameScene(parts, ui, content);
}

void RegisterScenes(EngineHost& engine, const std::string& contentDir) {
  SceneRegistration registration(contentDir);
  while (registration.Step()) {
  }
  registration.Register(engine);
}

SceneRegistration::SceneRegistration(const std::string& contentDir)
    : loader_(std::make_unique<GameContentLoader>(contentDir)) {}

SceneRegistration::~SceneRegistration() = default;

bool SceneRegistration::Step() {
  if (content_) return false;
  try {
    const bool more = loader_->Step();
    if (!splashTried_ && loader_->splashReady()) {
      TrialBuild(*loader_->splashContent(), BuildSplashScene);
      splashTried_ = true;
    }
    if (more) return true;
    TrialBuild(*loader_->content(), BuildGameScene);
    content_ = loader_->content();
    return false;
  } catch (const std::runtime_error& e) {
    // Messages quote names from the files: whatever they hold, the start-up message is one line.
    throw std::runtime_error(EscapeControlCharacters(e.what()));
  }
}

void SceneRegistration::Register(EngineHost& engine) const {
  if (!content_) throw std::logic_error("the scenes are registered before their content is read");
  const std::shared_ptr<const GameContent> content = content_;
  RegisterSplash(engine, content);
  engine.RegisterScene(1, [content](Engine& e) { BuildGameScene(e, *content); });
}

void SceneRegistration::RegisterSplashFirst(EngineHost& engine) {
  RegisterSplash(engine, loader_->splashContent());
  engine.RegisterScene(1, [this](Engine& e) {
    while (Step()) {
    }
    BuildGameScene(e, *content_);
  });
}

}  // namespace snipnet
