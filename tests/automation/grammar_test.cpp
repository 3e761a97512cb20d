/*
 * Checks which command lines the session accepts and what an accepted or refused line does to the
 * clock. Each test builds its own fixture, sends lines through it and reads the JSON answers. A
 * refused line must leave the frame count, the time, the pointer counts and the quit flag as they
 * were.
 */
#include <gtest/gtest.h>

#include "automation_fixture.h"

namespace snipnet::testing {
namespace {

TEST(AutomationGrammar, EveryBadLineAnswersOneErrorAndChangesNothing) {
  AutomationFixture f;
  const auto before = f.Do("state");
  // Besides missing, extra and misspelt words, the list holds numbers that parse in part or
  // overflow: "frames 99999999999" does not fit 32 bits, and 1e309 is beyond the largest double.
  const char* bad[] = {"",           "   ",           "bogus",          "frames",          "frames -1",
                       "frames x",   "frames 1.5",    "frames 1e3",     "frames 99999999999",
                       "frames 1 2", "wait",          "wait -0.5",      "wait abc",        "wait nan",
                       "wait inf",   "down 10",       "down -1 5",      "down 5 2001",     "down 1001 5",
                       "up a b",     "tap 1",         "swipe 1 2 3",    "swipe 1 2 3 4 0", "swipe 1 2 3 4 x",
                       "press",      "press nothing", "press a b",      "key back",        "key front down",
                       "key back sideways",         "focus",          "focus maybe",     "state extra",
                       "prefs 1",    "sounds x",      "effects x",      "reminders now",   "quit now",
                       "screenshot",
                       // the screen is 1000 x 2000: x = 1000 and y = 2000 lie just off it
                       "down 1000 5", "down 5 2000", "tap 1000 0",   "swipe 0 0 5 2000",
                       // plain decimal numbers only
                       "down 0x1p3 5", "tap 0x10 5",  "down 5 0X1F",  "tap inf 5",       "tap 5 nan",
                       "tap 1e309 5",  "tap 5 -1e309", "tap . 5",     "tap 5 1e",        "tap 5e+ 5",
                       "tap +-5 5",    "wait 0x1",    "tap 5,5 5"};
  for (const char* line : bad) {
    const auto answer = f.Do(line);
    EXPECT_EQ(answer["ok"], false) << "'" << line << "'";
    EXPECT_TRUE(answer.contains("error") && answer["error"].is_string() && !answer["error"].get<std::string>().empty())
        << "'" << line << "'";
  }
  const auto after = f.Do("state");
  // Equal frame numbers also show that asking for the state does not itself run a frame.
  EXPECT_EQ(after["frame"], before["frame"]);
  EXPECT_EQ(after["realTime"], before["realTime"]);
  EXPECT_EQ(f.counters.downs + f.counters.clicks, 0);
  EXPECT_FALSE(f.session->quitRequested());
}

TEST(AutomationGrammar, ScreenshotWithoutAWindowIsAnError) {
  AutomationFixture f;
  // The fixture's headless driver has no picture to save, and the error has to name the window as
  // the reason.
  const auto a = f.Do("screenshot /tmp/never.png");
  EXPECT_EQ(a["ok"], false);
  EXPECT_NE(a["error"].get<std::string>().find("window"), std::string::npos);
}

TEST(AutomationGrammar, FramesAndWaitAdvanceTheVirtualClock) {
  AutomationFixture f;
  auto a = f.Do("frames 60");
  ASSERT_EQ(a["ok"], true);
  // 60 frames make one second, so a frame lasts 1/60 s and the wait of 0.5 s below has to run 30
  // of them.
  EXPECT_NEAR(a["realTime"].get<double>(), 1.0, 1e-9);
  EXPECT_NEAR(a["gameTime"].get<double>(), 1.0, 1e-9);
  const long frame = a["frame"];
  a = f.Do("wait 0.5");
  EXPECT_EQ(a["frame"].get<long>(), frame + 30);
  EXPECT_NEAR(a["realTime"].get<double>(), 1.5, 1e-9);
  // Zero is a valid count, unlike -1: it is answered and the frame number stays put.
  a = f.Do("frames 0");
  EXPECT_EQ(a["frame"].get<long>(), frame + 30);
}

TEST(AutomationGrammar, QuitAnswersAndEndsTheSession) {
  AutomationFixture f;
  EXPECT_EQ(f.Do("quit")["ok"], true);
  EXPECT_TRUE(f.session->quitRequested());
}

}  // namespace
}  // namespace snipnet::testing
