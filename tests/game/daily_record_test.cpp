// The daily record: bests, streak and best streak over sequences of days, the
// stored text and what a store holding values the game never wrote reads as.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "backends/headless/headless_services.h"
#include "game/daily_record.h"

namespace snipnet::daily {
namespace {

// The cases count their days from D, but the texts and stored values further down spell out 20500
// themselves, so a change here has to be carried over to those literals. Cases also reach back to
// D - 30, which must stay a valid day.
constexpr long D = 20500;  // 2026-02-16; any day will do

struct Game {
  long day;
  int score;
};

// Folds the games into the record one after another. AfterGame returns a new record instead of
// changing its own, so each result has to be assigned back. The games run in the order played,
// which need not be date order: that is how a clock set back is acted out.
DailyRecord Play(DailyRecord record, const std::vector<Game>& games) {
  for (const Game& g : games) record = record.AfterGame(g.day, g.score);
  return record;
}

TEST(DailyRecord, DateSequences) {
  struct Case {
    const char* name;
    std::vector<Game> games;
    // Expected in rising day order, whatever order the games were played in.
    std::vector<DayBest> bests;
    int streak;
    // The latest day played, not the day of the last game: a game on D - 3 after one on D + 2
    // leaves it at D + 2.
    long lastDay;
    int bestStreak;
  };
  // A game one or two days after the last day adds one to the streak; three days or more start it
  // again at 1. The streak counts days played, not days passed, so D, D + 2, D + 4 makes 3. Bests
  // are kept for the thirty days ending on the latest day: with a game on D + 30 the window starts
  // at D + 1, so D falls out.
  const std::vector<Case> cases = {
      {"a first game", {{D, 10}}, {{D, 10}}, 1, D, 1},
      {"consecutive days", {{D, 1}, {D + 1, 2}, {D + 2, 3}}, {{D, 1}, {D + 1, 2}, {D + 2, 3}}, 3, D + 2, 3},
      {"one missed day goes on, not counted", {{D, 1}, {D + 2, 2}, {D + 4, 3}}, {{D, 1}, {D + 2, 2}, {D + 4, 3}},
       3, D + 4, 3},
      {"two missed days start again", {{D, 1}, {D + 1, 2}, {D + 4, 3}}, {{D, 1}, {D + 1, 2}, {D + 4, 3}}, 1,
       D + 4, 2},
      {"the best streak outlives a break",
       {{D, 1}, {D + 1, 1}, {D + 2, 1}, {D + 10, 1}, {D + 11, 1}},
       {{D, 1}, {D + 1, 1}, {D + 2, 1}, {D + 10, 1}, {D + 11, 1}},
       2, D + 11, 3},
      {"several tries on one day: only the best", {{D, 10}, {D, 25}, {D, 7}}, {{D, 25}}, 1, D, 1},
      {"tries on the next day count it once", {{D, 4}, {D + 1, 5}, {D + 1, 9}, {D + 1, 2}}, {{D, 4}, {D + 1, 9}},
       2, D + 1, 2},
      {"a clock set back keeps that day's best, the streak stays",
       {{D, 1}, {D + 1, 2}, {D + 2, 3}, {D - 3, 40}},
       {{D - 3, 40}, {D, 1}, {D + 1, 2}, {D + 2, 3}},
       3, D + 2, 3},
      {"after a clock set back the streak goes on from the latest day",
       {{D, 1}, {D + 1, 2}, {D - 3, 40}, {D + 2, 3}},
       {{D - 3, 40}, {D, 1}, {D + 1, 2}, {D + 2, 3}},
       3, D + 2, 3},
      {"a clock set back to a day played raises its best", {{D, 30}, {D + 1, 5}, {D, 50}, {D, 20}},
       {{D, 50}, {D + 1, 5}}, 2, D + 1, 2},
      {"a clock set back past the kept days keeps nothing", {{D, 5}, {D - 30, 9}}, {{D, 5}}, 1, D, 1},
      {"the oldest kept day is 29 days back", {{D, 5}, {D + 29, 6}}, {{D, 5}, {D + 29, 6}}, 1, D + 29, 1},
      {"older days fall out", {{D, 5}, {D + 1, 7}, {D + 30, 6}}, {{D + 1, 7}, {D + 30, 6}}, 1, D + 30, 2},
      {"a game of no score is a day played", {{D, 0}, {D + 1, 0}}, {{D, 0}, {D + 1, 0}}, 2, D + 1, 2},
  };
  for (const Case& c : cases) {
    const DailyRecord r = Play({}, c.games);
    EXPECT_EQ(r.bests, c.bests) << c.name;
    EXPECT_EQ(r.streak, c.streak) << c.name;
    EXPECT_EQ(r.lastDay, c.lastDay) << c.name;
    EXPECT_EQ(r.bestStreak, c.bestStreak) << c.name;
    EXPECT_LE(r.bests.size(), size_t(kDays)) << c.name;
  }
}

TEST(DailyRecord, AMonthOfDailyPlayKeepsThirtyDays) {
  std::vector<Game> games;
  // Each score is its day's offset from D, so a kept best shows which day it belongs to. Of the
  // offsets 0 to 44 the last thirty, 15 to 44, remain.
  for (long day = D; day < D + 45; ++day) games.push_back({day, int(day - D)});
  const DailyRecord r = Play({}, games);
  ASSERT_EQ(r.bests.size(), size_t(kDays));
  EXPECT_EQ(r.bests.front(), (DayBest{D + 15, 15}));
  EXPECT_EQ(r.bests.back(), (DayBest{D + 44, 44}));
  // The streak outgrows the thirty kept bests, so it cannot be recounted from them and has to be
  // carried as a number of its own.
  EXPECT_EQ(r.streak, 45);
  EXPECT_EQ(r.bestStreak, 45);
}

TEST(DailyRecord, TheStreakAsItStandsOnADay) {
  const DailyRecord r = Play({}, {{D - 1, 1}, {D, 1}});
  struct Case {
    long today;
    int streak;
  };
  // With D as the last day played, the streak of 2 still stands on D + 2, since a game that day
  // would continue it, and reads 0 from D + 3 on. A day before the last one, as after a clock set
  // back, leaves it standing.
  for (const Case& c : std::vector<Case>{{D, 2}, {D + 1, 2}, {D + 2, 2}, {D + 3, 0}, {D + 40, 0}, {D - 5, 2}})
    EXPECT_EQ(r.StreakOn(c.today), c.streak) << "day " << c.today - D;
  EXPECT_EQ(DailyRecord{}.StreakOn(D), 0);
}

TEST(DailyRecord, TheRowOfBestsEndsOnToday) {
  const DailyRecord r = Play({}, {{D - 29, 1}, {D - 1, 2}, {D, 3}, {D, 8}});
  EXPECT_EQ(r.BestOn(D), 8);
  EXPECT_EQ(r.BestOn(D - 2), std::nullopt);

  // Slot i of the row holds day D - 29 + i, so the oldest day is slot 0 and the asked day slot 29.
  // Three slots are filled here, the two games on D sharing one.
  const auto today = r.BestsEndingOn(D);
  EXPECT_EQ(today[0], 1);
  EXPECT_EQ(today[28], 2);
  EXPECT_EQ(today[29], 8);
  EXPECT_EQ(std::count(today.begin(), today.end(), std::nullopt), kDays - 3);

  // A day later the oldest has left the row and today is not played yet.
  const auto tomorrow = r.BestsEndingOn(D + 1);
  EXPECT_EQ(tomorrow[27], 2);
  EXPECT_EQ(tomorrow[28], 8);
  EXPECT_EQ(tomorrow[29], std::nullopt);
  EXPECT_EQ(std::count(tomorrow.begin(), tomorrow.end(), std::nullopt), kDays - 2);

  // A clock set back shows no day after it.
  const auto earlier = r.BestsEndingOn(D - 1);
  // This row starts at D - 30, which moves D - 29 to slot 1; the best of D has no slot in it.
  EXPECT_EQ(earlier[29], 2);
  EXPECT_EQ(earlier[1], 1);
}

// A share is the score divided by the row's highest, so 10 beside 40 gives 0.25, which a float
// holds exactly. A highest of 0 must give 0 and not a division by zero. Days without a game stay
// nullopt, distinct from a day played for no score.
TEST(DailyRecord, SharesOfTheRowsHighest) {
  std::array<std::optional<int>, kDays> row;
  const auto none = Shares(row);
  EXPECT_EQ(std::count(none.begin(), none.end(), std::nullopt), kDays) << "an empty row";
  row[3] = 0;
  EXPECT_EQ(Shares(row)[3], 0.0f) << "a row of no score";
  row[10] = 40;
  row[29] = 10;
  const auto shares = Shares(row);
  EXPECT_EQ(shares[3], 0.0f);
  EXPECT_EQ(shares[10], 1.0f);
  EXPECT_EQ(shares[29], 0.25f);
  EXPECT_EQ(shares[4], std::nullopt);
}

TEST(DailyBests, TheStoredTextReadsBackAndGarbageReadsAsNone) {
  struct Case {
    std::string text;
    std::vector<DayBest> bests;
  };
  const std::vector<Case> good = {
      {"", {}},
      {"20500:37", {{20500, 37}}},
      {"20500:37,20502:12", {{20500, 37}, {20502, 12}}},
      {"0:0", {{0, 0}}},
      {"20500:1,20529:2", {{20500, 1}, {20529, 2}}},
      {"20500:2147483647", {{20500, 2147483647}}},
  };
  // Checked both ways, so each text here must be spelled exactly as FormatBests writes it.
  for (const Case& c : good) {
    EXPECT_EQ(ParseBests(c.text), c.bests) << c.text;
    EXPECT_EQ(FormatBests(c.bests), c.text);
  }
  // One fault anywhere rejects the whole text. The explicit length of 8 keeps the trailing zero
  // byte in its string; without it the text would end at "20500:1" and be valid.
  const std::vector<std::string> garbage = {
      "abc", "20500", "20500:", ":5", "20500:37,", ",20500:37", "20500:37,,20501:1", "20500;37",
      "20501:1,20500:2",           // falling days
      "20500:1,20500:2",           // a day twice
      "20500:1,20530:2",           // thirty days apart
      "-5:3", "20500:-3", "+20500:3", "20500:+3", " 20500:3", "20500:3 ", "20500:3x", "20500:1:2",
      "20500:2147483648",          // past int
      "99999999999999999999999:1", "2932897:1",  // no date
      std::string("20500:1\0", 8), "\xff\xfe",
      std::string(2000, '1'),
  };
  for (const std::string& text : garbage) EXPECT_TRUE(ParseBests(text).empty()) << text;
  // A garbled text among good ones is still none of them.
  EXPECT_TRUE(ParseBests("20500:1,20501:x,20502:3").empty());
}

// Sets the four keys directly instead of through WriteDailyRecord, so a case can store
// combinations that no played game leads to.
void Store(MemoryPrefStore& prefs, const std::string& bests, int streak, int lastDay, int bestStreak) {
  prefs.SetString("DailyBests", bests);
  prefs.SetInt("DailyStreak", streak);
  prefs.SetInt("DailyLastDay", lastDay);
  prefs.SetInt("DailyBestStreak", bestStreak);
}

TEST(DailyRecord, WhatAStoreReadsAs) {
  struct Case {
    const char* name;
    std::function<void(MemoryPrefStore&)> prepare;
    DailyRecord expected;
  };
  // The expected braces fill DailyRecord by position: bests, streak, last day, best streak. Each
  // value is mended by itself, then made to agree with the others: without a valid last day the
  // streak is 0, with one it lies between 1 and the last day + 1 (20501 days for 0 to 20500), and
  // the best streak is raised to at least the streak.
  const std::vector<Case> cases = {
      {"nothing stored", [](MemoryPrefStore&) {}, {}},
      {"a record", [](MemoryPrefStore& p) { Store(p, "20499:4,20500:9", 3, 20500, 7); },
       {{{20499, 4}, {20500, 9}}, 3, 20500, 7}},
      {"garbled bests keep the streak", [](MemoryPrefStore& p) { Store(p, "20499:4,zz", 3, 20500, 7); },
       {{}, 3, 20500, 7}},
      {"a negative last day is none", [](MemoryPrefStore& p) { Store(p, "", 3, -4, 7); }, {{}, 0, {}, 7}},
      {"a last day past any date is none", [](MemoryPrefStore& p) { Store(p, "", 3, 2147483647, 2); },
       {{}, 0, {}, 2}},
      {"a last day played is a streak of one at least", [](MemoryPrefStore& p) { Store(p, "", -8, 20500, 0); },
       {{}, 1, 20500, 1}},
      {"no more streak than days", [](MemoryPrefStore& p) { Store(p, "", 2147483647, 20500, 0); },
       {{}, 20501, 20500, 20501}},
      {"a best streak below the streak is the streak", [](MemoryPrefStore& p) { Store(p, "", 5, 20500, 2); },
       {{}, 5, 20500, 5}},
      {"values of another type read as none",
       [](MemoryPrefStore& p) {
         // Only the last day has its proper type here, and that alone makes the streak and the
         // best streak 1.
         p.SetInt("DailyBests", 20500);
         p.SetString("DailyStreak", "4");
         p.SetInt("DailyLastDay", 20500);
         p.SetString("DailyBestStreak", "9");
       },
       {{}, 1, 20500, 1}},
  };
  for (const Case& c : cases) {
    MemoryPrefStore prefs;
    c.prepare(prefs);
    EXPECT_EQ(ReadDailyRecord(prefs), c.expected) << c.name;
  }
}

// Counts the backend's hand-overs and what each held.
class HandOverLog : public MemoryPrefStore {
 public:
  std::vector<PrefChanges> handOvers;

