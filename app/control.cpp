#include <iostream>
#include <string>

#include "app_modes.h"
#include "automation/command_stream.h"
#include "automation/session.h"
#include "backends/desktop/desktop_window.h"
#include "backends/desktop/window_frame_driver.h"
#include "backends/headless/headless_store.h"
#include "board_client/board_client.h"
#include "content_folder.h"
#include "sharing.h"
#include "desktop_services.h"
#include "game/game_starts.h"
#include "platform/engine_host.h"
#include "replay/replay_recorder.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet {
namespace {

int Answer(AutomationSession& session) {
  AnswerCommands(session, std::cin, std::cout);
  return 0;
}

}  // namespace

int RunControl(const Options& options) {
  const std::string content = ContentFolder(options);
  if (options.headless) {
    SessionOptions s;
    s.prefsPath = StorePath(options);
    s.width = options.width;
    s.height = options.height;
    s.seed = SeedFor(options);
    s.contentDir = content;
    s.date = options.date;
    s.board = [&options] { return BoardHttp(options); };
    AutomationSession session(s);
    return Answer(session);
  }
  DesktopWindowOptions windowOptions{"Snipnet", options.width, options.height, true};
  windowOptions.playerInput = false;  // the script is the only player
  DesktopWindow window(windowOptions);
  EngineHost engine(DesktopServices(options), SeedFor(options));
  ReplayRecorder recorder(ContentFingerprint(content), game_starts::kGameScene);
  engine.SetInputTap(&recorder);
  engine.SetScreenSize(window.screenWidth(), window.screenHeight());
  RegisterScenes(engine, content);
  // Each frame drawn, so screenshots show it, and paced so that what plays is heard in time.
  WindowFrameDriver driver(window, WindowFrameDriver::Pace::WallClock, &engine);
  engine.LoadScene(0);
  driver.Frame(engine, 0);
  BoardClient board(BoardHttp(options), ContentFingerprint(content));
  AutomationSession session(engine, driver, &recorder, content, &board);
  session.OnShare([&](WatchedGame which) { ShareKeptGame(window, engine, which, content); });
  return Answer(session);
}

}  // namespace snipnet
