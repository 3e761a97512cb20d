// The real program: its command line and the automation protocol over pipes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "automation/commands.h"
#include "program_pipe.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace snipnet::testing {
namespace {

// Arguments are split at spaces: every call below passes fixed words.
int RunStatus(const std::string& args, std::string* output = nullptr) {
  std::vector<std::string> words;
  std::istringstream in(args);
  for (std::string w; in >> w;) words.push_back(w);
  const ProgramRun run = RunProgram(words, std::string(SNIPNET_TEST_TMP) + "/program");
  if (output) *output = run.out + run.err;
  return run.status;
}

TEST(Program, HelpAndBadArguments) {
  std::string out;
  EXPECT_EQ(RunStatus("--help", &out), 0);
  EXPECT_NE(out.find("--headless --control"), std::string::npos);
  EXPECT_NE(out.find(CommandList(AutomationCommands(), "    ")), std::string::npos) << "every command, one a line";
  const char* bad[] = {"--screen 12", "--screen 0x100", "--screen axb", "--seed -1", "--seed x",
                       "--bogus",     "--prefs",        "--headless",   "reminders --screen 1x1"};
  for (const char* args : bad) {
    EXPECT_EQ(RunStatus(args, &out), 2) << args;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << args << ": " << out;  // one message
  }
}

TEST(Program, HeadlessControlAnswersEveryLineOnce) {
  ProgramPipe p({"--headless", "--control", "--prefs", ":memory:"});
  auto a = p.Ask("state");
  ASSERT_FALSE(a.is_null());
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(a["scene"], 0);
  EXPECT_EQ(a["screen"]["w"], 1080);
  EXPECT_EQ(p.Ask("")["ok"], false);
  EXPECT_EQ(p.Ask("frames -3")["ok"], false);
  a = p.Ask("wait 2.2");
  EXPECT_EQ(a["ok"], true);
  EXPECT_EQ(p.Ask("state")["scene"], 1);  // the splash hands over to the game after 2 s
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);
}

// In a real window under Xvfb: the splash, then the game, both drawn.
TEST(Program, WindowScreenshotsAreNotBlank) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  // The GL driver keeps a few allocations of its own until exit; they are not the game's.
  ProgramPipe p({"--control", "--prefs", ":memory:", "--screen", "540x960"}, {"ASAN_OPTIONS=detect_leaks=0"});
  const std::string dir = SNIPNET_TEST_TMP;
  for (const auto& [wait, name] : {std::pair{"frames 5", "/splash.png"}, std::pair{"wait 3", "/game.png"}}) {
    ASSERT_EQ(p.Ask(wait)["ok"], true);
    const std::string path = dir + name;
    const auto shot = p.Ask("screenshot " + path);
    ASSERT_EQ(shot["ok"], true) << shot.dump();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr) << path;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // Not blank: many pixels differ from the first one.
    long differing = 0;
    for (long i = 0; i < long(w) * h; ++i)
      if (std::abs(px[3 * i] - px[0]) + std::abs(px[3 * i + 1] - px[1]) + std::abs(px[3 * i + 2] - px[2]) > 24)
        ++differing;
    stbi_image_free(px);
    EXPECT_GT(differing, long(w) * h / 100) << path;
  }
  EXPECT_EQ(p.Ask("quit")["ok"], true);
  EXPECT_EQ(p.Finish(), 0);
}

}  // namespace
}  // namespace snipnet::testing
