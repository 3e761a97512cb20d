#pragma once
// A game as a replay: where it began (the content, the seed, what the scene
// was loaded for, the screen, the date, the input held and the store as they
// stood at its scene load) and every input after it, at the frame it came.
// The game scene runs on a fixed step, so this is all that makes the game
// happen again the same, natively and on the page.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/scene_start.h"

namespace snipnet {

struct ReplayEvent {
  enum class Kind : uint8_t { Down, Move, Up, BackDown, BackUp, FocusLost, FocusGained, ScreenSize };
  long frame = 0;  // 1 for the first frame after the scene load
  Kind kind = Kind::Move;
  int x = 0, y = 0;  // pixels from the top-left; the new size for ScreenSize
  bool operator==(const ReplayEvent&) const = default;
};

struct Replay {
  uint64_t content = 0;  // the content's fingerprint
  SceneStart start;
  int width = 0, height = 0;  // the screen at the scene load
  long date = 0;              // days since 1970-01-01 (UTC) the game took as today
  int dayOfYear = 1;          // the local day of the year it took
  int pointerX = 0, pointerY = 0;  // the pointer's last pixel (top-left origin)
  bool pointerHeld = false, backHeld = false;
  std::vector<std::pair<std::string, PrefValue>> store;  // what the game read, by key
  std::vector<ReplayEvent> events;                        // in frame order
  long frames = 0;                                        // frames played
  GameOutcome outcome;  // as the recording game reported it; a verifier plays it again
  bool operator==(const Replay&) const = default;
};

// The stored keys a replay does not carry: the replays themselves, and the
// scores board's ("Board..."), its player's secret key above all: replays
// are shared in public.
bool KeptOutOfReplays(const std::string& key);

}  // namespace snipnet
