// The network's construction, the split of a cut segment and the collection
// of one swipe's reports, on a small scene without the game controller.
#include <gtest/gtest.h>

#include "playfield_fixture.h"

namespace snipnet::testing {
namespace {

// Turns the float pairs into int pairs, which compare directly with literal lists and keep the
// segment order.
std::vector<std::pair<int, int>> Pairs(const Lines& l) {
  std::vector<std::pair<int, int>> out;
  for (const Vec2 p : l.lineRendererIds) out.emplace_back(int(p.x), int(p.y));
  return out;
}

// Every segment index names its own object and behaviour.
void ExpectConsistent(const Lines& l) {
  // The sizes are asserted first because the loop indexes all the arrays with one counter. A
  // failed assertion leaves only this helper, and the calling test carries on.
  ASSERT_EQ(l.lines.size(), l.lineRendererIds.size());
  ASSERT_EQ(l.linesHash.size(), l.lineRendererIds.size());
  for (size_t i = 0; i < l.lines.size(); ++i) {
    ASSERT_TRUE(l.lines[i]) << i;
    ASSERT_TRUE(l.linesHash[i]) << i;
    EXPECT_EQ(l.lines[i]->Get<Line>(), l.linesHash[i].get()) << i;
    // The id must match the array position, since splits and reports address a segment by its
    // index.
    EXPECT_EQ(l.linesHash[i]->id, int(i));
    EXPECT_EQ(l.linesHash[i]->lines.get(), &l);
    EXPECT_EQ(l.lines[i]->parent(), &l.gameObject());
  }
  for (size_t n = 0; n < l.gameGraphs.size(); ++n) {
    ASSERT_TRUE(l.gameGraphs[n]);
    const Graph* g = l.gameGraphs[n]->Get<Graph>();
    EXPECT_EQ(g->id, int(n));
    EXPECT_EQ(g->lines.get(), &l);
  }
  // Splits append nodes and rewrite pairs, so both ends of each pair must still name an existing
  // node.
  for (const Vec2 p : l.lineRendererIds) {
    EXPECT_LT(size_t(p.x), l.gameGraphs.size());
    EXPECT_LT(size_t(p.y), l.gameGraphs.size());
  }
}

TEST(PlayfieldNetworkTest, SceneStartMakesOneSegmentObjectPerPairAndWiresTheNodes) {
  PlayfieldScene scene;
  const Lines& l = *scene.lines;
  EXPECT_EQ(l.gameObject().tag(), "Graphs");
  EXPECT_EQ(l.gameGraphs.size(), 4u);
  EXPECT_EQ(l.lines.size(), 5u);
  ExpectConsistent(l);
  EXPECT_EQ(scene.cut->lines.get(), &l) << "the network hands itself to the swipe";
  EXPECT_EQ(l.cubeBorders, scene.data->cubeBorders);
  // 5 times the width over the height of a 1080 by 1920 screen, which is 2.8125.
  EXPECT_FLOAT_EQ(l.cubeBorders.x, 5 * 1080.0f / 1920.0f);
  for (const auto& node : l.gameGraphs) EXPECT_EQ(node->Get<Graph>()->cubeBorders, scene.data->cubeBorders);
  EXPECT_TRUE(l.idsAdd.empty());
  EXPECT_TRUE(l.isLife);
}

TEST(PlayfieldNetworkTest, SplitKeepsTheIndexAppendsTheFarHalfAndPlacesTheNodeAtTheMiddle) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  // This reference is held across the split because it turns false once its object is destroyed,
  // which is checked after the frame below.
  const Ref<GameObject> oldSegment = l.lines[2];
  const Ref<GameObject> untouched = l.lines[3];
  const Vec3 middle = (scene.NodePosition(0) + scene.NodePosition(1)) / 2;
  scene.data->cubeBorders = {1, 2, 3};  // what the theme data holds at this moment
  // Stopped on purpose, so that the time scale of 1 expected further down can only come from the
  // split.
  scene.engine.time().setTimeScale(0);

  l.ReBuildLine(2);

