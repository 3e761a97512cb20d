#pragma once
// A careful player, through the automation interface as a player plays: each
// turn it reads `state`, swipes over a coin when one lies clear of every node,
// otherwise takes the swipe that crosses the most segments while keeping clear
// of the nodes, then pauses as a player does between swipes. When the network
// is too dense for a clear swipe it waits for the drift to open one; after a
// while it takes the least risky swipe, or, if it never touches, one no closer
// than it allows itself, else it keeps waiting. A node that reaches its target
// turns where no drift foresees it: the player that never touches keeps a
// margin for that too.
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "../tests/automation/swipe_planner.h"
#include "automation/session.h"

namespace snipnet::bench {

inline constexpr int kBotWidth = 1080, kBotHeight = 1920;
inline constexpr int kSwipeSteps = 6;  // a tenth of a second of dragging
// A coin is taken with a short stroke that still keeps well clear of the nodes.
inline constexpr float kCoinClearance = 0.45f;
inline constexpr float kCoinHalfSwipe = 0.25f;
inline constexpr int kPatientTurns = 10;  // waits for a clear swipe before taking a risk
// Seconds ahead at which the nodes' drift is foreseen: the probe is placed
// when the finger lifts and takes its contacts over the next few steps.
inline constexpr double kDriftAhead[] = {0.08, 0.16, 0.24};
// A player that never touches foresees every frame until the probe has gone:
// late in a game a node crosses more than its own width between those three.
inline constexpr double kDriftEachFrame[] = {1 / 60.0,  2 / 60.0,  3 / 60.0,  4 / 60.0,  5 / 60.0,  6 / 60.0,
                                             7 / 60.0,  8 / 60.0,  9 / 60.0,  10 / 60.0, 11 / 60.0, 12 / 60.0,
                                             13 / 60.0, 14 / 60.0, 15 / 60.0, 16 / 60.0, 17 / 60.0, 18 / 60.0};

struct Player {
  double thinkSeconds;              // between the end of one swipe and the next
  bool seeksCoins;                  // goes for the coins, or takes those its cuts cross
  bool neverTouches = false;        // waits rather than pass closer than leastClearance
  float leastClearance = 0;         // world units beyond a node's radius and its drift foreseen
  int patientTurns = kPatientTurns;  // turns without a clear swipe before a closer one
};

// The network with each node also standing where its drift takes it while
// the swipe is made and resolved, so that a planned swipe keeps clear of both.
// `ahead`: the seconds ahead at which each node is foreseen.
template <size_t N>
nlohmann::json WithDrift(const nlohmann::json& before, const nlohmann::json& now, const double (&ahead)[N]) {
  nlohmann::json network = now["network"];
  const nlohmann::json& was = before["network"]["nodes"];
  const nlohmann::json& is = now["network"]["nodes"];
  const double frame = now["realTime"].get<double>() - before["realTime"].get<double>();
  if (frame <= 0 || was.size() > is.size()) return network;
  for (size_t i = 0; i < was.size(); ++i)
    for (const double seconds : ahead) {
      nlohmann::json ghost = is[i];
      for (int axis = 0; axis < 2; ++axis) {
        const float p = is[i]["pos"][axis], q = was[i]["pos"][axis];
        ghost["pos"][axis] = p + (p - q) * float(seconds / frame);
      }
      network["nodes"].push_back(ghost);
    }
  return network;
}

inline std::optional<testing::Swipe> PlanTurn(const nlohmann::json& network, const Player& player, std::mt19937& rng,
                                              int patience) {
  const testing::SwipePlanner planner(network, kBotWidth, kBotHeight);
  for (const nlohmann::json& coin : player.seeksCoins ? network["coins"] : nlohmann::json::array()) {
    const float x = coin[0], y = coin[1];
    // Under the HUD or off screen.
    if (std::abs(y) > 4.2f || std::abs(x) > 5.0f * kBotWidth / kBotHeight - 0.3f) continue;
    if (auto swipe = planner.Over(x, y, kCoinClearance, kCoinHalfSwipe)) return swipe;
  }
  if (auto swipe = planner.Widest(rng)) return swipe;
  if (patience > 0) return std::nullopt;
  for (const float clearance : {0.4f, 0.25f, 0.1f, 0.0f}) {
    if (player.neverTouches && clearance < player.leastClearance) break;
    if (auto swipe = planner.Widest(rng, clearance)) return swipe;
  }
  if (player.neverTouches) return std::nullopt;
  return planner.Through(0);  // nowhere left to cut
}

// One player's turns in a game in play: a frame to see the drift, a swipe if
// one fits, the pause.
class CarefulBot {
 public:
  CarefulBot(AutomationSession& session, Player player, uint32_t seed)
      : session_(session), player_(player), rng_(seed), state_(session.Command("state")),
        patience_(player.patientTurns) {}

  const nlohmann::json& state() const { return state_; }
  bool inGame() const { return state_["game"]["inGame"].get<bool>(); }
  int swipes() const { return swipes_; }
  int resumes() const { return resumes_; }


  bool Shown(const char* control) const {
    const nlohmann::json& controls = state_["controls"];
    return controls.contains(control) && controls[control]["visible"].get<bool>();
  }

  // Returns whether it swiped.
  bool Turn() {
    // A swipe that starts on the pause button pauses the game, as a player's
    // would (a coin low on the right lies close to it): play on.
    if (Shown("continie")) {
      ++resumes_;
      Wait("press continie");
      Wait("wait 0.3");
      return false;
    }
    session_.Command("frames 1");
    const nlohmann::json now = session_.Command("state");
    const nlohmann::json network =
        player_.neverTouches ? WithDrift(state_, now, kDriftEachFrame) : WithDrift(state_, now, kDriftAhead);
    const std::optional<testing::Swipe> swipe = PlanTurn(network, player_, rng_, patience_);
    if (swipe) {
      session_.Command(swipe->Command(kSwipeSteps));
      patience_ = player_.patientTurns;
      ++swipes_;
    } else {
      --patience_;
    }
    session_.Command("wait " + std::to_string(player_.thinkSeconds));
    state_ = session_.Command("state");
    return bool(swipe);
  }

  // Frames that pass without a swipe, the state read after them.
  void Wait(const std::string& command) {
    session_.Command(command);
    state_ = session_.Command("state");
  }

 private:
  AutomationSession& session_;
  Player player_;
  std::mt19937 rng_;
  nlohmann::json state_;
  int patience_ = 0;
  int swipes_ = 0;
  int resumes_ = 0;
};

}  // namespace snipnet::bench
