// The screens in a real window, in two themes and on a tall and a wide
// screen: the theme's background shows, and every visible control lies
// inside the screen.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "platform/store/open_store.h"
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

}  // namespace
}  // namespace snipnet::testing
