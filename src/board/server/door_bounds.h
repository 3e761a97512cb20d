#pragma once
// The bounds the board's doors hold every sender to. The defaults suit a
// public board; snipnet-board's options change them.
#include <chrono>
#include <string>
#include <vector>

namespace snipnet::board {

struct DoorBounds {
  int playerRunsPerMinute = 12;    // a game takes longer than five seconds
  int addressRunsPerMinute = 120;  // many players may share one address
  int graceHours = 6;              // a day's run is still taken this long after its day
  long maxFrames = 60L * 60 * 60;  // an hour of play: longer games are not board games
  int maxTop = 100;                // the longest board a read gives
  int aroundRadius = 5;            // lines shown either side of a player
  std::chrono::seconds readTimeout{10}, writeTimeout{10}, keepAlive{5};
  std::vector<std::string> origins;  // the pages other than the board's own that may call it
  unsigned connectionThreads = 0;    // 0: one for every run the referees may hold, and readers beside
};

}  // namespace snipnet::board
