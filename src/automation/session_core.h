#pragma once
// The state a session runs on: the game, the replay being watched, and the
// input path the commands drive.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/command_line.h"
#include "automation/game_state.h"
#include "automation/state_report.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/headless_store.h"
#include "board_client/board_client.h"
#include "game/game_starts.h"
#include "game/menu.h"
#include "platform/regular_file.h"
#include "playfield/tags.h"
#include "replay/replay_format.h"
#include "replay/replay_verify.h"
#include "replay/replay_viewer.h"
#include "replay/replay_recorder.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet {
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr long kMaxFrames = 10'000'000;
constexpr double kMaxWaitSeconds = 100'000;
constexpr long kMaxSwipeSteps = 10'000;
constexpr size_t kMaxPathBytes = 4096;  // PATH_MAX on Linux

inline nlohmann::json Error(std::string message) { return {{"ok", false}, {"error", std::move(message)}}; }

struct SessionCore {
  std::unique_ptr<EngineHost> ownedEngine;
  std::unique_ptr<ReplayRecorder> ownedRecorder;
  std::unique_ptr<BoardClient> ownedBoard;
  HeadlessDriver headless;
  EngineHost* engine = nullptr;
  EngineHost* liveEngine = nullptr;  // the game; `engine` is the watched one while a replay plays
  FrameDriver* driver = nullptr;
  const ReplayRecorder* recorder = nullptr;
  BoardClient* board = nullptr;
  std::string contentDir;
  bool quit = false;

  // A replay being watched, in an engine of its own with the viewer's controls.
  std::unique_ptr<ReplayViewer> watch;
  std::function<void(WatchedGame)> share;

  void Frames(long n) {
    for (long i = 0; i < n && !engine->quitRequested(); ++i) {
      if (watch) {
        watch->StepFrame(*driver);
        continue;
      }
      driver->Frame(*engine, kFrameSeconds);
      // The game asked to watch a kept game (the lose screen's control): the
      // session plays it, as the window and the page do.
      if (const auto which = liveEngine->app().TakeWatchRequest()) WatchKept(*which);
      if (const auto which = liveEngine->app().TakeShareRequest(); which && share) share(*which);
      if (board) {
        board->Between(*liveEngine, recorder);
        // A board line's game, once fetched, is watched as a kept game is.
        if (std::optional<Replay> fetched = board->TakeGameToWatch()) Watch(std::move(*fetched));
      }
    }
  }

  void WatchKept(WatchedGame which) {
    std::string error;
    if (std::optional<Replay> replay = KeptReplay(liveEngine->prefs(), which, ContentFingerprint(contentDir), error))
      Watch(std::move(*replay));
  }

  void Watch(Replay replay) {
    const std::string dir = contentDir;
    watch = std::make_unique<ReplayViewer>([dir] { return ReplayEngine(dir); }, std::move(replay),
                                           game_starts::kGameScene);
    engine = &watch->engine();
  }

  // While a replay plays, a release answers the viewer's controls, the back
  // key ends the watching and the focus is the watcher's: nothing reaches the
  // watched game but what was recorded.
  void QueuePointer(PointerPhase phase, Vec2 p) {
    if (!watch) {
      engine->QueuePointer(phase, p);
    } else if (phase == PointerPhase::Up) {
      watch->Tap(p);
      // Rewind plays the game again in an engine of its own.
      engine = &watch->engine();
      // The viewer's Back ends the watching; "Play this start" then starts a
      // game of the player's own from the watched game's start.
      if (watch->closeRequested()) {
        const bool challenge = watch->challengeRequested();
        const SceneStart start = watch->replay().start;
        const int score = watch->replay().outcome.score;
        StopWatching();
        if (challenge) game_starts::PlayThisStart(*liveEngine, start, score);
      }
    }
  }
  void QueueBack(bool held) {
    if (!watch) {
      engine->QueueBack(held);
    } else if (held) {
      StopWatching();
    }
  }
  void QueueFocus(bool gained) {
    if (!watch) engine->QueueFocus(gained);
  }

  bool GameInPlay() const {
    const GameObject* canvas = liveEngine->FindWithTag(kCanvasTag);
    const Menu* m = canvas ? canvas->Get<Menu>() : nullptr;
    return m && m->GameInPlay();
  }

  static std::string PathProblem(const std::string& verb, const std::string& path) {
    if (path.empty()) return verb + " takes PATH";
    if (path.find('\0') != std::string::npos) return verb + ": the path holds a NUL byte";
    if (path.size() > kMaxPathBytes)
      return verb + ": the path is " + std::to_string(path.size()) + " bytes long, more than " +
             std::to_string(kMaxPathBytes);
    return {};
  }