  // Segment 2 was (0, 1). It keeps its index as (0, 4), and (4, 1) is appended as segment 5.
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {0, 4}, {1, 2}, {2, 3}, {4, 1}}));
  ASSERT_EQ(l.gameGraphs.size(), 5u);
  // Checked before any frame runs, while the new node has had no chance to drift.
  EXPECT_EQ(scene.NodePosition(4), middle);
  EXPECT_EQ(l.gameGraphs[4]->parent(), &l.gameObject());
  const Graph* node = l.gameGraphs[4]->Get<Graph>();
  EXPECT_EQ(node->cubeBorders, (Vec3{1, 2, 3}));
  EXPECT_NE(l.cubeBorders, (Vec3{1, 2, 3})) << "the network's own copy is not what a new node reads";
  // The split raises the network's speed from 75 to 76 and the new node takes the raised value.
  EXPECT_FLOAT_EQ(node->speed, 76);
  EXPECT_FLOAT_EQ(l.speedGraph, 76);
  EXPECT_FLOAT_EQ(scene.engine.time().timeScale(), 1) << "a split leaves game time running";
  EXPECT_NE(l.lines[2].get(), oldSegment.get()) << "the cut index holds a fresh clone";
  EXPECT_EQ(l.lines[3].get(), untouched.get());
  EXPECT_TRUE(l.linesHash[2]->isOneTime);
  EXPECT_TRUE(l.linesHash[5]->isOneTime);
  ExpectConsistent(l);

  // Destroying the old object and showing the two clones both take effect only with a frame.
  scene.Frames(1);
  EXPECT_FALSE(oldSegment) << "the replaced segment object is destroyed";
  EXPECT_TRUE(l.lines[2]->activeSelf());
  EXPECT_TRUE(l.lines[5]->activeSelf());
}

TEST(PlayfieldNetworkTest, SplitsInOneWindowRunInReportOrderOnTheGrowingNetwork) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  // The first report opens the window and the second only joins it. Neither splits anything yet.
  l.LineGet(1);  // (0, 2)
  l.LineGet(3);  // (1, 2)
  EXPECT_TRUE(l.isOneStartSet);
  EXPECT_EQ(l.idsAdd, (std::vector<int>{1, 3}));
  scene.Run(0.05);
  EXPECT_EQ(l.gameGraphs.size(), 4u) << "the window is still open";
  scene.Run(0.07);

  // Segment 1 is split first and gets node 4, with (4, 2) appended at 5. Segment 3 follows with
  // node 5 and (5, 2) at 6. The reverse order would swap the new indices.
  EXPECT_EQ(Pairs(l), (std::vector<std::pair<int, int>>{{3, 0}, {0, 4}, {0, 1}, {1, 5}, {2, 3}, {4, 2}, {5, 2}}));
  EXPECT_FLOAT_EQ(l.gameGraphs[4]->Get<Graph>()->speed, 76);
  EXPECT_FLOAT_EQ(l.gameGraphs[5]->Get<Graph>()->speed, 77);
  EXPECT_TRUE(l.idsAdd.empty());
  // The flag has to be cleared along with the reports, or the next report would not open a window.
  EXPECT_FALSE(l.isOneStartSet);
  EXPECT_EQ(scene.scored, (std::vector<int>{2})) << "one report for the whole window";
  EXPECT_FALSE(scene.engine.prefs().HasKey("MaxCutSimpleScore")) << "the record is the score code's";
  ExpectConsistent(l);

  // A direct split skips the window, and the speed keeps counting up from the two earlier ones.
  l.ReBuildLine(0);
  EXPECT_FLOAT_EQ(l.gameGraphs[6]->Get<Graph>()->speed, 78);
}

TEST(PlayfieldNetworkTest, AWindowOfOneReportIsScoredAsACutOfOne) {
  PlayfieldScene scene;
  Lines& l = *scene.lines;
  l.LineGet(0);
  scene.Run(0.15);
  EXPECT_EQ(scene.scored, (std::vector<int>{1}));
  EXPECT_EQ(l.lines.size(), 6u);
}

