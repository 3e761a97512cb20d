// Sharing a lost game from the window: the score card lands in the player's
// pictures folder and the replay in the documents folder, each under a new
// name, the replay verifies to the game's score and the card is a picture of
// the game's screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "program_pipe.h"
#include "windowed_game.h"

namespace snipnet::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) files.push_back(e.path());
  return files;
}

// A short swipe across the node nearest the middle of the screen.
void SwipeAcrossANode(ProgramPipe& p) {
  const nlohmann::json s = p.Ask("state");
  const float w = s["screen"]["w"], h = s["screen"]["h"];
  const float ppu = h / 10.0f;
  float bestX = 0, bestY = 0, best = 1e9f;
  for (const auto& n : s["network"]["nodes"]) {
    const float x = w / 2 + n["pos"][0].get<float>() * ppu, y = h / 2 - n["pos"][1].get<float>() * ppu;
    const float d = std::hypot(x - w / 2, y - h / 2);
    if (x > 30 && x < w - 30 && y > 30 && y < h - 30 && d < best) {
      best = d;
      bestX = x;
      bestY = y;
    }
  }
  p.Ask("swipe " + std::to_string(int(bestX - 25)) + " " + std::to_string(int(bestY)) + " " +
        std::to_string(int(bestX + 25)) + " " + std::to_string(int(bestY)) + " 2");
}

TEST(Sharing, ALostGameIsSavedAsACardAndAReplay) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
  const fs::path home = fs::path(SNIPNET_TEST_TMP) / "share-home";
  fs::remove_all(home);
  fs::create_directories(home / ".config");
  // The player's own pictures folder, as the desktop's user-dirs names it.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const std::string store = (home / "prefs.sqlite3").string();
  {
    OpenedStore s = OpenStore(store, std::cerr);
    s.prefs->SetInt("version", 2);
    s.prefs->SetString("Teach", "false");
  }
  ProgramPipe p({"--control", "--prefs", store, "--screen", "360x640"},
                {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                 "ASAN_OPTIONS=detect_leaks=0"});
  ASSERT_EQ(p.Ask("wait 3.6")["ok"], true);
  ASSERT_EQ(p.Ask("press play")["ok"], true);
  p.Ask("wait 0.5");
  for (int tries = 0; tries < 5 && p.Ask("state")["controls"]["youlose"]["visible"] != true; ++tries) {
    SwipeAcrossANode(p);
    p.Ask("wait 1");
  }
  const nlohmann::json lost = p.Ask("state");
  ASSERT_EQ(lost["controls"]["youlose"]["visible"], true) << "the game was not lost";

  // Twice: the second share is saved beside the first, never over it.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(p.Ask("press share")["ok"], true);
    p.Ask("frames 2");
  }
  EXPECT_EQ(p.Ask("state")["labels"]["saveNotice"].get<std::string>().rfind("Saved ~/Bilder/snipnet-", 0), 0u)
      << "the game says where it saved the card";
  p.Ask("quit");
  p.Finish();

  const auto cards = FilesIn(home / "Bilder");
  const auto replays = FilesIn(home / "Documents");
  ASSERT_EQ(cards.size(), 2u);
  ASSERT_EQ(replays.size(), 2u);
  for (const auto& card : cards) {
    EXPECT_EQ(card.extension(), ".png");
    const Shot shot = ReadShot(card.string());
    EXPECT_EQ(shot.w, 360) << card;
    EXPECT_EQ(shot.h, 640) << card;
  }
  const ProgramRun verified = RunProgram({"verify", replays[0].string()}, (home / "verify").string());
  EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
  const auto line = nlohmann::json::parse(verified.out);
  EXPECT_EQ(line["score"], lost["game"]["count"]);
}

}  // namespace
}  // namespace snipnet::testing
