#include "scenes/scenes.h"

#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace snipnet {

void RegisterScenes(Engine& engine, const std::string& contentDir) {
  // Read once: a bad file stops start-up here, before the first frame.
  std::shared_ptr<const GameContent> content = LoadGameContent(contentDir);
  engine.RegisterScene(0, [content](Engine& e) { BuildSplashScene(e, *content); });
  engine.RegisterScene(1, [content](Engine& e) { BuildGameScene(e, *content); });
}

}  // namespace snipnet
