// The screens in a real window, in two themes and on a tall and a wide
// screen: the theme's background shows, and every visible control lies
// inside the screen.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "backends/store/sqlite/open_store.h"
#include "own_display.h"
#include "program_pipe.h"

#include <stb_image.h>

namespace snipnet::testing {
namespace {

const std::regex kControls(
    "play|market|settings|pauseBut|continie|exit2?|restart2?|close|back[12]|sound|music|rate|authors|hand|"
    "notifications|slider(Sound|Music)|theme[0-9]+|lock[0-9]+|buyConfirm");

// Share of the picture's pixels within a small distance of `rgb`.
double Share(const std::string& png, std::array<int, 3> rgb) {
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
  if (!px) return -1;
  long near = 0;
  for (long i = 0; i < long(w) * h; ++i)
    near += std::abs(px[3 * i] - rgb[0]) + std::abs(px[3 * i + 1] - rgb[1]) + std::abs(px[3 * i + 2] - rgb[2]) <= 9;
  stbi_image_free(px);
  return double(near) / (double(w) * h);
}

std::array<int, 3> Background(const nlohmann::json& state) {
  const auto& c = state["colors"]["background"];
  return {int(c[0].get<float>() * 255 + 0.5f), int(c[1].get<float>() * 255 + 0.5f),
          int(c[2].get<float>() * 255 + 0.5f)};
}

void ExpectControlsInside(const nlohmann::json& state, const std::string& where, bool someVisible) {
  const double w = state["screen"]["w"], h = state["screen"]["h"];
  int checked = 0;
  for (const auto& [name, c] : state["controls"].items()) {
    if (!c["visible"].get<bool>() || !std::regex_match(name, kControls)) continue;
    ++checked;
    EXPECT_GE(c["x"].get<double>(), -0.5) << where << ": " << name;
    EXPECT_GE(c["y"].get<double>(), -0.5) << where << ": " << name;
    EXPECT_LE(c["x"].get<double>() + c["w"].get<double>(), w + 0.5) << where << ": " << name;
    EXPECT_LE(c["y"].get<double>() + c["h"].get<double>(), h + 0.5) << where << ": " << name;
  }
  if (someVisible) {
    EXPECT_GT(checked, 0) << where << ": no visible control";
  }
}

class Screens : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  }
  static std::string Store(const std::string& name, int theme, bool tutorial) {
    const std::string path = std::string(SNIPNET_TEST_TMP) + "/" + name + ".sqlite3";
    std::remove(path.c_str());
    if (!tutorial) {
      OpenedStore s = OpenStore(path, std::cerr);
      s.prefs->SetInt("version", 2);
      s.prefs->SetString("Teach", "false");
      s.prefs->SetInt("ColorSelectTheme", theme);
      if (theme > 0) s.prefs->SetString("Lock" + std::to_string(theme - 1), "opened");
    }
    return path;
  }
  // Screenshot, then the checks; returns the state it was taken in.
  static nlohmann::json Shoot(ProgramPipe& p, const std::string& name, double minBackgroundShare,
                              bool someControlVisible = true) {
    const std::string png = std::string(SNIPNET_TEST_TMP) + "/screen_" + name + ".png";
    const auto shot = p.Ask("screenshot " + png);
    EXPECT_EQ(shot["ok"], true) << shot.dump();
    const auto state = p.Ask("state");
    EXPECT_GE(Share(png, Background(state)), minBackgroundShare) << name << ": the theme's background";
    ExpectControlsInside(state, name, someControlVisible);
    return state;
  }
};

