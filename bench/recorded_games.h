#pragma once
// Games of the real game scene played by the careful bot (careful_bot.h) with
// the recorder at the host's input boundary, as the program records them: the
// replays the benchmarks that check or store games start from.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "automation/session.h"
#include "backends/headless/headless_driver.h"
#include "backends/headless/headless_services.h"
#include "backends/headless/headless_store.h"
#include "careful_bot.h"
#include "game/game_starts.h"
#include "game/menu.h"
#include "keys/pref_keys.h"
#include "platform/engine_host.h"
#include "playfield/lines.h"
#include "replay/replay_format.h"
#include "replay/replay_recorder.h"
#include "scenes/content/content_fingerprint.h"
#include "scenes/scenes.h"

namespace snipnet::bench {

inline constexpr long kFiveMinutes = 5 * 60 * 60;  // frames
// The careful player keeps a quarter unit beyond a node's radius and its drift
// foreseen: at a tenth, some of its games ended on a node that turned.
inline constexpr Player kCareful{0.5, true, true, 0.25f, 3};
inline constexpr uint32_t kMostSeeds = 8;

inline double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The real game scenes over an empty store in memory, holding a returning
// player's values, with a recorder at the host's input boundary from the first
// scene load on, as the program sets one; in a game from a press of Play.
struct RecordedEngine {
  std::ostringstream storeMessages;
  EngineHost engine;
  HeadlessDriver driver;
  ReplayRecorder recorder;
  std::unique_ptr<AutomationSession> session;

  RecordedEngine(const std::string& contentDir, uint32_t seed)
      : engine(HeadlessServices(":memory:", storeMessages), seed),
        recorder(ContentFingerprint(contentDir), game_starts::kGameScene) {
    engine.prefs().SetInt(pref_keys::kVersion, pref_keys::kCurrentVersion);
    engine.prefs().SetString(pref_keys::kTeach, pref_keys::kFalse);
    engine.prefs().SetString(pref_keys::kFirstGame, pref_keys::kFalse);
    engine.prefs().SetInt(pref_keys::kDay, HeadlessAppServices().DayOfYear());
    engine.SetScreenSize(kBotWidth, kBotHeight);
    engine.SetInputTap(&recorder);
    RegisterScenes(engine, contentDir);
    engine.LoadScene(0);
    driver.Frame(engine, 0);
    session = std::make_unique<AutomationSession>(engine, driver, &recorder, contentDir);
    Expect("wait 3.6");
    Expect("press play");
    Expect("wait 0.5");
  }

  void Expect(const std::string& command) {
    const nlohmann::json answer = session->Command(command);
    if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer.dump());
  }
  Lines& lines() {
    GameObject* root = engine.FindWithTag("Graphs");
    Lines* l = root ? root->Get<Lines>() : nullptr;
    if (!l) throw std::runtime_error("no network in the game scene");
    return *l;
  }
  size_t segments() { return lines().lineRendererIds.size(); }
  int score() { return engine.FindWithTag("Canvas")->Get<Menu>()->count; }
  long frames() const {
    const std::optional<Replay> r = recorder.Current(engine);
    return r ? r->frames : 0;
  }
};

struct RecordedGame {
  std::string contentDir;
  std::string bytes;
  Replay replay;
  size_t segments = 0;  // at the end
  int score = 0;
  int swipes = 0;
  bool lost = false;
  uint32_t seed = 0;
};

// The bot plays one game from its scene load for `length` frames, or until it
// touches a node, cutting until the network has `growTo` segments and then
// only waiting.
inline RecordedGame PlayRecorded(const std::string& contentDir, const Player& player, size_t growTo, uint32_t seed,
                                 long length = kFiveMinutes) {
  const auto start = std::chrono::steady_clock::now();
  RecordedEngine game(contentDir, seed);
  CarefulBot bot(*game.session, player, seed);
  constexpr long kLongestTurn = 120;  // a turn's frames, and more
  while (bot.inGame() && game.frames() < length - kLongestTurn) {
    const long before = game.frames();
    if (game.segments() < growTo)
      bot.Turn();
    else
      bot.Wait("wait 1");
    if (game.frames() == before) throw std::runtime_error("the game runs no more frames");
  }
  if (bot.inGame()) bot.Wait("frames " + std::to_string(length - game.frames()));
  RecordedGame out;
  out.contentDir = contentDir;
  out.lost = !bot.inGame();
  std::optional<Replay> replay = out.lost ? game.recorder.lastEnded() : game.recorder.Current(game.engine);
  if (!replay) throw std::runtime_error("the recorder kept no game");
  out.replay = std::move(*replay);
  out.bytes = EncodeReplay(out.replay);
  out.segments = game.segments();
  out.score = game.score();
  out.swipes = bot.swipes();
  out.seed = seed;
  std::printf("played seed %u: %ld frames, %zu segments, score %d, %d swipes, %d resumes from pause, %s, %zu bytes "
              "(%.1f s)\n",
              seed, out.replay.frames, out.segments, out.score, out.swipes, bot.resumes(),
              out.lost ? "lost" : "in play", out.bytes.size(), Seconds(start));
  return out;
}

// The first of the careful bot's games that lasts `length` frames and reaches
// `growTo` segments (else the longest), played once for every benchmark of the
// program that needs it.
inline const RecordedGame& CarefulGame(const std::string& contentDir, size_t growTo, long length = kFiveMinutes) {
  static std::map<std::tuple<std::string, size_t, long>, RecordedGame> games;
  const auto key = std::make_tuple(contentDir, growTo, length);
  if (const auto it = games.find(key); it != games.end()) return it->second;
  RecordedGame best;
  for (uint32_t seed = 1; seed <= kMostSeeds; ++seed) {
    RecordedGame game = PlayRecorded(contentDir, kCareful, growTo, seed, length);
    const bool done = !game.lost && (growTo == SIZE_MAX || game.segments >= growTo);
    if (done || game.replay.frames > best.replay.frames) best = std::move(game);
    if (done) break;
  }
  return games.emplace(key, std::move(best)).first->second;
}

}  // namespace snipnet::bench
