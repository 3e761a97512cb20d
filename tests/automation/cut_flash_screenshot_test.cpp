// The flash of a cut in the real window: caught mid-flash, the ground around
// each new node is lit in the ring's colour; a moment later it is plain again.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "program_pipe.h"
#include "swipe_planner.h"
#include "windowed_game.h"


namespace snipnet::testing {
namespace {

constexpr int kW = 540, kH = 960;
// The view is taken as 10 world units high, which gives 96 pixels per unit.
constexpr float kPixelsPerUnit = kH / 10.0f;

std::array<float, 3> Rgb(const nlohmann::json& colour) {
  return {colour[0].get<float>() * 255, colour[1].get<float>() * 255, colour[2].get<float>() * 255};
}

// Sums the differences of the three channels, so it runs from 0 for equal colours to 765 for black
// against white.
float Distance(std::array<float, 3> a, std::array<float, 3> b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

struct Lit {
  int pixels = 0;                  // open ground around the points that differs from the background
  std::array<float, 3> mean{};     // their mean colour
};

// Looks at the ground from the nodes' rims out to the ring's reach around
// each point, leaving out whatever the network itself draws there.
Lit LitAround(const Shot& shot, const nlohmann::json& state, const std::vector<std::array<float, 2>>& points) {
  const auto background = Rgb(state["colors"]["background"]);
  const auto& nodes = state["network"]["nodes"];
  // World positions count from the screen's centre with y upwards, pixels from the top left with y
  // downwards: a node at (1, 2) lands at (270 + 96, 480 - 192) = (366, 288). The radius gets 4
  // pixels of margin so that a node's rim is not taken for lit ground.
  std::vector<std::array<float, 3>> nodePixels;  // x, y, radius in pixels
  for (const auto& n : nodes)
    nodePixels.push_back({kW / 2 + n["pos"][0].get<float>() * kPixelsPerUnit,
                          kH / 2 - n["pos"][1].get<float>() * kPixelsPerUnit,
                          n["radius"].get<float>() * kPixelsPerUnit + 4});
  auto onNetwork = [&](float x, float y) {
    for (const auto& n : nodePixels)
      if (std::hypot(x - n[0], y - n[1]) < n[2]) return true;
    for (const auto& s : state["network"]["segments"]) {
      // Segments name their ends by index into the nodes, so nodePixels has to keep the order of
      // that list.
      const auto& a = nodePixels[s[0].get<size_t>()];
      const auto& b = nodePixels[s[1].get<size_t>()];
      if (SegmentPointDistance(a[0], a[1], b[0], b[1], x, y) < 5) return true;
    }
    return false;
  };
  Lit lit;
  for (const auto& p : points) {
    // The reach is 72 pixels and the inner limit below is 24, so a ring-shaped band around each
    // point is searched.
    const int reach = int(0.75f * kPixelsPerUnit);
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int x = int(p[0]) + dx, y = int(p[1]) + dy;
        const float r = std::hypot(float(dx), float(dy));
        if (r < 0.25f * kPixelsPerUnit || r > reach || x < 0 || y < 0 || x >= shot.w || y >= shot.h) continue;
        if (onNetwork(float(x), float(y))) continue;
        const auto px = shot.At(x, y);
        const std::array<float, 3> c = {float(px[0]), float(px[1]), float(px[2])};
        // Anything nearer than 40 to the background counts as plain ground, which keeps small
        // colour differences out of the mean.
        if (Distance(c, background) < 40) continue;
        ++lit.pixels;
        for (int k = 0; k < 3; ++k) lit.mean[k] += c[k];
      }
  }
  if (lit.pixels > 0)
    for (int k = 0; k < 3; ++k) lit.mean[k] /= float(lit.pixels);
  return lit;
}

TEST(CutFlash, NewNodesFlashInTheRingColourAndTheGroundClearsAfter) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const auto game = StartWindowedGame("cut_flash.sqlite3", kW, kH);
  ASSERT_NE(game, nullptr) << "no game started from the menu";
  ProgramPipe& p = *game;
  // Empties the effect log, so the rings read later come from after this point.
  p.Ask("effects");

  std::optional<Swipe> cut;
  for (int i = 0; i < 20 && !cut; ++i) {
    cut = SwipePlanner(p.Ask("state")["network"], kW, kH).AcrossSegment(0.8f);
    if (!cut) p.Ask("wait 0.2");
  }
  ASSERT_TRUE(cut) << "no segment could be cut safely";
  p.Ask(cut->Command());
  nlohmann::json rings = nlohmann::json::array();
  // Steps one frame at a time and stops at the first that logs a ring, so the picture is taken
  // early in the flash.
  for (int frame = 0; frame < 60 && rings.empty(); ++frame) {
    p.Ask("frames 1");
    const auto asked = p.Ask("effects");
    for (const auto& e : asked["effects"])
      if (e["kind"] == "ring") rings.push_back(e);
  }
  ASSERT_FALSE(rings.empty()) << "the cut asked for no flash";
  std::vector<std::array<float, 2>> points;
  for (const auto& r : rings) points.push_back({r["pixel"][0].get<float>(), r["pixel"][1].get<float>()});

  p.Ask("frames 2");
  const Shot flash = Take(p, "cut_flash.png");
  // The state is read straight after the picture, with no frames asked for in between, so the
  // masked nodes and segments match where the picture shows them.
  const Lit during = LitAround(flash, p.Ask("state"), points);
  p.Ask("wait 0.5");
  const Shot later = Take(p, "cut_flash_over.png");
  const Lit after = LitAround(later, p.Ask("state"), points);

  const auto ring = Rgb(rings[0]["color"]);
  const auto background = Rgb(p.Ask("state")["colors"]["background"]);
  const auto node = Rgb(p.Ask("state")["colors"]["graph"]);
  // The searched band holds about 3.14 x (72 x 72 - 24 x 24), or 14,500 pixels, so 150 per point
  // asks for roughly one percent of it to be lit.
  EXPECT_GT(during.pixels, 150 * int(points.size())) << "no ring drawn around the new nodes";
  EXPECT_LT(after.pixels, during.pixels / 10) << "the flash did not end";
  // What lights the ground is the ring's colour laid over the background, not the node's.
  std::array<float, 3> towardsRing{}, towardsNode{};
  // Both candidates are mixed at the same 60 percent, so they differ by hue and not by strength. A
  // background channel of 0 and a ring channel of 200 give 120.
  for (int k = 0; k < 3; ++k) {
    towardsRing[k] = background[k] + (ring[k] - background[k]) * 0.6f;
    towardsNode[k] = background[k] + (node[k] - background[k]) * 0.6f;
  }
  EXPECT_LT(Distance(during.mean, towardsRing), Distance(during.mean, towardsNode));
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace snipnet::testing
