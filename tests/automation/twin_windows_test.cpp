// The game open twice on one player's store, as two windows are: two real
// processes on one file, each driven as a player would. Whatever one copy
// bought or counted, the other plays on from, and nothing either acknowledged
// is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "backends/store/sqlite/open_store.h"
#include "program_pipe.h"
#include "scenes/content/theme_reader.h"
#include "swipe_planner.h"

namespace snipnet::testing {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kW = 1080, kH = 1920;

struct Window {
  std::unique_ptr<ProgramPipe> pipe;
  std::string name;

  Window(const std::string& store, std::string who)
      : pipe(std::make_unique<ProgramPipe>(std::vector<std::string>{"--headless", "--control", "--prefs", store},
                                           std::vector<std::string>{"ASAN_OPTIONS=detect_leaks=0"})),
        name(std::move(who)) {
    Do("wait 3");  // the splash, then the menu
  }
  json Do(const std::string& line) {
    json answer = pipe->Ask(line);
    EXPECT_EQ(answer["ok"], true) << name << ": " << line << ": " << answer.dump();
    return answer;
  }
  json state() { return Do("state"); }
  json prefs() { return Do("prefs")["prefs"]; }
  bool covered() { return state()["controls"]["playHere"]["visible"] == true; }
  // A game from the menu's Play: one cut, which counts it, then lost through a node.
  void PlayAGame() {
    Do("press play");
    Do("wait 0.5");
    std::optional<Swipe> cut;
    for (int i = 0; i < 20 && !cut; ++i) {
      cut = SwipePlanner(state()["network"], kW, kH).AcrossSegment(0.8f);
      if (!cut) Do("wait 0.2");
    }
    ASSERT_TRUE(cut) << name << ": no segment could be cut safely";
    Do(cut->Command());
    Do("wait 0.3");
    ASSERT_GE(state()["game"]["count"].get<int>(), 1) << name << ": the cut did not score";
    Do(SwipePlanner(state()["network"], kW, kH).Through(0).Command());
    Do("wait 1");
    ASSERT_EQ(state()["controls"]["youlose"]["visible"], true) << name << ": the swipe through a node did not lose";
  }
};

// `asking` presses Play here; the holder notices at its next frames and lets go.
void MoveTheStore(Window& asking, Window& holder) {
  ASSERT_TRUE(asking.covered()) << asking.name << " is not covered by the notice";
  asking.Do("press playHere");
  holder.Do("frames 2");
  asking.Do("frames 2");
  EXPECT_TRUE(holder.covered()) << holder.name << " still plays";
  EXPECT_FALSE(asking.covered()) << asking.name << " was not given the store";
  asking.Do("wait 3");  // the game starts again from the store: its menu
}

std::string FreshStore(int money) {
  const fs::path dir = fs::path(SNIPNET_TEST_TMP) / "twin-windows" /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.sqlite3").string();
  std::ostringstream errors;
  OpenedStore s = OpenStore(path, errors);
  s.prefs->SetInt("version", 2);
  s.prefs->SetString("Teach", "false");
  s.prefs->SetInt("Money", money);
  return path;
}

// Window A buys a theme while B is open; B then plays and counts a game; A
// takes the store back and counts one more. Before, each window kept its own
// copy of every key and wrote it back: the theme came free, or a game vanished.
TEST(TwinWindows, APurchaseAndTheGamesOfBothWindowsAreAllKept) {
  const int price = LoadThemeCatalog(SNIPNET_CONTENT_DIR "/themes.json").sales.at(0);
  const int money = price + 3;
  const std::string store = FreshStore(money);
  Window a(store, "window A");
  Window b(store, "window B");
  EXPECT_FALSE(a.covered()) << "the first window keeps the store";
  EXPECT_TRUE(b.covered()) << "the second says the game is open elsewhere";
  EXPECT_EQ(b.state()["timeScale"], 0.0) << "nothing plays on under the notice";

  a.Do("press market");
  a.Do("wait 1");
  a.Do("press lock0");
  a.Do("press buyConfirm");
  EXPECT_EQ(a.prefs()["Lock0"]["value"], "opened");

  MoveTheStore(b, a);
  json s = b.state();
  EXPECT_EQ(s["game"]["countMoney"], money - price) << "B plays with the money A left";
  EXPECT_EQ(b.prefs()["Lock0"]["value"], "opened");
  b.PlayAGame();
  EXPECT_EQ(b.prefs()["AllGames"]["value"], 1);

  MoveTheStore(a, b);
  EXPECT_EQ(a.prefs()["AllGames"]["value"], 1) << "A reads the game B counted";
  a.PlayAGame();
  for (Window* w : {&a, &b}) {
    w->Do("quit");
    EXPECT_EQ(w->pipe->Finish(), 0) << w->name;
  }

  std::ostringstream errors;
  OpenedStore kept = OpenStore(store, errors);
  EXPECT_EQ(kept.prefs->GetInt("AllGames"), 2);
  EXPECT_EQ(kept.prefs->GetInt("Money"), money - price);
  EXPECT_EQ(kept.prefs->GetInt("RemoveMoney"), price);
  EXPECT_EQ(kept.prefs->GetString("Lock0"), "opened");
}

// A holder that is killed lets go with its process: the other window gets the
// store at its first ask, with what the killed one had saved.
TEST(TwinWindows, AKilledHolderLetsGoWithWhatItSaved) {
  const std::string store = FreshStore(0);
  auto a = std::make_unique<Window>(store, "window A");
  Window b(store, "window B");
  a->PlayAGame();
  a.reset();  // SIGKILL
  ASSERT_TRUE(b.covered());
  b.Do("press playHere");
  b.Do("frames 2");
  EXPECT_FALSE(b.covered());
  b.Do("wait 3");
  EXPECT_EQ(b.prefs()["AllGames"]["value"], 1);
}

}  // namespace
}  // namespace snipnet::testing
