#include "automation/session_core.h"

#include "game/game_starts.h"
#include "game/menu.h"
#include "playfield/tags.h"
#include "replay/replay_verify.h"
#include "scenes/content/content_fingerprint.h"

namespace snipnet {

nlohmann::json ErrorAnswer(std::string message) { return {{"ok", false}, {"error", std::move(message)}}; }

void SessionCore::Frames(long n) {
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

void SessionCore::WatchKept(WatchedGame which) {
  std::string error;
  if (std::optional<Replay> replay = KeptReplay(liveEngine->prefs(), which, ContentFingerprint(contentDir), error))
    Watch(std::move(*replay));
}

void SessionCore::Watch(Replay replay) {
  const std::string dir = contentDir;
  watch = std::make_unique<ReplayViewer>([dir] { return ReplayEngine(dir); }, std::move(replay),
                                         game_starts::kGameScene);
  engine = &watch->engine();
}

void SessionCore::QueuePointer(PointerPhase phase, Vec2 p) {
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

void SessionCore::QueueBack(bool held) {
  if (!watch) {
    engine->QueueBack(held);
  } else if (held) {
    StopWatching();
  }
}

void SessionCore::QueueFocus(bool gained) {
  if (!watch) engine->QueueFocus(gained);
}

void SessionCore::Tap(Vec2 p) {
  QueuePointer(PointerPhase::Down, p);
  Frames(1);
  QueuePointer(PointerPhase::Up, p);
  Frames(1);
}

bool SessionCore::GameInPlay() const {
  const GameObject* canvas = liveEngine->FindWithTag(kCanvasTag);
  const Menu* m = canvas ? canvas->Get<Menu>() : nullptr;
  return m && m->GameInPlay();
}

nlohmann::json SessionCore::StopWatching() {
  if (!watch) return ErrorAnswer("replay stop: no replay is being watched");
  engine = liveEngine;
  watch.reset();
  return {{"ok", true}};
}

nlohmann::json SessionCore::Clocks() const {
  const Time& t = engine->time();
  return {{"ok", true}, {"realTime", t.realTime()}, {"gameTime", t.gameTime()}, {"frame", t.frame()}};
}

}  // namespace snipnet
