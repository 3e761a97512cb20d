// The refusals scripts match on: every bad shape of every command answers its
// own text, byte for byte. The screen is 1000 x 2000 pixels.
#include <gtest/gtest.h>

#include "automation_fixture.h"

namespace snipnet::testing {
namespace {

// One table entry: a command line and the complete refusal it must draw. Both are std::string so
// that a line can carry a NUL byte in its middle.
struct Refusal {
  std::string line;
  // Compared whole, not searched for, so a changed quote, bracket or space fails the case. Where a
  // single argument is at fault, the text repeats it as typed: "up a b" names 'a', the first bad
  // one.
  std::string error;
};

TEST(AutomationErrorTexts, EachBadLineNamesItsFault) {
  // One byte over the longest path accepted, 4096, so the length refusal is tested right at its
  // edge.
  const std::string longPath(4097, 'p');
  // Coordinates have an open upper end: x = 1000 is refused by [0, 1000), while 999 would be in
  // range. The lines with "\0" pass their length, because a string built from the bare literal
  // would end at the NUL: "screenshot " is 11 bytes, and a, NUL and b make 14.
  const Refusal cases[] = {
      {"", "empty command"},
      {" \t ", "empty command"},
      {"bogus", "unknown command 'bogus'"},
      {"STATE", "unknown command 'STATE'"},
      {"frames", "frames takes N"},
      {"frames 1 2", "frames takes N"},
      {"frames x", "frames: 'x' is not a whole number"},
      {"frames -1", "frames: '-1' is out of range [0, 10000000]"},
      {"wait", "wait takes S"},
      {"wait -0.5", "wait: '-0.5' is out of range [0, 100000]"},
      {"wait nan", "wait: 'nan' is not a number"},
      {"down 10", "down takes X Y"},
      {"move 1 2 3", "move takes X Y"},
      {"up a b", "up: 'a' is not a number"},
      {"down 1000 5", "down: '1000' is out of range [0, 1000)"},
      {"move 5 2000", "move: '2000' is out of range [0, 2000)"},
      {"tap 1", "tap takes X Y"},
      {"tap 5 -1", "tap: '-1' is out of range [0, 2000)"},
      {"swipe 1 2 3", "swipe takes X1 Y1 X2 Y2 [STEPS]"},
      {"swipe 1 2 3 4 5 6", "swipe takes X1 Y1 X2 Y2 [STEPS]"},
      {"swipe 1 2 3000 4", "swipe: '3000' is out of range [0, 1000)"},
      {"swipe 1 2 3 4 0", "swipe: '0' is out of range [1, 10000]"},
      {"swipe 1 2 3 4 x", "swipe: 'x' is not a whole number"},
      {"press", "press takes NAME"},
      {"press a b", "press takes NAME"},
      {"press nothing", "no control named 'nothing'"},
      {"key", "key takes 'back down' or 'back up'"},
      {"key back", "key takes 'back down' or 'back up'"},
      {"key front down", "key takes 'back down' or 'back up'"},
      {"key back sideways", "key takes 'back down' or 'back up'"},
      {"key back down now", "key takes 'back down' or 'back up'"},
      {"focus", "focus takes 'lost' or 'gained'"},
      {"focus maybe", "focus takes 'lost' or 'gained'"},
      {"focus lost gained", "focus takes 'lost' or 'gained'"},
      {"state extra", "state takes no arguments"},
      {"prefs 1", "prefs takes no arguments"},
      {"sounds x", "sounds takes no arguments"},
      {"effects x", "effects takes no arguments"},
      {"reminders now", "reminders takes no arguments"},
      {"quit now", "quit takes no arguments"},
      {"screenshot", "screenshot takes PATH"},
      {"screenshot   ", "screenshot takes PATH"},
      {std::string("screenshot a\0b", 14), "screenshot: the path holds a NUL byte"},
      {"screenshot " + longPath, "screenshot: the path is 4097 bytes long, more than 4096"},
      {"replay", "replay takes 'save PATH', 'watch PATH' or 'stop'"},
      {"replay rewind", "replay takes 'save PATH', 'watch PATH' or 'stop'"},
      {"replay stop now", "replay takes 'save PATH', 'watch PATH' or 'stop'"},
      {"replay stop", "replay stop: no replay is being watched"},
      {"replay save", "replay save takes PATH"},
      {"replay watch", "replay watch takes PATH"},
      {std::string("replay save a\0b", 15), "replay save: the path holds a NUL byte"},
      {"replay watch " + longPath, "replay watch: the path is 4097 bytes long, more than 4096"},
      {"replay save x.snr", "replay save: this session records no games"},
  };
  // A single fixture serves all cases, so state would carry from one line to the next. "replay
  // stop" gets its refusal only while no earlier line has started a replay.
  AutomationFixture f;
  for (const Refusal& c : cases) {
    // The whole object is compared, so an extra member fails too. The parentheses around the json
    // keep the macro from splitting it at the commas inside its braces.
    const auto answer = f.Do(c.line);
    EXPECT_EQ(answer, (nlohmann::json{{"ok", false}, {"error", c.error}})) << "'" << c.line << "'";
  }
}

}  // namespace
}  // namespace snipnet::testing
