// The replay file as outside input: what it keeps comes back whole, and every
// file that is not a sound replay of this version and content is refused
// with one line, never a crash or a hang.
#include <gtest/gtest.h>

#include <string>

#include "game/game_starts.h"
#include "platform/wall_clock.h"
#include "replay/replay_format.h"

namespace snipnet {
namespace {

// Builds one sample replay, encodes it, and checks what the decoder makes of the exact bytes and
// of damaged or impossible variants. Most variants start from Sample(), so each differs from an
// acceptable replay in one respect, and Refusal() reduces decoding to a string that can be
// compared. The last two tests stand apart: they check the daily seed and the conversion between
// ISO dates and day numbers, which count from 1970-01-01 as 0.
constexpr uint64_t kContent = 0x1234abcd5678ef01ull;

Replay Sample() {
  Replay r;
  r.content = kContent;
  r.start = {4242, 1};
  r.width = 540;
  r.height = 960;
  r.date = 20821;
  r.dayOfYear = 3;
  r.pointerX = 12;
  r.pointerY = 900;
  // Held from the start, which is why the BackUp at frame 40 has no press before it in the events.
  r.backHeld = true;
  // One entry for each kind of stored value: integer, float and string.
  r.store = {{"Money", PrefValue{31}}, {"Sound", PrefValue{0.25f}}, {"Teach", PrefValue{std::string("false")}}};
  using K = ReplayEvent::Kind;
  // Frames never decrease, and two moves share frame 2, so order within a frame must survive too.
  // The last input is at 9000, inside the 9001 frames set below; moving it later means raising
  // that count.
  r.events = {{1, K::Down, 100, 200}, {2, K::Move, 140, 190}, {2, K::Move, 141, 180}, {3, K::Up, 900, 100},
              {40, K::BackUp}, {41, K::FocusLost}, {500, K::FocusGained}, {501, K::ScreenSize, 960, 540},
              {9000, K::Down, 0, 0}};
  r.frames = 9001;
  r.outcome = {17, 3, 9};
  return r;
}

TEST(ReplayFile, KeepsEverythingItHolds) {
  const std::string bytes = EncodeReplay(Sample());
  std::string error;
  const auto back = DecodeReplay(bytes, kContent, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, Sample());
  // A link carries the same bytes.
  EXPECT_EQ(Base64UrlDecode(Base64UrlEncode(bytes)), bytes);
}

TEST(ReplayFile, ASwipeCostsAboutThreeBytesAFrame) {
  Replay r = Sample();
  r.events.clear();
  const size_t empty = EncodeReplay(r).size();
  // Neighbouring events differ little: one frame, and one pixel on each axis except where the
  // modulo wraps, as from x 139 back to 100.
  for (int i = 0; i < 1000; ++i) r.events.push_back({i + 1, ReplayEvent::Kind::Move, 100 + (i % 40), 300 + (i % 30)});
  r.frames = 1001;
  EXPECT_LE(EncodeReplay(r).size() - empty, 3000u + 8);  // and the counts grown a byte or two
}

std::string Refusal(const std::string& bytes, uint64_t content = kContent) {
  std::string error;
  const auto r = DecodeReplay(bytes, content, error);
  return r ? std::string("accepted") : error;
}

TEST(ReplayFile, RefusesWhatItCannotTrust) {
  const std::string good = EncodeReplay(Sample());
  std::string otherVersion = good;
  // The expected answer is the version refusal, not the damaged one, so the version has to be
  // judged before the check over the bytes.
  otherVersion[4] = 2;
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x10;
  Replay longClaim = Sample();
  // Encoded afresh rather than patched, so its check matches and decoding gets as far as the range
  // test; the same goes for the other edited replays below.
  longClaim.frames = kMaxReplayFrames + 1;
  Replay late = Sample();
  late.frames = 10;  // its inputs run past its end
  Replay notANumber = Sample();
  notANumber.store.push_back({"Music", PrefValue{std::nanf("")}});
  Replay hugeStep = Sample();
  // Both values move together, so the input is not refused merely for lying after the end.
  hugeStep.events.back().frame = 2'000'000'000;
  hugeStep.frames = 2'000'000'000;

  const struct {
    const char* name;
    std::string bytes;
    uint64_t content;
    std::string refusal;
  } cases[] = {
      {"empty", "", kContent, "not a Snipnet replay"},
      {"another file", "PK\x03\x04 something else", kContent, "not a Snipnet replay"},
      {"another version", otherVersion, kContent, kOtherVersion},
      {"other content", good, kContent + 1, kOtherVersion},
      {"cut short", good.substr(0, good.size() - 9), kContent, "the replay is damaged (its check does not match)"},
      {"a flipped bit", flipped, kContent, "the replay is damaged (its check does not match)"},
      {"too large", std::string(kMaxReplayBytes + 1, 'S'), kContent, "the replay is larger than 1048576 bytes"},
      {"a billion frames", EncodeReplay(longClaim), kContent, "the replay is garbled (frames out of range)"},
      {"inputs after the end", EncodeReplay(late), kContent, "the replay is garbled (an input after its end)"},
      {"an input years away", EncodeReplay(hugeStep), kContent, "the replay is garbled (frame out of range)"},
      {"a stored NaN", EncodeReplay(notANumber), kContent,
       "the replay is garbled (a stored value that is not a number)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.bytes, c.content), c.refusal) << c.name;
}

TEST(ReplayFile, EveryTruncationIsRefused) {
  const std::string good = EncodeReplay(Sample());
  // Only acceptance is ruled out, since the message may vary with where the cut falls.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_NE(Refusal(good.substr(0, n)), "accepted") << n << " bytes";
}

TEST(DailyNetwork, OneSeedADayForEveryone) {
  using game_starts::DailySeed;
  const long day = *ParseIsoDate("2027-01-03");
  EXPECT_EQ(DailySeed(day, kContent), DailySeed(day, kContent));
  EXPECT_NE(DailySeed(day, kContent), DailySeed(day + 1, kContent));
  EXPECT_NE(DailySeed(day, kContent), DailySeed(day, kContent + 1));
}

TEST(Dates, ReadAndWrittenAsTheCalendarHasThem) {
  const struct {
    const char* text;
    long days;  // -1: refused
    // Counted from 1, so 2024-02-29 is 31 + 29 = 60; the 0 in refused rows is never compared.
    int dayOfYear;
  } cases[] = {
      {"1970-01-01", 0, 1},      {"2027-01-03", 20821, 3}, {"2024-02-29", 19782, 60}, {"2024-12-31", 20088, 366},
      {"2023-02-29", -1, 0},     {"2027-13-01", -1, 0},    {"1969-12-31", -1, 0},     {"2027-1-03", -1, 0},
      {"2027-01-03x", -1, 0},    {"", -1, 0},
  };
  for (const auto& c : cases) {
    const auto days = ParseIsoDate(c.text);
    if (c.days < 0) {
      EXPECT_FALSE(days) << c.text;
      continue;
    }
    // Stops the test here on an empty result, which the lines below would dereference.
    ASSERT_TRUE(days) << c.text;
    EXPECT_EQ(*days, c.days) << c.text;
    EXPECT_EQ(IsoDate(*days), c.text);
    EXPECT_EQ(DayOfYearOf(*days), c.dayOfYear) << c.text;
  }
}

}  // namespace
}  // namespace snipnet
