#include "automation/session.h"

#include <iostream>

#include "automation/command_line.h"
#include "automation/commands.h"
#include "automation/session_core.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/headless_store.h"
#include "game/game_starts.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet {

struct AutomationSession::Impl : SessionCore {};

AutomationSession::AutomationSession(const SessionOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->ownedEngine = std::make_unique<EngineHost>(HeadlessServices(options.prefsPath, std::cerr), options.seed);
  impl_->engine = impl_->liveEngine = impl_->ownedEngine.get();
  impl_->contentDir = options.contentDir.empty() ? SNIPNET_CONTENT_DIR : options.contentDir;
  impl_->ownedRecorder = std::make_unique<ReplayRecorder>(ContentFingerprint(impl_->contentDir), game_starts::kGameScene);
  impl_->recorder = impl_->ownedRecorder.get();
  impl_->engine->SetInputTap(impl_->ownedRecorder.get());
  if (options.date) impl_->engine->app().FixDate(*options.date);
  impl_->driver = &impl_->headless;
  impl_->engine->SetScreenSize(options.width, options.height);
  impl_->engine->RecordSounds(true);
  impl_->engine->effects().Record(true);
  impl_->ownedBoard = std::make_unique<BoardClient>(options.board ? options.board() : nullptr,
                                                    ContentFingerprint(impl_->contentDir));
  impl_->board = impl_->ownedBoard.get();
  RegisterScenes(*impl_->engine, impl_->contentDir);
  impl_->engine->LoadScene(0);
  impl_->driver->Frame(*impl_->engine, 0);  // the splash scene is there from the first command on
}

AutomationSession::AutomationSession(EngineHost& engine, FrameDriver& driver, const ReplayRecorder* recorder,
                                     std::string contentDir, BoardClient* board)
    : impl_(std::make_unique<Impl>()) {
  impl_->engine = impl_->liveEngine = &engine;
  impl_->recorder = recorder;
  impl_->board = board;
  impl_->contentDir = contentDir.empty() ? SNIPNET_CONTENT_DIR : std::move(contentDir);
  impl_->driver = &driver;
  engine.RecordSounds(true);
  engine.effects().Record(true);
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
AutomationSession::~AutomationSession() = default;

nlohmann::json AutomationSession::Command(const std::string& line) {
  try {
    const Camera& camera = impl_->engine->camera();
    std::string error;
    const std::optional<ParsedCommand> command = ParseCommand(
        AutomationCommands(), CommandLine(line), {double(camera.pixelWidth()), double(camera.pixelHeight())}, error);
    if (!command) return ErrorAnswer(error);
    return command->row->handler(*impl_, command->arguments);
  } catch (const std::exception& e) {
    return ErrorAnswer(std::string("command failed: ") + e.what());
  }
}

// Either the quit command or the game itself can end the session.
bool AutomationSession::quitRequested() const { return impl_->quit || impl_->engine->quitRequested(); }

EngineHost& AutomationSession::engine() { return *impl_->liveEngine; }

void AutomationSession::OnShare(std::function<void(WatchedGame)> share) { impl_->share = std::move(share); }

}  // namespace snipnet
