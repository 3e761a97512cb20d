#pragma once
// Where the board keeps what in Redis. Each board's keys carry the board's
// name as their hash tag ({...}), so that they share one cluster slot and
// one script may change them together; every other key stands alone.
//
//   board:{B}               sorted set: member player, score = score * 2^32 + (2^32 - 1 - seq),
//                           so higher scores first and, of equal ones, the earlier arrival
//   board:{B}:seq           counter of the runs that reached board B (their seq)
//   board:{B}:run           hash: player -> id of the run that holds the player's line
//   board:{B}:name          hash: player -> the line's name
//   board:{B}:runs:P        sorted set: player P's runs on B, scored as the lines are (for removal)
//   run:{ID}                hash: player, name, board, score, at, replay
//   player:{P}              hash: key (the hash of the player's key)
//   rate:{WHO}:MINUTE       counter of WHO's requests in MINUTE, gone two minutes later
#include <cstdint>
#include <string>

namespace snipnet::board {

struct BoardKeys {
  // Throws std::invalid_argument for an empty board name or one holding a
  // brace: either would split the board's keys over slots.
  explicit BoardKeys(const std::string& board);
  std::string RunsOf(const std::string& player) const { return lines + ":runs:" + player; }

  std::string lines;
  std::string seq;
  std::string run;
  std::string name;
};

inline std::string RunKey(const std::string& id) { return "run:{" + id + "}"; }
inline std::string PlayerKey(const std::string& player) { return "player:{" + player + "}"; }
inline std::string RateKey(const std::string& who, int64_t minute) {
  return "rate:{" + who + "}:" + std::to_string(minute);
}

}  // namespace snipnet::board
