// What a careful player earns: a bot plays whole games through the automation
// interface, as a player would, and the coins banked per minute of game time
// set the theme prices. Each turn it reads `state`, swipes over a coin when
// one lies clear of every node, otherwise takes the swipe that crosses the
// most segments while keeping clear of the nodes, then pauses as a player
// does between swipes. When the network is too dense for a clear swipe it
// waits for the drift to open one, and at last takes the least risky swipe.
//
// Two players: one goes for every coin it can reach safely, the other only
// cuts and takes the coins its cuts happen to cross.
//
// Counters: coins_per_min (banked coins over game minutes, all games),
// score (mean per game), game_s (mean game length in game seconds), coins
// (mean per game).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>
#include <random>
#include <string>

#include "../tests/automation/swipe_planner.h"
#include "automation/session.h"
#include "backends/store/sqlite/open_store.h"

namespace snipnet {
namespace {

using nlohmann::json;
using testing::Swipe;
using testing::SwipePlanner;

constexpr int kW = 1080, kH = 1920;
constexpr int kSwipeSteps = 6;          // a tenth of a second of dragging
constexpr double kLongestGameSeconds = 600;
// A coin is taken with a short stroke that still keeps well clear of the nodes.
constexpr float kCoinClearance = 0.45f;
constexpr float kCoinHalfSwipe = 0.25f;
constexpr int kPatientTurns = 10;       // waits for a clear swipe before taking a risk
// Seconds ahead at which the nodes' drift is foreseen: the probe is placed
// when the finger lifts and takes its contacts over the next few steps.
constexpr double kDriftAhead[] = {0.08, 0.16, 0.24};

struct GameResult {
  double gameSeconds = 0;
  int score = 0;
  int coins = 0;
};

int Money(AutomationSession& s) {
  const json prefs = s.Command("prefs")["prefs"];
  return prefs.contains("Money") ? prefs["Money"]["value"].get<int>() : 0;
}

// The network with each node also standing where its drift takes it while
// the swipe is made and resolved, so that a planned swipe keeps clear of both.
json WithDrift(const json& before, const json& now) {
  json network = now["network"];
  const json& was = before["network"]["nodes"];
  const json& is = now["network"]["nodes"];
  const double frame = now["realTime"].get<double>() - before["realTime"].get<double>();
  if (frame <= 0 || was.size() > is.size()) return network;
  for (size_t i = 0; i < was.size(); ++i)
    for (const double ahead : kDriftAhead) {
      json ghost = is[i];
      for (int axis = 0; axis < 2; ++axis) {
        const float p = is[i]["pos"][axis], q = was[i]["pos"][axis];
        ghost["pos"][axis] = p + (p - q) * float(ahead / frame);
      }
      network["nodes"].push_back(ghost);
    }
  return network;
}

struct Player {
  double thinkSeconds;  // between the end of one swipe and the next
  bool seeksCoins;      // goes for the coins, or takes those its cuts cross
};

std::optional<Swipe> PlanTurn(const json& network, const Player& player, std::mt19937& rng, int patience) {
  const SwipePlanner planner(network, kW, kH);
  for (const json& coin : player.seeksCoins ? network["coins"] : json::array()) {
    const float x = coin[0], y = coin[1];
    if (std::abs(y) > 4.2f || std::abs(x) > 5.0f * kW / kH - 0.3f) continue;  // under the HUD or off screen
    if (auto swipe = planner.Over(x, y, kCoinClearance, kCoinHalfSwipe)) return swipe;
  }
  if (auto swipe = planner.Widest(rng)) return swipe;
  if (patience > 0) return std::nullopt;
  for (const float clearance : {0.4f, 0.25f, 0.1f, 0.0f})
    if (auto swipe = planner.Widest(rng, clearance)) return swipe;
  return planner.Through(0);  // nowhere left to cut
}

GameResult PlayOneGame(const Player& player, uint32_t seed) {
  const std::string store =
      (std::filesystem::temp_directory_path() / ("snipnet-income-" + std::to_string(seed) + ".sqlite3")).string();
  std::filesystem::remove(store);
  {
    OpenedStore s = OpenStore(store, std::cerr);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");  // a returning player: no tutorial, no first game
  }
  SessionOptions options;
  options.prefsPath = store;
  options.width = kW;
  options.height = kH;
  options.seed = seed;
  GameResult result;
  {
    AutomationSession session(options);
    session.Command("wait 2.2");
    const int moneyBefore = Money(session);
    session.Command("press play");
    std::mt19937 rng(seed);
    const double start = session.Command("state")["gameTime"];
    int patience = kPatientTurns;
    json state = session.Command("state");
    while (state["game"]["inGame"] && state["gameTime"].get<double>() - start < kLongestGameSeconds) {
      session.Command("frames 1");
      const json now = session.Command("state");
      if (auto swipe = PlanTurn(WithDrift(state, now), player, rng, patience)) {
        session.Command(swipe->Command(kSwipeSteps));
        patience = kPatientTurns;
      } else {
        --patience;
      }
      session.Command("wait " + std::to_string(player.thinkSeconds));
      state = session.Command("state");
    }
    result.gameSeconds = state["gameTime"].get<double>() - start;
    result.score = state["game"]["count"];
    session.Command("wait 0.5");  // the last coins are banked
    result.coins = Money(session) - moneyBefore;
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(store + suffix);
  return result;
}

// Arguments: the pause between swipes in milliseconds; 1 to go for coins.
void BM_CarefulBotIncome(benchmark::State& state) {
  const Player player{double(state.range(0)) / 1000, state.range(1) != 0};
  double seconds = 0;
  long score = 0, coins = 0, games = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    const GameResult r = PlayOneGame(player, seed++);
    seconds += r.gameSeconds;
    score += r.score;
    coins += r.coins;
    ++games;
  }
  state.counters["coins_per_min"] = seconds > 0 ? double(coins) / (seconds / 60) : 0;
  state.counters["score"] = double(score) / double(games);
  state.counters["game_s"] = seconds / double(games);
  state.counters["coins"] = double(coins) / double(games);
}
BENCHMARK(BM_CarefulBotIncome)
    ->ArgNames({"pause_ms", "seeks_coins"})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Args({250, 1})
    ->Args({500, 0})
    ->Unit(benchmark::kSecond)
    ->Iterations(20);

}  // namespace
}  // namespace snipnet
