// Coins: one at a time, after a wait set by the activity gathered since the
// last one, counted in game time; one spawner per network.
#include <gtest/gtest.h>

#include "playfield/coin.h"
#include "playfield_fixture.h"

namespace snipnet::testing {
namespace {

// Drives a network's coin spawner by writing the gathered activity straight into allActivity,
// calling StartCoin and running frames. The helper here finds the coins that came by looking for
// live children of the network that carry a Coin. Waits are checked from both sides: no coin
// shortly before the due time, one shortly after it.
std::vector<GameObject*> Coins(const Lines& l) {
  std::vector<GameObject*> out;
  for (const auto& child : l.gameObject().children())
    if (child->Get<Coin>() && !child->destroyed()) out.push_back(child.get());
  return out;
}

TEST(PlayfieldCoinsTest, TheWaitIsTheInverseOfTheGatheredActivityButNoLessThanHalfASecond) {
  struct Case {
    // The due time is the larger of 0.5 and 1 / allActivity: 0.5f gives 2 s and 1.25f gives 0.8 s,
    // while 4 (0.25 s) and -1 end at 0.5 s. The times below stand 0.05 s to either side.
    float allActivity;
    double noCoinAt;
    double coinAt;
  } cases[] = {{4, 0.45, 0.55}, {0.5f, 1.95, 2.05}, {-1, 0.45, 0.55}, {1.25f, 0.75, 0.85}};
  for (const auto& c : cases) {
    PlayfieldScene scene;
    Lines& l = *scene.lines;
    l.allActivity = c.allActivity;
    l.StartCoin();
    scene.Run(c.noCoinAt);
    EXPECT_TRUE(Coins(l).empty()) << c.allActivity;
    scene.Run(c.coinAt - c.noCoinAt);
    const auto coins = Coins(l);
    ASSERT_EQ(coins.size(), 1u) << c.allActivity;
    const Vec3 at = coins[0]->position();
    EXPECT_FLOAT_EQ(at.z, 10);
    EXPECT_LE(std::fabs(at.x), l.cubeBorders.x);
    EXPECT_LE(std::fabs(at.y), l.cubeBorders.y);
    EXPECT_FLOAT_EQ(l.allActivity, 0) << "a coin spends the gathered activity";
  }
}

TEST(PlayfieldCoinsTest, WithoutActivityNoCoinComesAndTheSpawnerKeepsChecking) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  l.StartCoin();
  scene.Run(2);
  EXPECT_TRUE(Coins(l).empty());
  l.allActivity = 4;
  // Room for the next check, then the shortest wait, then a margin of three frames.
  scene.Run(0.1 + 0.5 + 0.05);
  EXPECT_EQ(Coins(l).size(), 1u);
}

TEST(PlayfieldCoinsTest, TheWaitIsFixedWhenItBegins) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  l.allActivity = 0.5f;
  l.StartCoin();
  scene.Run(0.1);
  l.allActivity = 100;
  // Reaches 1.9 s of the 2 s wait; a wait worked out again from 100 would have ended long before.
  scene.Run(1.8);
  EXPECT_TRUE(Coins(l).empty());
  scene.Run(0.15);
  EXPECT_EQ(Coins(l).size(), 1u);
}

TEST(PlayfieldCoinsTest, RepeatedStartsKeepOneSpawner) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  l.allActivity = 4;
  for (int i = 0; i < 5; ++i) l.StartCoin();
  // True on a new network and cleared by the first start, which makes the later calls do nothing.
  EXPECT_FALSE(l.isSingleStartCoin);
  scene.Run(0.55);
  EXPECT_EQ(Coins(l).size(), 1u);
}

TEST(PlayfieldCoinsTest, NoCoinWhileGameTimeIsStopped) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  l.allActivity = 4;
  l.StartCoin();
  scene.engine.time().setTimeScale(0);
  scene.Run(2);
  EXPECT_TRUE(Coins(l).empty());
  scene.engine.time().setTimeScale(1);
  scene.Run(0.55);
  EXPECT_EQ(Coins(l).size(), 1u);
}

TEST(PlayfieldCoinsTest, CoinsGoWithTheirNetworkAndANewNetworkStartsItsOwnSpawner) {
  PlayfieldScene scene;
  scene.lines->allActivity = 4;
  scene.lines->StartCoin();
  scene.Run(0.55);
  const Ref<GameObject> coin = Coins(*scene.lines)[0];
  // The scene's lines pointer is not renewed by this, so from here on only fresh may be used.
  scene.engine.Destroy(scene.lines->gameObject());
  Lines& fresh = *scene.engine.Instantiate(scene.networkTemplate).Get<Lines>();
  scene.Frames(1);
  EXPECT_FALSE(coin);
  EXPECT_TRUE(fresh.isSingleStartCoin);
  EXPECT_FLOAT_EQ(fresh.allActivity, 0);
}

}  // namespace
}  // namespace snipnet::testing