TEST(PlayfieldNetworkTest, TheWindowClosesOnRealTimeWhileGameTimeIsStopped) {
  PlayfieldScene scene;
  // Touching a node sets the time scale to 0, so a window measured in game time would never close
  // after a loss.
  scene.engine.time().setTimeScale(0);
  scene.lines->LineGet(4);
  scene.Run(0.12);
  EXPECT_EQ(scene.lines->lines.size(), 6u);
}

// A node touched since the last collection holds the reported segments back;
// they are split with the reports of the next window that finds the network alive.
TEST(PlayfieldNetworkTest, ALostWindowKeepsItsReportsForTheNextOne) {
  struct Case {
    const char* name;
    // The order of touch and reports must not matter: what counts is that the network is not alive
    // when the window closes.
    bool windowOpenWhenTouched;
  } cases[] = {{"touched during the window", true}, {"touched with no window open", false}};
  for (const auto& c : cases) {
    PlayfieldScene scene;
    Lines& l = *scene.lines;
    if (c.windowOpenWhenTouched) {
      l.LineGet(0);
      l.LineGet(2);
      l.GraphGet(0, nullptr, nullptr);
    } else {
      l.GraphGet(0, nullptr, nullptr);
      l.LineGet(0);
      l.LineGet(2);
    }
    EXPECT_FALSE(l.isLife) << c.name;
    EXPECT_FLOAT_EQ(scene.engine.time().timeScale(), 0) << c.name;
    scene.Run(0.15);
    EXPECT_EQ(l.lines.size(), 5u) << c.name << ": nothing split";
    EXPECT_EQ(l.idsAdd, (std::vector<int>{0, 2})) << c.name;
    // The lost window still restores `isLife` and closes itself, which is what lets the next
    // report start a collection that splits.
    EXPECT_TRUE(l.isLife) << c.name;
    EXPECT_FALSE(l.isOneStartSet) << c.name;
    EXPECT_TRUE(scene.scored.empty()) << c.name << ": nothing scored";

    scene.engine.time().setTimeScale(1);
    l.LineGet(3);
    scene.Run(0.15);
    // Reports 0 and 2 were kept and 3 joins them, so 5 segments become 8 and the score report is
    // 3.
    EXPECT_EQ(l.lines.size(), 8u) << c.name << ": all three split together";
    EXPECT_EQ(scene.scored, (std::vector<int>{3})) << c.name << ": scored together";
    EXPECT_TRUE(l.idsAdd.empty()) << c.name;
  }
}

TEST(PlayfieldNetworkTest, AddReturnsANewArrayAndLeavesTheReportsAlone) {
  PlayfieldScene scene;
  const Lines& l = *scene.lines;
  EXPECT_EQ(l.Add(7), (std::vector<int>{7}));
  EXPECT_TRUE(l.idsAdd.empty());
  // No time passes after this report, so its window stays open and `idsAdd` still holds the 1 that
  // Add copies.
  scene.lines->LineGet(1);
  EXPECT_EQ(l.Add(1), (std::vector<int>{1, 1})) << "no duplicate check";
}

TEST(PlayfieldNetworkTest, ARebuiltNetworkStartsOverFromTheTemplate) {
  PlayfieldScene scene;
  // The split leaves the old network with 6 segments, 5 nodes and speed 76, so any state carried
  // over would show in the counts below.
  scene.lines->ReBuildLine(0);
  scene.engine.Destroy(scene.lines->gameObject());
  Lines* fresh = scene.engine.Instantiate(scene.networkTemplate).Get<Lines>();
  // The frame removes the destroyed network and starts the new one; the tag lookup and the swipe's
  // reference are checked only after it.
  scene.Frames(1);
  ASSERT_EQ(scene.engine.FindWithTag("Graphs"), &fresh->gameObject());
  EXPECT_EQ(fresh->lines.size(), 5u);
  EXPECT_EQ(fresh->gameGraphs.size(), 4u);
  EXPECT_FLOAT_EQ(fresh->speedGraph, 75);
  EXPECT_EQ(scene.cut->lines.get(), fresh);
  ExpectConsistent(*fresh);
}

}  // namespace
}  // namespace snipnet::testing
