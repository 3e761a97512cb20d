// A scripted game in the real window: start, a cut, a coin, a loss, each
// caught on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "program_pipe.h"
#include "swipe_planner.h"
#include "windowed_game.h"


namespace snipnet::testing {
namespace {

constexpr int kW = 540, kH = 960;

int ColourDistance(std::array<int, 3> a, std::array<int, 3> b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::array<int, 3> Rgb(const nlohmann::json& colour) {
  return {int(colour[0].get<float>() * 255 + 0.5f), int(colour[1].get<float>() * 255 + 0.5f),
          int(colour[2].get<float>() * 255 + 0.5f)};
}

// The coins inside the play field (clear of the HUD) with no other coin near
// them, so that a short swipe over one pays exactly one coin.
std::vector<std::pair<float, float>> CoinsToTake(const nlohmann::json& coins) {
  std::vector<std::pair<float, float>> found;
  for (const auto& coin : coins) {
    const float x = coin[0].get<float>(), y = coin[1].get<float>();
    if (std::abs(y) > 3.5f || std::abs(x) > 5.0f * kW / kH - 0.5f) continue;
    bool alone = true;
    for (const auto& other : coins)
      if (&other != &coin && std::hypot(other[0].get<float>() - x, other[1].get<float>() - y) < 1.5f)
        alone = false;
    if (alone) found.emplace_back(x, y);
  }
  return found;
}

TEST(ScriptedGame, CutCoinAndLossAreDrawn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const auto game = StartWindowedGame("scripted_game.sqlite3", kW, kH);
  ASSERT_NE(game, nullptr) << "no game started from the menu";
  ProgramPipe& p = *game;

  // A cut, with the cut line caught while the finger is still down.
  std::optional<Swipe> cut;
  for (int i = 0; i < 20 && !cut; ++i) {
    const auto network = p.Ask("state")["network"];
    cut = SwipePlanner(network, kW, kH).AcrossSegment(0.8f);
    if (!cut) p.Ask("wait 0.2");
  }
  ASSERT_TRUE(cut) << "no segment could be cut safely";
  const auto before = p.Ask("state");
  p.Ask("down " + std::to_string(cut->x1) + " " + std::to_string(cut->y1));
  for (int k = 1; k <= 4; ++k)
    p.Ask("move " + std::to_string(cut->x1 + (cut->x2 - cut->x1) * k / 4) + " " +
          std::to_string(cut->y1 + (cut->y2 - cut->y1) * k / 4));
  const Shot dragging = Take(p, "scripted_cut_line.png");
  const auto background = Rgb(before["colors"]["background"]);
  const int midX = int((cut->x1 + cut->x2) / 2), midY = int((cut->y1 + cut->y2) / 2);
  EXPECT_GT(ColourDistance(dragging.At(midX, midY), background), 30) << "no cut line drawn across the swipe";
  p.Ask("up " + std::to_string(cut->x2) + " " + std::to_string(cut->y2));
  p.Ask("wait 0.3");
  auto s = p.Ask("state");
  ASSERT_GE(s["game"]["count"].get<int>(), 1);
  EXPECT_GT(s["network"]["nodes"].size(), before["network"]["nodes"].size());
  EXPECT_EQ(s["controls"]["pauseBut"]["visible"], true);
  EXPECT_EQ(s["controls"]["textScore"]["visible"], true);
  EXPECT_EQ(s["labels"]["textScore"], std::to_string(s["game"]["count"].get<int>()));
  const Shot afterCut = Take(p, "scripted_after_cut.png");

  // Coins follow the activity of busy cutting at a higher score: keep
  // cutting as many segments at once as can be done safely until a coin shows,
  // then wait until the drifting nodes leave a swipe over it clear.
  std::mt19937 rng(11);
  std::optional<Swipe> overCoin;
  for (int i = 0; i < 240 && !overCoin; ++i) {
    s = p.Ask("state");
    ASSERT_EQ(s["controls"]["youlose"]["visible"], false) << "a planned swipe touched a node";
    const SwipePlanner planner(s["network"], kW, kH);
    const auto coins = CoinsToTake(s["network"]["coins"]);
    for (const auto& [x, y] : coins)
      if ((overCoin = planner.Over(x, y))) break;
    if (overCoin) break;
    if (coins.empty()) {
      if (const auto swipe = planner.Widest(rng)) p.Ask(swipe->Command(3));
      p.Ask("wait 0.3");
    } else {
      p.Ask("wait 0.1");  // the nodes drift off the coin soon
    }
  }
  ASSERT_TRUE(overCoin) << "no coin appeared where a swipe could take it; score " << s["game"]["count"];
  Take(p, "scripted_coin.png");

  // The swipe over the coin pays it.
  const int money = s["game"]["countMoney"];
  p.Ask(overCoin->Command());
  p.Ask("wait 0.4");
  s = p.Ask("state");
  ASSERT_EQ(s["controls"]["youlose"]["visible"], false) << "the swipe over the coin touched a node";
  EXPECT_EQ(s["game"]["countMoney"].get<int>(), money + 1) << "the coin was not paid";

  // A swipe through a node loses.
  p.Ask(SwipePlanner(s["network"], kW, kH).Through(0).Command());
  p.Ask("wait 0.5");
  s = p.Ask("state");
  EXPECT_EQ(s["controls"]["youlose"]["visible"], true);
  EXPECT_EQ(s["timeScale"], 0.0);
  const Shot lost = Take(p, "scripted_lose.png");
  long changed = 0;
  for (int y = 0; y < kH; y += 4)
    for (int x = 0; x < kW; x += 4) changed += ColourDistance(lost.At(x, y), afterCut.At(x, y)) > 30;
  EXPECT_GT(changed, (kW / 4) * (kH / 4) / 20) << "the lose screen does not show";
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace snipnet::testing