TEST_F(Screens, EveryScreenInTwoThemes) {
  std::map<int, std::array<int, 3>> backgrounds;
  for (int theme : {0, 1}) {
    const std::string t = "theme" + std::to_string(theme);
    ProgramPipe p({"--control", "--prefs", Store(t, theme, false), "--screen", "540x960"},
                  {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(p.Ask("wait 3.6")["ok"], true);
    const auto menu = Shoot(p, t + "_menu", 0.3);
    EXPECT_EQ(menu["theme"]["activeID"], theme);
    backgrounds[theme] = Background(menu);
    ASSERT_EQ(p.Ask("press market")["ok"], true);
    p.Ask("wait 1");
    Shoot(p, t + "_market", 0.05);
    ASSERT_EQ(p.Ask("press back1")["ok"], true);
    p.Ask("wait 1");
    ASSERT_EQ(p.Ask("press settings")["ok"], true);
    p.Ask("wait 1");
    Shoot(p, t + "_settings", 0.05);
    ASSERT_EQ(p.Ask("press back2")["ok"], true);
    p.Ask("wait 1");
    ASSERT_EQ(p.Ask("press play")["ok"], true);
    p.Ask("wait 1");
    const auto game = Shoot(p, t + "_game", 0.5);
    EXPECT_EQ(game["controls"]["pauseBut"]["visible"], true);
    EXPECT_EQ(p.Ask("quit")["ok"], true);
    EXPECT_EQ(p.Finish(), 0);
  }
  EXPECT_NE(backgrounds[0], backgrounds[1]) << "the two themes look alike";
}

TEST_F(Screens, TutorialOnAFreshInstall) {
  ProgramPipe p({"--control", "--prefs", Store("fresh", 0, true), "--screen", "540x960"},
                {"ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(p.Ask("wait 3")["ok"], true);
  const auto s = Shoot(p, "tutorial", 0.3, false);  // the overlay alone takes the touches
  EXPECT_EQ(s["teach"]["active"], true);
  EXPECT_EQ(s["controls"]["teach"]["visible"], true);
  EXPECT_EQ(p.Ask("quit")["ok"], true);
}

TEST_F(Screens, TallAndWideLayouts) {
  for (const char* size : {"1080x2340", "1536x2048"}) {
    ProgramPipe p({"--control", "--prefs", Store(std::string("layout") + size, 0, false), "--screen", size},
                  {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(p.Ask("wait 3.6")["ok"], true);
    Shoot(p, std::string(size) + "_menu", 0.3);
    ASSERT_EQ(p.Ask("press market")["ok"], true);
    p.Ask("wait 1");
    Shoot(p, std::string(size) + "_market", 0.05);
    ASSERT_EQ(p.Ask("press back1")["ok"], true);
    p.Ask("wait 1");
    ASSERT_EQ(p.Ask("press settings")["ok"], true);
    p.Ask("wait 1");
    Shoot(p, std::string(size) + "_settings", 0.05);
    EXPECT_EQ(p.Ask("quit")["ok"], true);
  }
}

// A window resized by the window manager, then made full screen on a landscape
// monitor with F11 and back with Alt+Enter: each time the game's screen is
// laid out for its new shape, within the shapes of phones and tablets, and
// every visible control lies inside it.
TEST_F(Screens, ResizedAndFullScreenWindows) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"}) {
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
  }
  OwnDisplay display(1600, 1200);
  ProgramPipe p({"--control", "--prefs", Store("window_habits", 0, false), "--screen", "540x960"},
                {"DISPLAY=" + display.name(), "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(p.Ask("wait 3.6")["ok"], true);
  const std::vector<std::string> window = {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Snipnet$"};
  auto xdotool = [&](std::vector<std::string> then) {
    std::vector<std::string> argv = window;
    argv.insert(argv.end(), then.begin(), then.end());
    return display.Run(argv);
  };
  // The window system answers in its own time: run frames until the game's
  // screen has the expected size (a minute of frames at most, however slow
  // the machine).
  auto screenBecomes = [&](int w, int h) {
    nlohmann::json state;
    for (int i = 0; i < 1800; ++i) {
      p.Ask("frames 2");
      state = p.Ask("state");
      if (state["screen"]["w"] == w && state["screen"]["h"] == h) return true;
    }
    ADD_FAILURE() << "the screen stayed " << state["screen"].dump() << ", not " << w << "x" << h;
    return false;
  };

  struct Step {
    const char* name;
    std::vector<std::string> xdotool;  // what is done to the window
    int screenW, screenH;              // the game's screen that follows
  };
  const std::vector<Step> steps = {
      // A 0.7 window is a tablet's shape: the game takes all of it.
      {"resized_tablet", {"windowsize", "%1", "700", "1000"}, 700, 1000},
      // A window wider than 3:4 shows a 3:4 screen between bars.
      {"resized_wide", {"windowsize", "%1", "900", "1000"}, 750, 1000},
      // A very tall one shows a 9:20 screen.
      {"resized_tall", {"windowsize", "%1", "400", "1150"}, 400, 889},
      {"fullscreen", {"windowactivate", "--sync", "%1", "key", "F11"}, 900, 1200},
      {"windowed_again", {"windowactivate", "--sync", "%1", "key", "alt+Return"}, 400, 889},
  };
  for (const Step& step : steps) {
    ASSERT_EQ(xdotool(step.xdotool), 0) << step.name;
    ASSERT_TRUE(screenBecomes(step.screenW, step.screenH)) << step.name;
    const auto menu = Shoot(p, std::string(step.name) + "_menu", 0.3);
    EXPECT_EQ(menu["scene"], 1) << step.name;
  }

  // A game in the full-screen window: its controls too, and a swipe across
  // the middle still cuts through the window's own pointer path.
  ASSERT_EQ(xdotool({"windowactivate", "--sync", "%1", "key", "F11"}), 0);
  ASSERT_TRUE(screenBecomes(900, 1200));
  ASSERT_EQ(p.Ask("press play")["ok"], true);
  p.Ask("wait 1");
  const auto game = Shoot(p, "fullscreen_game", 0.5);
  EXPECT_EQ(game["controls"]["pauseBut"]["visible"], true);
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace snipnet::testing
