// The swipe gesture: markers and cut line, the probe it drops, and what the
// probe's contacts do to segments, nodes and coins.
#include <gtest/gtest.h>

#include "playfield/coin.h"
#include "themes/colors_game.h"
#include "playfield_fixture.h"

namespace snipnet::testing {
namespace {

// Pixels count from the top-left with y down, layout units from the centre with y up. On a screen
// 1080 wide one pixel is one unit, so (270, 585) becomes 270 - 540 = -270 and 1170 - 585 = 585.
TEST(PlayfieldCutTest, PointerPixelsMapToLayoutUnitsOverTheWholeScreen) {
  struct Case {
    Vec2 pixelTopLeft;
    Vec2 layout;
  } cases[] = {{{1080, 0}, {540, 1170}}, {{0, 2340}, {-540, -1170}}, {{540, 1170}, {0, 0}}, {{270, 585}, {-270, 585}}};
  PlayfieldScene scene(kStillSquare, 1080, 2340);
  for (const auto& c : cases) {
    // A move with no press is enough: PosCut follows the pointer whether or not a swipe is under
    // way. The frame must run first, because it delivers the queued event.
    scene.engine.QueuePointer(PointerPhase::Move, c.pixelTopLeft);
    scene.Frames(1);
    const Vec2 p = scene.cut->PosCut();
    EXPECT_NEAR(p.x, c.layout.x, 1e-3f) << c.pixelTopLeft.x << "," << c.pixelTopLeft.y;
    EXPECT_NEAR(p.y, c.layout.y, 1e-3f) << c.pixelTopLeft.x << "," << c.pixelTopLeft.y;
  }
}

// The two theme colours differ in every component, so a marker painted with the line's colour, or
// the reverse, would fail.
TEST(PlayfieldCutTest, AThemePaintsTheMarkersAndTheCutLine) {
  PlayfieldScene scene;
  ColorsGame theme;
  theme.colorTouches = {0.1f, 0.2f, 0.3f, 1};
  theme.colorCutLine = {0.9f, 0.8f, 0.7f, 0.5f};
  scene.cut->ColorUpdate(theme);
  EXPECT_EQ(scene.cut->startCut->Get<Image>()->color, theme.colorTouches);
  EXPECT_EQ(scene.cut->endCut->Get<Image>()->color, theme.colorTouches);
  const LineRenderer& line = *scene.cut->lineCut->Get<LineRenderer>();
  EXPECT_EQ(line.startColor, theme.colorCutLine);
  EXPECT_EQ(line.endColor, theme.colorCutLine);
}

// The swipe keeps the HUD awake: at the press and every drag step while it is
// live, and at the release unless the tutorial takes the release.
TEST(PlayfieldCutTest, TheSwipeWakesTheHudAtPressDragAndReleaseAsItIsLiveOrTaught) {
  struct Case {
    bool isGame, isTeaching;
    int wakes;  // a press, four drag steps, a release
  } cases[] = {{true, false, 1 + 4 + 1}, {false, false, 1}, {true, true, 1 + 4}, {false, true, 0}};
  for (const auto& c : cases) {
    PlayfieldScene scene;
    scene.cut->isGame = c.isGame;
    scene.cut->isTeaching = c.isTeaching;
    // Four drag steps is Swipe's default, so the table's 4 depends on it. Outside a game the press
    // and the drags wake nothing, which leaves the single wake of the release, and none at all
    // when the tutorial takes it.
    scene.Swipe({-400, 700}, {400, 700});
    EXPECT_EQ(scene.hudWakes, c.wakes) << "isGame " << c.isGame << ", isTeaching " << c.isTeaching;
  }
}

TEST(PlayfieldCutTest, ASwipeDropsOneProbeAlongItForAFiftiethOfASecondOfRealTime) {
  PlayfieldScene scene;
  scene.cut->isGame = true;
  scene.engine.time().setTimeScale(0);  // the probe's removal counts real time
  const Vec2 from{-300, 0}, to{300, 0};
  scene.engine.QueuePointer(PointerPhase::Down, scene.Pixel(from));
  scene.Frames(1);
  EXPECT_TRUE(scene.cut->startCut->activeSelf());
  EXPECT_FALSE(scene.cut->endCut->activeSelf());
  scene.engine.QueuePointer(PointerPhase::Move, scene.Pixel(to));
  scene.Frames(1);
  EXPECT_TRUE(scene.cut->endCut->activeSelf());
  EXPECT_TRUE(scene.cut->lineCut->activeSelf());
  const LineRenderer& line = *scene.cut->lineCut->Get<LineRenderer>();
  // The line object is a root and not a child of the scaled canvas, so its ends are in world
  // units: 300 layout units are about 1.56.
  EXPECT_NEAR(line.start.x, -300 / scene.cut->LayoutUnitsPerWorldUnit(), 1e-4f);
  EXPECT_NEAR(line.end.x, 300 / scene.cut->LayoutUnitsPerWorldUnit(), 1e-4f);

  scene.engine.QueuePointer(PointerPhase::Up, scene.Pixel(to));
  // A frame of zero seconds delivers the release without using up any of the probe's lifetime.
  scene.engine.Frame(0);
  GameObject* probe = scene.Probe();
  ASSERT_NE(probe, nullptr);
  // As a root the probe escapes the canvas scale, so its position and scale can be read directly
  // as world values.
  EXPECT_EQ(probe->parent(), nullptr);
  EXPECT_NEAR(probe->position().x, 0, 1e-4f);
  EXPECT_NEAR(probe->position().y, 0, 1e-4f);
  EXPECT_FLOAT_EQ(probe->localScale().x, 0.1f) << "the cut width is the template's";
  // The length is the swipe's, turned into world units: 600 / 191.9704 is about 3.13.
  EXPECT_NEAR(probe->localScale().y, 600 / 191.9704f, 1e-4f);
  EXPECT_FLOAT_EQ(probe->localScale().z, 18);
  const Vec3 along = probe->rotation().Rotate({0, 1, 0});
  EXPECT_NEAR(along.x, -1, 1e-5f) << "local y points from the end back to the start";
  // Local z still points along world z, so the probe is turned about z alone and its depth keeps
  // running into the screen.
  EXPECT_NEAR(probe->rotation().Rotate({0, 0, 1}).z, 1, 1e-5f);
  EXPECT_FALSE(scene.cut->startCut->activeSelf()) << "the gesture resets on release";
  EXPECT_FALSE(scene.cut->lineCut->activeSelf());
  EXPECT_EQ(scene.cut->endCut->localPosition(), (Vec3{0, 0, 0}));

  // The probe is still there after this one long frame, although 0.04 is more than a fiftieth of a
  // second, and is gone after the next.
  scene.engine.Frame(0.04);
  EXPECT_NE(scene.Probe(), nullptr);
  scene.engine.Frame(0.02);
  EXPECT_EQ(scene.Probe(), nullptr);
}

TEST(PlayfieldCutTest, NoProbeWithoutADragOrOutsideAGame) {
  struct Case {
    const char* name;
    bool isGame;
    bool drag;
  } cases[] = {{"a tap in a game", true, false}, {"a swipe outside a game", false, true}};
  for (const auto& c : cases) {
    PlayfieldScene scene;
    scene.cut->isGame = c.isGame;
    scene.engine.QueuePointer(PointerPhase::Down, scene.Pixel({100, 100}));
    scene.Frames(1);
    EXPECT_EQ(scene.cut->startCut->activeSelf(), c.isGame) << c.name;
    if (c.drag) {
      scene.engine.QueuePointer(PointerPhase::Move, scene.Pixel({300, -200}));
      scene.Frames(1);
    }
    // In the tap case the release lies far from the press, but no move was queued in between, so
    // no drag began and no probe may appear.
    scene.engine.QueuePointer(PointerPhase::Up, scene.Pixel({300, -200}));
    scene.engine.Frame(0);
    EXPECT_EQ(scene.Probe(), nullptr) << c.name;
    EXPECT_FALSE(scene.cut->startCut->activeSelf()) << c.name;
  }
}

// The move of 60 units is there to begin the drag; coming back to the start does not cancel it.
// Start and end then coincide and give no direction, yet the probe must still get a finite
// position and a length of 0.
TEST(PlayfieldCutTest, ADragBackToTheStartDropsAProbeOfLengthZero) {
  PlayfieldScene scene;
  scene.cut->isGame = true;
  scene.engine.QueuePointer(PointerPhase::Down, scene.Pixel({200, 100}));
  scene.Frames(1);
  scene.engine.QueuePointer(PointerPhase::Move, scene.Pixel({260, 100}));
  scene.Frames(1);
  scene.engine.QueuePointer(PointerPhase::Move, scene.Pixel({200, 100}));
  scene.Frames(1);
  scene.engine.QueuePointer(PointerPhase::Up, scene.Pixel({200, 100}));
  scene.engine.Frame(0);
  GameObject* probe = scene.Probe();
  ASSERT_NE(probe, nullptr);
  EXPECT_NEAR(probe->localScale().y, 0, 1e-5f);
  EXPECT_NEAR(probe->position().x, 200 / scene.cut->LayoutUnitsPerWorldUnit(), 1e-3f);
}

// Positions the tutorial gets: the start marker at the press, the end marker
// as it was before the release resets it.
TEST(PlayfieldCutTest, TheTutorialSeesTheMarkersWhereThePlayerLeftThem) {
  PlayfieldScene scene;
  scene.cut->isGame = true;
  scene.cut->isTeaching = true;
  scene.Swipe({-300, 0}, {300, 0});
  EXPECT_EQ(scene.teach->GetStep(), 3) << "pressed left, released right";

  PlayfieldScene tap;
  tap.cut->isGame = true;
  tap.cut->isTeaching = true;
  tap.engine.QueuePointer(PointerPhase::Down, tap.Pixel({-300, 0}));
  tap.Frames(1);
  // Stops the test here if the press did not advance the tutorial, since the step 1 expected below
  // would then prove nothing.
  ASSERT_EQ(tap.teach->GetStep(), 2);
  tap.engine.QueuePointer(PointerPhase::Up, tap.Pixel({-300, 0}));
  tap.Frames(1);
  EXPECT_EQ(tap.teach->GetStep(), 1) << "a tap releases at the reset marker (0, 0)";
}

// The probe of a swipe between two nodes crosses segments only; one that
// passes over a node marks the network lost.
TEST(PlayfieldCutTest, TheProbeCutsTheSegmentsItCrossesAndLosesOnANode) {
  PlayfieldScene scene;
  scene.cut->isGame = true;
  // Turns world units into layout units, so the swipe can be given in the network's own
  // coordinates: at height 0.3, from x = -2.5 to 2.5, past the sides at x = -2 and 2.
  const float c = scene.cut->LayoutUnitsPerWorldUnit();
  // Across the left side, the diagonal and the right side, between the nodes.
  scene.Swipe({-2.5f * c, 0.3f * c}, {2.5f * c, 0.3f * c});
  // The contacts are collected for a while before the segments are split, so the counts are read
  // only after that.
  scene.Run(0.2);
  Lines& l = *scene.lines;
  // Each cut segment adds one node and one segment: 4 + 3 = 7 nodes and 5 + 3 = 8 segments.
  EXPECT_EQ(l.gameGraphs.size(), 7u);
  EXPECT_EQ(l.lines.size(), 8u);
  EXPECT_TRUE(l.isLife);
  EXPECT_EQ(scene.scored, (std::vector<int>{3})) << "one cut of three";

  // Over node 0, the top-left corner.
  scene.engine.time().setTimeScale(1);
  const Vec3 corner = scene.NodePosition(0);
  scene.Swipe(scene.Layout(corner + Vec3{-0.4f, 0.4f, 0}), scene.Layout(corner + Vec3{0.4f, -0.4f, 0}));
  EXPECT_FALSE(l.isLife);
  // The scale was set to 1 just before this swipe, so the 0 comes from touching the node.
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale(), 0);
  const Graph& node = *l.gameGraphs[0]->Get<Graph>();
  EXPECT_FALSE(node.isOneTime);
  EXPECT_EQ(l.gameGraphs[0]->localScale(), (Vec3{2, 2, 2}));
}

TEST(PlayfieldCutTest, ANodeReportsOnlyItsFirstProbeContact) {
  PlayfieldScene scene;
  Graph& node = *scene.lines->gameGraphs[0]->Get<Graph>();
  // Takes a probe straight from the template and calls the contact handler by hand, so neither a
  // swipe nor the physics plays a part.
  auto probe = scene.cut->searchCut(scene.engine);
  auto other = scene.engine.NewObject("not a probe");
  node.OnTriggerEnter(*other);
  EXPECT_TRUE(node.isOneTime) << "only the probe counts";
  node.OnTriggerEnter(*probe);
  EXPECT_FALSE(scene.lines->isLife);
  // The life flag and the node's scale are put back by hand, so a second contact that was still
  // handled would show by changing them again.
  scene.lines->isLife = true;
  node.gameObject().setLocalScale({1, 1, 1});
  node.OnTriggerEnter(*probe);
  EXPECT_TRUE(scene.lines->isLife) << "a second contact changes nothing";
  EXPECT_EQ(node.gameObject().localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(scene.nodesTouched, 1) << "reported to the game once";
}

TEST(PlayfieldCutTest, ASegmentReportsOnceUntilItsGuardIsRearmed) {
  PlayfieldScene scene;
  auto probe = scene.cut->searchCut(scene.engine);
  Line& reported = *scene.lines->linesHash[4];
  reported.OnTriggerEnter(*probe);
  reported.OnTriggerEnter(*probe);
  // Read before any frame runs, while the collected ids are still waiting to be resolved.
  EXPECT_EQ(scene.lines->idsAdd, (std::vector<int>{4}));

  scene.Run(0.15);  // the collection splits segment 4 and leaves the others be

  // Uses another segment because number 4 has just been split. The guard is dropped by hand, so
  // only the re-arm is under test.
  Line& segment = *scene.lines->linesHash[0];
  segment.isOneTime = false;
  segment.StartCorotine();
  scene.engine.time().setTimeScale(0);
  scene.Run(0.5);
  EXPECT_FALSE(segment.isOneTime) << "the re-arm waits game time";
  scene.engine.time().setTimeScale(1);
  scene.Run(0.12);
  EXPECT_TRUE(segment.isOneTime);
}

TEST(PlayfieldCutTest, AProbeSweepsUpACoinLyingBeyondTheNodes) {
  PlayfieldScene scene;
  scene.cut->isGame = true;
  scene.lines->allActivity = 4;
  scene.lines->StartCoin();
  scene.Run(0.55);
  std::vector<GameObject*> coins;
  // Coins hang under the network object beside its other children, so they are told apart by their
  // component.
  for (const auto& child : scene.lines->gameObject().children())
    if (child->Get<Coin>()) coins.push_back(child.get());
  ASSERT_EQ(coins.size(), 1u);
  const Vec3 at = coins[0]->position();
  EXPECT_FLOAT_EQ(at.z, 10);
  // A Ref reads as false once its object is destroyed, while the raw pointer in the list would be
  // left dangling.
  const Ref<GameObject> coin = coins[0];
  // Layout drops z, so the swipe is aimed by x and y alone, and it is the probe's depth that has
  // to reach the coin at z = 10.
  scene.Swipe(scene.Layout(at + Vec3{0, 0.6f, 0}), scene.Layout(at - Vec3{0, 0.6f, 0}));
  scene.Frames(1);
  EXPECT_FALSE(coin) << "collected";
  EXPECT_EQ(scene.coinsTaken, 1);
}

}  // namespace
}  // namespace snipnet::testing
