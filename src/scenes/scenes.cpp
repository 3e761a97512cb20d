#include "scenes/scenes.h"

#include <stdexcept>

#include "platform/headless/headless_services.h"
#include "platform/text_escape.h"
#include "scenes/content/game_content.h"
#include "scenes/building/game_scene.h"

namespace snipnet {
namespace {

// Builds both scenes once in a scratch engine, so that content that reads
// well but does not fit together (an element the wiring needs is missing, a
// pose names no element) stops start-up too, not the first scene load.
void TrialBuild(const GameContent& content) {
  Engine scratch(MemoryServices());
  BuildSplashScene(scratch, content);
  BuildGameScene(scratch, content);
}

}  // namespace

void RegisterScenes(Engine& engine, const std::string& contentDir) {
  std::shared_ptr<const GameContent> content;
  try {
    content = LoadGameContent(contentDir);
    TrialBuild(*content);
  } catch (const std::runtime_error& e) {
    // Messages quote names from the files: whatever they hold, the start-up message is one line.
    throw std::runtime_error(EscapeControlCharacters(e.what()));
  }
  engine.RegisterScene(0, [content](Engine& e) { BuildSplashScene(e, *content); });
  engine.RegisterScene(1, [content](Engine& e) { BuildGameScene(e, *content); });
}

}  // namespace snipnet
