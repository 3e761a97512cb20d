#include <iostream>
#include <string>

#include "app_modes.h"
#include "automation/command_stream.h"
#include "automation/session.h"
#include "backends/headless/headless_store.h"
#include "board_client/board_client.h"
#include "content_folder.h"
#include "sharing.h"
#include "desktop_services.h"
#include "game/game_starts.h"
#include "replay/replay_recorder.h"
#include "scenes/content/content_fingerprint.h"
#include "targets/desktop/window_game.h"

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
  DesktopWindowOptions windowOptions = GameWindowOptions(options, "Snipnet");
  windowOptions.fitDisplay = false;  // a script's pixels are those of the screen it names
  windowOptions.playerInput = false;  // the script is the only player
  ReplayRecorder recorder(ContentFingerprint(content), game_starts::kGameScene);
  // Each frame drawn, so screenshots show it, and paced so that what plays is heard in time.
  ScriptedWindowGame game(windowOptions, DesktopServices(options), SeedFor(options), content,
                          WindowFrameDriver::Pace::WallClock, &recorder);
  BoardClient board(BoardHttp(options), ContentFingerprint(content));
  AutomationSession session(game.engine(), game.driver(), &recorder, content, &board);
  session.OnShare([&](WatchedGame which) { ShareKeptGame(game.window(), game.engine(), which, content); });
  return Answer(session);
}

}  // namespace snipnet