 protected:
  // Logs a copy of the group, then lets the base class keep it and returns its answer, so the
  // store still works as usual for the reads that follow.
  std::optional<std::string> Keep(const PrefChanges& changes) override {
    handOvers.push_back(changes);
    return MemoryPrefStore::Keep(changes);
  }
};

// The four values belong together: split over several hand-overs, a store could end up with a new
// streak beside an old last day.
TEST(DailyRecord, AGameIsKeptInOneGroupAndReadsBack) {
  HandOverLog prefs;
  const DailyRecord record = Play({}, {{D, 12}, {D + 2, 30}, {D + 2, 31}});
  WriteDailyRecord(prefs, record);
  ASSERT_EQ(prefs.handOvers.size(), 1u);
  for (const char* key : {"DailyBests", "DailyStreak", "DailyLastDay", "DailyBestStreak"})
    EXPECT_EQ(prefs.handOvers[0].count(key), 1u) << key;
  EXPECT_EQ(prefs.GetString("DailyBests"), "20500:12,20502:31");
  EXPECT_EQ(ReadDailyRecord(prefs), record);

  // The next day's game continues from what was read.
  const DailyRecord next = ReadDailyRecord(prefs).AfterGame(D + 3, 8);
  // The record read back has a streak of 2, from D and D + 2, and D + 3 makes it 3.
  EXPECT_EQ(next.streak, 3);
  EXPECT_EQ(next.BestOn(D + 3), 8);
}

}  // namespace
}  // namespace snipnet::daily
