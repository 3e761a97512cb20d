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

#include <filesystem>
#include <iostream>
#include <string>

#include "automation/session.h"
#include "backends/store/sqlite/open_store.h"
#include "careful_bot.h"

namespace snipnet {
namespace {

using bench::CarefulBot;
using bench::Player;
using nlohmann::json;

constexpr double kLongestGameSeconds = 600;

struct GameResult {
  double gameSeconds = 0;
  int score = 0;
  int coins = 0;
};

int Money(AutomationSession& s) {
  const json prefs = s.Command("prefs")["prefs"];
  return prefs.contains("Money") ? prefs["Money"]["value"].get<int>() : 0;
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
  options.width = bench::kBotWidth;
  options.height = bench::kBotHeight;
  options.seed = seed;
  GameResult result;
  {
    AutomationSession session(options);
    session.Command("wait 2.2");
    const int moneyBefore = Money(session);
    session.Command("press play");
    session.Command("wait 0.5");  // Play loads the game scene afresh, behind the transition
    CarefulBot bot(session, player, seed);
    const double start = bot.state()["gameTime"], startReal = bot.state()["realTime"];
    // Bounded on the engine's unscaled clock too: game time stands still while the game is paused.
    while (bot.inGame() && bot.state()["gameTime"].get<double>() - start < kLongestGameSeconds &&
           bot.state()["realTime"].get<double>() - startReal < 2 * kLongestGameSeconds)
      bot.Turn();
    const json& state = bot.state();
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