  // `replay save PATH`: the game in play, else the last game ended.
  nlohmann::json SaveReplay(const std::string& path) {
    if (std::string problem = PathProblem("replay save", path); !problem.empty()) return Error(problem);
    if (!recorder) return Error("replay save: this session records no games");
    std::optional<Replay> replay = GameInPlay() ? recorder->Current(*liveEngine) : recorder->lastEnded();
    if (!replay) return Error("replay save: no game has been played yet");
    if (std::string error = RegularOrAbsent(path); !error.empty()) return Error("replay save: " + path + " " + error);
    const std::string bytes = EncodeReplay(*replay);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (f && std::fclose(f) != 0) return Error("replay save: " + path + " could not be written");
    if (!written) return Error("replay save: " + path + " could not be written");
    return {{"ok", true}, {"path", path}, {"bytes", bytes.size()}, {"frames", replay->frames},
            {"score", replay->outcome.score}};
  }

  // `replay watch PATH`: plays the replay in an engine of its own, which the
  // frames, the input and the state then go to; `replay stop` returns to the game.
  nlohmann::json WatchReplay(const std::string& path) {
    if (std::string problem = PathProblem("replay watch", path); !problem.empty()) return Error(problem);
    const RegularFileText file = ReadRegularFile(path, kMaxReplayBytes);
    if (!file.error.empty()) return Error("replay watch: " + path + " " + file.error);
    std::string error;
    std::optional<Replay> replay = DecodeReplay(file.text, ContentFingerprint(contentDir), error);
    if (!replay) return Error("replay watch: " + error);
    const long frames = replay->frames;
    const int score = replay->outcome.score;
    Watch(std::move(*replay));
    return {{"ok", true}, {"frames", frames}, {"score", score}};
  }

  nlohmann::json StopWatching() {
    if (!watch) return Error("replay stop: no replay is being watched");
    engine = liveEngine;
    watch.reset();
    return {{"ok", true}};
  }

  nlohmann::json Clocks() const {
    const Time& t = engine->time();
    return {{"ok", true}, {"realTime", t.realTime()}, {"gameTime", t.gameTime()}, {"frame", t.frame()}};
  }

  std::optional<Vec2> Pixel(const CommandLine& cmd, size_t first, std::string& error) const {
    // Pixels 0 .. w-1 lie on a screen w pixels wide; x = w is just off it.
    const auto x = cmd.Number(first, 0, engine->camera().pixelWidth(), false, error);
    if (!x) return std::nullopt;
    const auto y = cmd.Number(first + 1, 0, engine->camera().pixelHeight(), false, error);
    if (!y) return std::nullopt;
    return Vec2{float(*x), float(*y)};
  }

  nlohmann::json Pointer(PointerPhase phase, const CommandLine& cmd) {
    std::string error;
    if (cmd.argumentCount() != 2) return Error(cmd.verb() + " takes X Y");
    const auto p = Pixel(cmd, 0, error);
    if (!p) return Error(error);
    QueuePointer(phase, *p);
    Frames(1);
    return Clocks();
  }

  void Tap(Vec2 p) {
    QueuePointer(PointerPhase::Down, p);
    Frames(1);
    QueuePointer(PointerPhase::Up, p);
    Frames(1);
  }

  nlohmann::json Swipe(const CommandLine& cmd) {
    std::string error;
    if (cmd.argumentCount() != 4 && cmd.argumentCount() != 5) return Error("swipe takes X1 Y1 X2 Y2 [STEPS]");
    const auto a = Pixel(cmd, 0, error);
    if (!a) return Error(error);
    const auto b = Pixel(cmd, 2, error);
    if (!b) return Error(error);
    long steps = 8;
    if (cmd.argumentCount() == 5) {
      const auto s = cmd.Whole(4, 1, kMaxSwipeSteps, error);
      if (!s) return Error(error);
      steps = *s;
    }
    QueuePointer(PointerPhase::Down, *a);
    Frames(1);
    for (long i = 1; i <= steps; ++i) {
      const float k = float(i) / float(steps);
      QueuePointer(PointerPhase::Move, *a + (*b - *a) * k);
      Frames(1);
    }
    QueuePointer(PointerPhase::Up, *b);
    Frames(1);
    return Clocks();
  }

