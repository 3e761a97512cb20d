// The game's picture in a real window against reference images kept beside
// this file: a fixed seed and frame (a network after a few cuts, a new node
// still flashing) in a light and a dark theme. Anti-aliased edges may differ
// by a little between machines; a change to the shading, the lighting or the
// depth order changes far more pixels than the test allows.
// SNIPNET_UPDATE_REFERENCES=1 writes the images anew (look at them first).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "program_pipe.h"
#include "swipe_planner.h"
#include "windowed_game.h"

namespace snipnet::testing {
namespace {

constexpr int kW = 360, kH = 640;
// A pixel counts as different beyond this many levels in some channel; the
// test allows a few such pixels (edges rounded another way), no more. Depth
// taken from the quad instead of the sphere changes about 250 of them here.
constexpr int kLevels = 16;
constexpr double kDifferentShare = 0.0002;

std::filesystem::path ReferencePath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "render_reference" / name;
}

struct Difference {
  long different = 0;
  double meanLevels = 0;
  std::string first;  // where the first different pixel lies
};

Difference Compare(const Shot& got, const Shot& want) {
  Difference d;
  double sum = 0;
  for (int y = 0; y < got.h; ++y)
    for (int x = 0; x < got.w; ++x) {
      const auto a = got.At(x, y), b = want.At(x, y);
      int worst = 0;
      for (int k = 0; k < 3; ++k) {
        worst = std::max(worst, std::abs(a[k] - b[k]));
        sum += std::abs(a[k] - b[k]);
      }
      if (worst <= kLevels) continue;
      if (d.different++ == 0) {
        std::ostringstream where;
        where << "(" << x << ", " << y << "): got " << a[0] << " " << a[1] << " " << a[2] << ", want " << b[0]
              << " " << b[1] << " " << b[2];
        d.first = where.str();
      }
    }
  d.meanLevels = sum / (3.0 * got.w * got.h);
  return d;
}

class RenderReference : public ::testing::TestWithParam<int> {};

TEST_P(RenderReference, AGameAfterFourCutsLooksAsItDid) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const int theme = GetParam();
  const std::string name = "game_theme" + std::to_string(theme) + ".png";
  // A store of its own: the themes' cases may run at once.
  const auto game = StartWindowedGame("render_reference_theme" + std::to_string(theme) + ".sqlite3", kW, kH, theme);
  ASSERT_NE(game, nullptr) << "no game started from the menu";
  ProgramPipe& p = *game;
  // Four cuts, each told by its flash; the last still flashing when the frame is taken.
  int cuts = 0;
  for (int attempt = 0; attempt < 12 && cuts < 4; ++attempt) {
    std::optional<Swipe> swipe;
    for (int i = 0; i < 20 && !swipe; ++i) {
      swipe = SwipePlanner(p.Ask("state")["network"], kW, kH).AcrossSegment(0.5f);
      if (!swipe) p.Ask("frames 12");
    }
    ASSERT_TRUE(swipe) << "no segment could be cut safely";
    p.Ask("effects");
    p.Ask(swipe->Command());
    bool ring = false;
    for (int frame = 0; frame < 30 && !ring; ++frame) {
      const auto asked = p.Ask("effects");  // kept: the loop below reads into it
      for (const auto& e : asked["effects"]) ring = ring || e["kind"] == "ring";
      if (!ring) p.Ask("frames 1");
    }
    if (ring && ++cuts < 4) p.Ask("frames 20");
  }
  ASSERT_EQ(cuts, 4) << "the swipes cut too little";
  p.Ask("frames 2");
  const Shot shot = Take(p, name);
  ASSERT_EQ(shot.w, kW);
  ASSERT_EQ(shot.h, kH);
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);

  const std::filesystem::path reference = ReferencePath(name);
  if (std::getenv("SNIPNET_UPDATE_REFERENCES")) {
    std::filesystem::copy_file(std::string(SNIPNET_TEST_TMP) + "/" + name, reference,
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << reference;
  }
  const Shot want = ReadShot(reference.string());
  ASSERT_EQ(want.w, kW) << "no reference image at " << reference;
  ASSERT_EQ(want.h, kH);
  const Difference d = Compare(shot, want);
  EXPECT_LE(double(d.different), kDifferentShare * kW * kH)
      << d.different << " pixels differ by more than " << kLevels << " levels from " << reference
      << ", the first at " << d.first << "; the frame drawn is " << SNIPNET_TEST_TMP << "/" << name;
  EXPECT_LT(d.meanLevels, 1.0) << "mean difference in levels per channel";
}

std::string ThemeName(const ::testing::TestParamInfo<int>& p) { return p.param == 0 ? "Paper" : "Night"; }
INSTANTIATE_TEST_SUITE_P(LightAndDark, RenderReference, ::testing::Values(0, 1), ThemeName);

}  // namespace
}  // namespace snipnet::testing
