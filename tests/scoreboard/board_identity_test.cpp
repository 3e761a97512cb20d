// Who the player is to the board: made once from the system's random
// source, kept, and made again only where the store's copy is damaged.
#include <gtest/gtest.h>

#include <set>

#include "backends/headless/headless_services.h"
#include "keys/pref_keys.h"
#include "scoreboard/board_identity.h"
#include "scoreboard/line_wrap.h"
#include "scoreboard/run_rank.h"

namespace snipnet {
namespace {

// The steps share one store and lean on their order: the first call fills it, the second must read
// the same pair back, and the third meets a damaged key.
TEST(BoardIdentity, MadeOnceKeptAfterAndMadeAgainWhenDamaged) {
  MemoryPrefStore prefs;
  const BoardIdentity first = EnsureBoardIdentity(prefs);
  EXPECT_TRUE(IsPlayerId(first.player)) << first.player;
  EXPECT_TRUE(IsPlayerKey(first.key));
  const BoardIdentity again = EnsureBoardIdentity(prefs);
  EXPECT_EQ(again.player, first.player);
  EXPECT_EQ(again.key, first.key);

  // Only the key is cut, by its first character, and the stored id is left alone, so a changed id
  // below shows that the two are replaced as a pair.
  prefs.SetString(pref_keys::kBoardKey, first.key.substr(1));
  const BoardIdentity remade = EnsureBoardIdentity(prefs);
  EXPECT_NE(remade.player, first.player) << "a new key comes with a new id";
  EXPECT_EQ(prefs.GetString(pref_keys::kBoardKey), remade.key);

  // A set drops duplicates, so it reaches 64 only if no two keys are equal. The store must be new
  // on each pass, or the kept key would come back.
  std::set<std::string> keys;
  for (int i = 0; i < 64; ++i) {
    MemoryPrefStore fresh;
    keys.insert(EnsureBoardIdentity(fresh).key);
  }
  EXPECT_EQ(keys.size(), 64u) << "every player's key is their own";
}

TEST(RunRank, TheLoseScreensLine) {
  // Counted in days from 1970-01-01, so yesterday's board, daily/2027-01-02, is day 20820 and its
  // line gives the date instead of "today".
  const long today = 20821;  // 2027-01-03
  struct Case {
    RunNews news;
    const char* line;
  };
  const Case cases[] = {
      {{RunNews::State::None}, ""},
      {{RunNews::State::Sending}, "Sending to the board..."},
      {{RunNews::State::Queued, 0, "", ""}, "Will be sent when online"},
      {{RunNews::State::Placed, 12, "daily/2027-01-03", ""}, "#12 today"},
      {{RunNews::State::Placed, 3, "daily/2027-01-02", ""}, "#3 on 2027-01-02"},
      {{RunNews::State::Placed, 40, "all", ""}, "#40 all time"},
      {{RunNews::State::Refused, 0, "", "the day of this network is over"}, "the day of this network is over"},
  };
  for (const Case& c : cases) EXPECT_EQ(RunNewsText(c.news, today), c.line);
  // A long reason is wrapped: the first line holds 39 characters, and " version" would make it 47.
  // The 31-character reason in the table stays whole.
  EXPECT_EQ(RunNewsText({RunNews::State::Refused, 0, "", "the replay was refused: made by another version of Snipnet"}, today),
            "the replay was refused: made by another\nversion of Snipnet");
}

TEST(RunRank, LinesFromTheBoardAreWrappedToTheLabel) {
  struct Case {
    const char* text;
    const char* wrapped;
  };
  const Case cases[] = {
      {"short", "short"},
      {"one two three four", "one two\nthree four"},
      {"  spaced   out  ", "spaced out"},
      {"abcdefghijklmnop", "abcdefghij\nklmnop"},
      {"one two three four five six seven", "one two\nthree four\nfive si..."},
  };
  // Ten characters a line, three lines at most. "three four" fills a line exactly, while "five six
  // seven" overruns the last one, so seven characters are kept and three dots bring it to ten.
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, 10, 3), c.wrapped) << c.text;
}

}  // namespace
}  // namespace snipnet