  nlohmann::json Press(const CommandLine& cmd) {
    if (cmd.argumentCount() != 1) return Error("press takes NAME");
    const std::string& name = cmd.argument(0);
    GameObject* control = engine->FindByName(name);
    const UiRect* rect = control ? control->Get<UiRect>() : nullptr;
    if (!rect) return Error("no control named " + Echo(name));
    if (!control->activeInHierarchy()) return Error("'" + name + "' is hidden");
    const Vec2 centre = engine->camera().WorldToScreen(rect->WorldCenter());
    if (centre.x < 0 || centre.y < 0 || centre.x > engine->camera().pixelWidth() ||
        centre.y > engine->camera().pixelHeight())
      return Error("'" + name + "' is off screen");
    if (watch) {
      Tap(centre);
      return Clocks();
    }
    if (engine->PressTargetAt(centre) != control) {
      GameObject* top = engine->RaycastAt(centre);
      for (GameObject* o = top; o; o = o->parent())
        if (o == control) return Error("'" + name + "' does not take presses");
      while (top && top->name().empty()) top = top->parent();
      return Error("'" + name + "' is covered by " + (top ? "'" + top->name() + "'" : "something unnamed"));
    }
    Tap(centre);
    return Clocks();
  }

  nlohmann::json Screenshot(const std::string& path) {
    // A file name ends at a NUL: the file written would not be the one asked for.
    if (std::string problem = PathProblem("screenshot", path); !problem.empty()) return Error(problem);
    // A FIFO would stop the game until someone reads it, and /dev/stdout would
    // put the picture into the answers: only a file or a new name is written.
    std::string error = RegularOrAbsent(path);
    if (!error.empty()) return Error("screenshot: " + path + " " + error);
    if (!driver->Screenshot(path, error)) return Error(error);
    return {{"ok", true}, {"path", path}};
  }

  nlohmann::json Run(const CommandLine& cmd) {
    if (cmd.empty()) return Error("empty command");
    const std::string& v = cmd.verb();
    std::string error;
    if (v == "frames") {
      if (cmd.argumentCount() != 1) return Error("frames takes N");
      const auto n = cmd.Whole(0, 0, kMaxFrames, error);
      if (!n) return Error(error);
      Frames(*n);
      return Clocks();
    }
    if (v == "wait") {
      if (cmd.argumentCount() != 1) return Error("wait takes S");
      const auto s = cmd.Number(0, 0, kMaxWaitSeconds, error);
      if (!s) return Error(error);
      Frames(long(std::ceil(*s / kFrameSeconds - 1e-6)));
      return Clocks();
    }
    if (v == "down") return Pointer(PointerPhase::Down, cmd);
    if (v == "move") return Pointer(PointerPhase::Move, cmd);
    if (v == "up") return Pointer(PointerPhase::Up, cmd);
    if (v == "tap") {
      if (cmd.argumentCount() != 2) return Error("tap takes X Y");
      const auto p = Pixel(cmd, 0, error);
      if (!p) return Error(error);
      Tap(*p);
      return Clocks();
    }
    if (v == "swipe") return Swipe(cmd);
    if (v == "press") return Press(cmd);
    if (v == "key") {
      if (cmd.argumentCount() != 2 || cmd.argument(0) != "back" ||
          (cmd.argument(1) != "down" && cmd.argument(1) != "up"))
        return Error("key takes 'back down' or 'back up'");
      QueueBack(cmd.argument(1) == "down");
      Frames(1);
      return Clocks();
    }
    if (v == "focus") {
      if (cmd.argumentCount() != 1 || (cmd.argument(0) != "lost" && cmd.argument(0) != "gained"))
        return Error("focus takes 'lost' or 'gained'");
      QueueFocus(cmd.argument(0) == "gained");
      Frames(1);
      return Clocks();
    }
    if (cmd.argumentCount() == 0) {
      if (v == "state") {
        nlohmann::json s = EngineState(*engine);
        AddGameState(*engine, s);
        return s;
      }
      if (v == "prefs") return PrefsReport(engine->prefs());
      if (v == "sounds") return SoundsReport(engine->TakeSounds());
      if (v == "effects") return EffectsReport(*engine, engine->effects().TakeEvents());
      if (v == "reminders") return RemindersReport(engine->notifications());
      if (v == "quit") {
        quit = true;
        return {{"ok", true}};
      }
    }
    if (v == "screenshot") return Screenshot(cmd.rest());
    if (v == "replay") {
      const std::string& what = cmd.argumentCount() > 0 ? cmd.argument(0) : std::string();
      if (what == "stop" && cmd.argumentCount() == 1) return StopWatching();
      const std::string rest = cmd.rest();
      const size_t space = rest.find(' ');
      const std::string path = space == std::string::npos ? std::string() : rest.substr(space + 1);
      if (what == "save") return SaveReplay(path);
      if (what == "watch") return WatchReplay(path);
      return Error("replay takes 'save PATH', 'watch PATH' or 'stop'");
    }
    if (v == "state" || v == "prefs" || v == "sounds" || v == "effects" || v == "reminders" || v == "quit")
      return Error(v + " takes no arguments");
    return Error("unknown command " + Echo(v));
  }
};

}  // namespace snipnet
